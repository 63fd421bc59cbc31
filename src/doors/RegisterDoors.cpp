#include "doors/RegisterDoors.h"

#include "platform/core/Behaviour.h"

namespace sg {

void RegisterDoors(Registry& r) { (void)r; }

}  // namespace sg
