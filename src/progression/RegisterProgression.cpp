#include "progression/RegisterProgression.h"

#include "platform/core/Behaviour.h"

namespace sg {

void RegisterProgression(Registry& r) { (void)r; }

}  // namespace sg
