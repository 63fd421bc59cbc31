#include "settings/RegisterSettings.h"

#include "platform/core/Behaviour.h"

namespace sg {

void RegisterSettings(Registry& r) { (void)r; }

}  // namespace sg
