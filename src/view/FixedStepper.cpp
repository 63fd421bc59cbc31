#include "view/FixedStepper.h"

#include <algorithm>
#include <cmath>

namespace sg::view {

int FixedStepper::Advance(double real, double speed, bool paused, bool stepOnce) {
    behind_ = false;
    if (paused || !(real > 0) || !(speed > 0)) {
        backlog_ = 0;
        return stepOnce ? 1 : 0;
    }
    backlog_ += real * speed;
    // A hair of slack: 6 frames of 1/60 s are 0.1 s, not one step short of it.
    int due = static_cast<int>(std::floor(backlog_ / dt_ + 1e-6));
    int budget = std::max(1, static_cast<int>(std::ceil(maxBacklog_ / dt_)));
    if (due > budget) {
        behind_ = true;
        backlog_ = 0;
        return budget;
    }
    backlog_ = std::max(0.0, backlog_ - due * dt_);
    return std::max(due, stepOnce ? 1 : 0);
}

}  // namespace sg::view
