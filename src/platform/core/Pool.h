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

}  // namespace sg
