#include "horror/RegisterHorror.h"

#include "platform/core/Behaviour.h"

namespace sg {

void RegisterHorror(Registry& r) { (void)r; }

}  // namespace sg
