/*
 * Copies the scene object if its reference resolves, otherwise the template; with neither, Spawn
 * returns null, which callers must check.
 */
#include "events/ObjectOrTemplate.h"

#include "platform/core/Behaviour.h"

namespace sg {

GameObject* ObjectOrTemplate::Spawn(const Vector3& position, const Quaternion& rotation) const {
    if (GameObject* original = object.Get()) return Instantiate(*original, position, rotation);
    if (prefab) return Instantiate(*prefab, position, rotation);
    return nullptr;
}

}  // namespace sg
