/*
 * Ties object lifetimes to the slot table: registering hands out a slot and its generation, and
 * unregistering clears the slot for reuse.
 */
#include "platform/core/Object.h"

namespace sg {

Object::~Object() {
    // Generation 0 marks an object that is not registered, so there is nothing to release.
    if (generation_ != 0) ObjectTable::Instance().Unregister(this);
}

ObjectTable::ObjectTable() { slots_.emplace_back(); }  // slot 0 is never used

void ObjectTable::Register(Object* object) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        if (!free_.empty()) __builtin_prefetch(&slots_[free_.back()], 1);  // the next one's slot
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].object = object;
    object->slot_ = slot;
    object->generation_ = slots_[slot].generation;
    object->alive_ = true;
}

void ObjectTable::Unregister(Object* object) {
    Slot& s = slots_[object->slot_];
    if (s.object != object) return;
    s.object = nullptr;
    // Wrapping skips 0, because that value means unregistered.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(object->slot_);
    object->alive_ = false;
    object->generation_ = 0;
}

}  // namespace sg
