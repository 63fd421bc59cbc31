#include "motion/RegisterMotion.h"

#include "motion/LookAtPlayer.h"
#include "motion/MoveObjectActive.h"
#include "motion/Rotate.h"
#include "motion/RotateWithCamera.h"
#include "platform/core/Behaviour.h"

namespace sg {

void RegisterMotion(Registry& r) {
    MoveObjectToPosition::Describe(r);
    MoveObjectActive::Describe(r);
    LookAtPlayer::Describe(r);
    Rotate::Describe(r);
    RotateWithCamera::Describe(r);
    // No keys, no class-wide state, no dump section of its own: placements are in `objects`.
}

}  // namespace sg
