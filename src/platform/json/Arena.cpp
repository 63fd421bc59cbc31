#include "platform/json/Arena.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace sg::json {

namespace {
constexpr size_t kMaxBlock = 8 * 1024 * 1024;
constexpr size_t kHugePage = 2 * 1024 * 1024;
}  // namespace

void Arena::FreeBlock::operator()(std::byte* block) const { std::free(block); }

void* Arena::AllocateInNewBlock(size_t bytes) {
    size_t size = bytes > nextBlock_ ? bytes : nextBlock_;
    void* memory = nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size >= kHugePage) {
        // A big tree is written once, front to back: on huge pages that costs a few page
        // faults instead of thousands, which otherwise dominate the parse of a large file.
        size = (size + kHugePage - 1) / kHugePage * kHugePage;
        memory = std::aligned_alloc(kHugePage, size);
        if (memory != nullptr) madvise(memory, size, MADV_HUGEPAGE);
    }
#endif
    if (memory == nullptr) memory = std::malloc(size);  // aligned for every tree type
    if (memory == nullptr) throw std::bad_alloc();
    blocks_.emplace_back(static_cast<std::byte*>(memory));
    std::byte* result = blocks_.back().get();
    cursor_ = result + bytes;
    left_ = size - bytes;
    if (nextBlock_ < kMaxBlock) nextBlock_ *= 2;
    return result;
}

}  // namespace sg::json
