#pragma once
// Bump allocator for a parsed tree. Blocks never move, so pointers into them survive moving
// the owner; everything is freed at once with it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace sg::json {

class Arena {
public:
    Arena() = default;
    // A moved-from arena owns nothing and must not keep allocating in the blocks it gave away.
    Arena(Arena&& other) noexcept { *this = std::move(other); }
    Arena& operator=(Arena&& other) noexcept {
        blocks_ = std::move(other.blocks_);
        cursor_ = std::exchange(other.cursor_, nullptr);
        left_ = std::exchange(other.left_, 0);
        nextBlock_ = other.nextBlock_;
        other.blocks_.clear();
        return *this;
    }

    void* Allocate(size_t bytes, size_t alignment) {
        size_t pad = (alignment - reinterpret_cast<uintptr_t>(cursor_) % alignment) % alignment;
        if (cursor_ == nullptr || pad + bytes > left_) return AllocateInNewBlock(bytes);
        std::byte* result = cursor_ + pad;
        cursor_ = result + bytes;
        left_ -= pad + bytes;
        return result;
    }
    template <class T>
    T* AllocateArray(size_t count) {
        return static_cast<T*>(Allocate(count * sizeof(T), alignof(T)));
    }
    // Size of the next block; later blocks double from it up to a cap.
    void SetNextBlockSize(size_t bytes) { nextBlock_ = bytes; }

private:
    void* AllocateInNewBlock(size_t bytes);

    struct FreeBlock {
        void operator()(std::byte* block) const;
    };
    std::vector<std::unique_ptr<std::byte, FreeBlock>> blocks_;
    std::byte* cursor_ = nullptr;
    size_t left_ = 0;
    size_t nextBlock_ = 64 * 1024;
};

}  // namespace sg::json
