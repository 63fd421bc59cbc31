#include "platform/json/Arena.h"

#include <cstdint>

namespace sg::json {

namespace {
constexpr size_t kMaxBlock = 8 * 1024 * 1024;
}

void* Arena::Allocate(size_t bytes, size_t alignment) {
    if (bytes == 0) return cursor_;
    size_t pad = (alignment - reinterpret_cast<uintptr_t>(cursor_) % alignment) % alignment;
    if (cursor_ == nullptr || pad + bytes > left_) {
        // operator new[] aligns to at least alignof(max_align_t), enough for every tree type.
        size_t size = bytes > nextBlock_ ? bytes : nextBlock_;
        blocks_.emplace_back(new std::byte[size]);
        cursor_ = blocks_.back().get();
        left_ = size;
        pad = 0;
        if (nextBlock_ < kMaxBlock) nextBlock_ *= 2;
    }
    std::byte* result = cursor_ + pad;
    cursor_ = result + bytes;
    left_ -= pad + bytes;
    return result;
}

}  // namespace sg::json
