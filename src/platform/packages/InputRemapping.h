#pragma once
// The input-remapping service: when present, axis queries go through it and a remapped name
// reads another axis of the platform's input. Absent (the default), callers read the platform's
// axes directly.
#include <map>
#include <string>

#include "platform/core/WorldSystem.h"

namespace sg {

class InputRemapping : public WorldSystem {
public:
    explicit InputRemapping(World& world) : WorldSystem(world) {}

    bool present = false;
    std::map<std::string, std::string> axisNames;  // asked name -> axis read

    float GetAxis(const std::string& name) const;
};

struct InputRemap {
    static bool IsPresent();
    // Through the service when present, else the platform's axis of that name.
    static float GetAxis(const std::string& name);
};

}  // namespace sg
