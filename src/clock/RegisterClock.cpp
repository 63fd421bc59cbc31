#include "clock/RegisterClock.h"

#include "platform/core/Behaviour.h"

namespace sg {

void RegisterClock(Registry& r) { (void)r; }

}  // namespace sg
