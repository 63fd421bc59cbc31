#include "wardrobe/RegisterWardrobe.h"

#include "platform/core/Behaviour.h"

namespace sg {

void RegisterWardrobe(Registry& r) { (void)r; }

}  // namespace sg
