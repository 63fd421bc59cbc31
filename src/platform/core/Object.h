#pragma once
// Base of everything a scene holds (game objects and components), and the handle table that
// lets a Ref<T> know whether its object still lives.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace sg {

class World;

// Thrown by the platform when a behaviour misuses it (an empty Ref, a missing component...).
// The frame loop catches it at the boundary of each callback and logs it.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }
    // False from the moment the object is torn down (before its memory goes away).
    bool alive() const { return alive_; }

private:
    friend class ObjectTable;
    friend class World;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool alive_ = false;
};

// Slot table of live objects. A slot's generation rises each time it is freed, so a stale
// handle never resolves to the object that reuses its slot.
class ObjectTable {
public:
    ObjectTable();
    void Register(Object* object);
    void Unregister(Object* object);
    Object* Resolve(uint32_t slot, uint32_t generation) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    // Inline: every object made or destroyed asks for it.
    static ObjectTable& Instance() {
        static ObjectTable table;
        return table;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace sg
