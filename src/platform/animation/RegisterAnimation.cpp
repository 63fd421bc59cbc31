#include "platform/animation/RegisterAnimation.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Reflection.h"

namespace sg {

void RegisterAnimation(Registry& r) {
    // Clips first: the controller's states and both components refer to them.
    DescribeAnimationClip(r);
    DescribeAnimatorController(r);
    DescribeAnimator(r);
    DescribeAnimation(r);
}

}  // namespace sg
