/*
 * Translates axis names before reading the platform's input. InputRemap checks that the service
 * exists and is present; the service's own GetAxis does not check the flag, and passes a name
 * without an entry through unchanged.
 */
#include "platform/packages/InputRemapping.h"

#include "platform/core/World.h"

namespace sg {

float InputRemapping::GetAxis(const std::string& name) const {
    auto it = axisNames.find(name);
    return world().input().GetAxis(it == axisNames.end() ? name : it->second);
}

bool InputRemap::IsPresent() {
    const InputRemapping* remap = World::Current().FindService<InputRemapping>();
    return remap && remap->present;
}

float InputRemap::GetAxis(const std::string& name) {
    const InputRemapping* remap = World::Current().FindService<InputRemapping>();
    if (remap && remap->present) return remap->GetAxis(name);
    return Input::GetAxis(name);
}

}  // namespace sg
