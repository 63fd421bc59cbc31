// The window's clock: whatever a frame costs to draw, the game advances in whole fixed steps
// that add up to the real time passed, until it falls too far behind.
#include <gtest/gtest.h>

#include "view/FixedStepper.h"

namespace sg::view {
namespace {

TEST(FixedStepper, StepsAddUpToTheRealTimeWhateverTheDrawCosts) {
    constexpr double dt = 1.0 / 60.0;
    struct Case {
        const char* what;
        double frameSeconds;
        int frames;
    };
    const Case cases[] = {
        {"a fast draw: some frames run no step", 0.004, 1500},
        {"a frame a step", dt, 360},
        {"a slow draw of 70 ms: four or five steps a frame", 0.07, 86},
        {"a draw slower than a step that does not divide it", 0.031, 194},
    };
    for (const Case& c : cases) {
        FixedStepper stepper(dt);
        long long steps = 0;
        for (int i = 0; i < c.frames; ++i) steps += stepper.Advance(c.frameSeconds, 1, false);
        double real = c.frameSeconds * c.frames;
        // The game time is the real time to within one step; every step is dt.
        EXPECT_NEAR(steps * dt, real, dt) << c.what;
        EXPECT_FALSE(stepper.behind()) << c.what;
    }
}

TEST(FixedStepper, AFrameTooSlowToCatchUpDropsTheRestAndSaysSo) {
    FixedStepper stepper(1.0 / 60.0, 0.25);
    EXPECT_EQ(stepper.Advance(1.0, 1, false), 15);  // a quarter second of steps, not sixty
    EXPECT_TRUE(stepper.behind());
    EXPECT_EQ(stepper.backlog(), 0);
    EXPECT_EQ(stepper.Advance(1.0 / 60.0, 1, false), 1);
    EXPECT_FALSE(stepper.behind());
}

TEST(FixedStepper, PauseSpeedAndSingleSteps) {
    FixedStepper stepper(0.1);
    EXPECT_EQ(stepper.Advance(0.5, 1, true), 0);
    EXPECT_EQ(stepper.Advance(0.5, 1, true, true), 1);  // one step while paused
    EXPECT_EQ(stepper.Advance(0.4, 0.5, false), 2);     // half speed
    EXPECT_EQ(stepper.Advance(0.05, 1, false), 0);
    EXPECT_EQ(stepper.Advance(0.05, 1, false), 1);  // the halves add up
    EXPECT_EQ(stepper.Advance(0.0, 1, false, true), 1);
}

}  // namespace
}  // namespace sg::view
