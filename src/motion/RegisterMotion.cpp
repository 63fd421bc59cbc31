#include "motion/RegisterMotion.h"

#include "platform/core/Behaviour.h"

namespace sg {

void RegisterMotion(Registry& r) { (void)r; }

}  // namespace sg
