#pragma once
// Applies the commands of an input script to a running world.
#include "app/Script.h"

namespace sg {

class World;

// Applies one command now; problems at run time (an object that is not there) are logged.
void ApplyScriptCommand(World& world, const ScriptCommand& command);

}  // namespace sg
