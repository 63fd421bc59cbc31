#include "platform/core/Pool.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace sg {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;  // larger objects go to the general heap
constexpr std::size_t kSlabBytes = 64 * 1024;

// Under the address sanitizer every object comes from the plain heap, so a use after free of a
// pooled component or coroutine frame is caught instead of landing in a recycled slot.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlainHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPlainHeap = true;
#else
constexpr bool kPlainHeap = false;
#endif
#else
constexpr bool kPlainHeap = false;
#endif

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pools {
    SizeClass classes[kMaxPooled / kGranule + 1];
    std::vector<void*> slabs;
    ~Pools() {
        for (void* s : slabs) std::free(s);
    }
};

Pools& Instance() {
    static Pools pools;
    return pools;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* Pool::Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (kPlainHeap || size > kMaxPooled) return ::operator new(size);
    Pools& pools = Instance();
    SizeClass& c = pools.classes[ClassOf(size)];
    if (c.free) {
        FreeNode* n = c.free;
        c.free = n->next;
        // The next allocation of this size reads the new head's link: fetch it now, while the
        // caller fills this one (a scene's load takes thousands in a row from lists in the
        // order its previous objects were freed).
        __builtin_prefetch(c.free);
        return n;
    }
    std::size_t bytes = ClassOf(size) * kGranule;
    if (!c.cursor || static_cast<std::size_t>(c.end - c.cursor) < bytes) {
        void* slab = std::aligned_alloc(kGranule, kSlabBytes);
        if (!slab) throw std::bad_alloc();
        pools.slabs.push_back(slab);
        c.cursor = static_cast<char*>(slab);
        c.end = c.cursor + kSlabBytes;
    }
    void* p = c.cursor;
    c.cursor += bytes;
    return p;
}

void Pool::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0) size = 1;
    if (kPlainHeap || size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    SizeClass& c = Instance().classes[ClassOf(size)];
    n->next = c.free;
    c.free = n;
}

}  // namespace sg
