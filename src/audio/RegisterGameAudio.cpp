#include "audio/RegisterGameAudio.h"

#include "platform/core/Behaviour.h"

namespace sg {

void RegisterGameAudio(Registry& r) { (void)r; }

}  // namespace sg
