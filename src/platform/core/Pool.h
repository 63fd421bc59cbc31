#pragma once
// Size-class pools for components and coroutine frames. Objects of one type come out of the
// same slabs in creation order, so the frame loop walks memory that sits together instead of
// objects scattered between game objects, transforms and strings. Single-threaded, like the
// frame loop.
#include <cstddef>

namespace sg {

struct Pool {
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size) noexcept;
};

// A standard allocator over the pools, for the small per-object lists that are made and freed
// with every object (a game object's components).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Pool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Pool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace sg
