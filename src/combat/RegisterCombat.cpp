#include "combat/RegisterCombat.h"

#include "platform/core/Behaviour.h"

namespace sg {

void RegisterCombat(Registry& r) { (void)r; }

}  // namespace sg
