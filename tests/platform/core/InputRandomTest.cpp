// The input layer and the shared random generator.
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace sg {
namespace {

TEST(InputTest, TapIsDownForOneFrameAndHoldUntilReleased) {
    World world;
    InputState& in = world.input();
    // Input set between frames becomes visible at the next Step. A tap is down in that frame and
    // up in the one after, with no release call.
    in.TapButton("Jump");
    world.Step(0.02f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::anyKeyDown());
    world.Step(0.02f);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    in.PressKey(KeyCode::E);
    // Three frames take the key past the one frame in which it counts as just pressed, so only the
    // held state remains.
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
    in.ReleaseKey(KeyCode::E);
    world.Step(0.02f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    // In the frame of its release a key reports up but no longer counts as held.
    EXPECT_FALSE(Input::anyKey());
}

TEST(InputTest, KeyboardAxesEaseTowardTheirTargetAndRawDoesNot) {
    World world;
    world.input().SetAxis("Horizontal", 1);
    world.input().SetAxis("Mouse X", 0.25f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // The eased value moves 3 units a second, so 0.1 s gives 0.3. The mouse axis is not eased and
    // shows its value at once.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.25f);
    // Five more frames would add 1.5 to the 0.3; the value stops at its target of 1.
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    world.input().SetAxis("Horizontal", -1);
    world.Step(0.1f);  // reversing snaps through zero
    // Easing down from 1 would give 0.7. Dropping to zero first and then moving 0.3 the other way
    // gives -0.3.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);
}

// A player's binding: the bound key also works the button, or drives one direction of an axis
// while nothing else sets it.
TEST(InputTest, BoundKeysWorkTheirButtonAndDriveTheirAxis) {
    World world;
    InputState& in = world.input();
    Input::BindKey("Jump", KeyCode::J);
    // The suffix picks the direction the key drives: + pulls the axis toward 1, - toward -1.
    Input::BindKey("Horizontal+", KeyCode::D);
    Input::BindKey("Horizontal-", KeyCode::A);
    in.TapKey(KeyCode::J);
    world.Step(0.02f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    world.Step(0.02f);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    in.PressKey(KeyCode::D);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
    in.PressKey(KeyCode::A);  // both directions held: they cancel
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // Both keys are still held here, so the result shows the set value replacing theirs, not being
    // added to it.
    in.SetAxis("Horizontal", -0.5f);  // a value set directly wins over the keys
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
    // Binding to None removes the key from the button, so the same tap no longer reaches it.
    Input::BindKey("Jump", KeyCode::None);
    in.TapKey(KeyCode::J);
    world.Step(0.02f);
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST(RandomTest, RangesFollowTheirEndsAndSeedsRepeat) {
    // Two generators with one seed must stay in step. Every draw from a in the loop is repeated on
    // b, even where the result is dropped, or the next comparison would use different points of
    // the sequence.
    RandomGenerator a(42), b(42);
    bool sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        int x = a.Range(0, 3);
        EXPECT_EQ(x, b.Range(0, 3));
        ASSERT_GE(x, 0);
        // The upper end is exclusive for integers but allowed for floats, as the checks on f show.
        ASSERT_LT(x, 3);
        float f = a.Range(0.0f, 1.0f);
        b.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        Vector3 p = a.InsideUnitSphere();
        b.InsideUnitSphere();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
    }
    // Shows that the highest integer below the end does come up: Range(0, 2) has to give 1 at some
    // point. The loop stops at the first hit.
    for (int i = 0; i < 100000 && !sawMax; ++i) sawMax = a.Range(0, 2) == 1;
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(a.Range(5, 5), 5);  // empty range gives the minimum
    EXPECT_EQ(a.Range(5, 2), 5);
    // The width of this range, 2^32 - 1, does not fit in a signed int, so it exercises the
    // arithmetic at its widest.
    EXPECT_EQ(a.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
    RandomGenerator c(43);
    RandomGenerator d(42);
    bool differs = false;
    // One difference in ten draws is enough, since two seeds may agree on a single value by
    // chance.
    for (int i = 0; i < 10; ++i) differs |= c.NextU32() != d.NextU32();
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace sg
