// Slider: the value stays inside the range, rounds for whole numbers, and reports changes.
#include <cmath>
#include <limits>
#include <ostream>

#include "UITestWorld.h"
#include "platform/ui/Slider.h"

namespace sg::uitest {
namespace {

// The cases below fill this struct by position, so a field that is moved or inserted changes the
// meaning of each row.
struct ClampCase {
    const char* name;
    float minValue, maxValue;
    bool wholeNumbers;
    float set;
    float expected;
};

// GoogleTest finds this overload by argument type and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class SliderClampTest : public UITest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClampTest, SetValueLandsInsideTheRange) {
    const ClampCase& c = GetParam();
    auto& s = world.CreateGameObject("Bar").AddComponent<Slider>();
    // The range is written straight to the fields first, since SetValue is what applies it to the
    // new value.
    s.minValue = c.minValue;
    s.maxValue = c.maxValue;
    s.wholeNumbers = c.wholeNumbers;
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected);
}

// Halves round to the even neighbour, so 42.5 gives 42. Rounding must not leave the range: with
// bounds 0.5 and 1.5, 0.5 would round to 0 and has to stay 0.5. NaN gives the minimum, and a
// reversed range such as 10 to 5 gives its minValue, 10. The names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderClampTest,
    ::testing::Values(
        ClampCase{"Inside", 0, 100, false, 42.5f, 42.5f},
        ClampCase{"BelowMin", 0, 100, false, -3, 0}, ClampCase{"AboveMax", 0, 100, false, 107, 100},
        ClampCase{"WholeRoundsDown", 0, 100, true, 41.4f, 41},
        ClampCase{"WholeRoundsUp", 0, 100, true, 41.6f, 42},
        ClampCase{"WholeHalfToEven", 0, 100, true, 42.5f, 42},
        ClampCase{"WholeClampsFirst", 0, 100, true, 100.7f, 100},
        ClampCase{"WholeStaysInsideFractionalBounds", 0.5f, 1.5f, true, 0.5f, 0.5f},
        ClampCase{"NegativeRange", -10, -5, false, 0, -5},
        ClampCase{"NaNReadsAsMin", 2, 8, false, std::numeric_limits<float>::quiet_NaN(), 2},
        ClampCase{"InfinityClampsToMax", 0, 1, false, std::numeric_limits<float>::infinity(), 1},
        ClampCase{"ReversedRangeTreatedAsMin", 10, 5, false, 7, 10}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST_F(UITest, SliderValueChangedFiresOnlyWhenTheValueChanges) {
    auto& s = world.CreateGameObject("Bar").AddComponent<Slider>();
    s.maxValue = 100;
    int fired = 0;
    std::vector<float> seen;
    // The listener reads the slider itself, so the new value has to be stored before the listeners
    // are called.
    s.onValueChanged.AddListener([&] {
        ++fired;
        seen.push_back(s.value());
    });
    s.SetValue(30);
    s.SetValue(30);   // same value
    s.SetValue(250);  // clamps to 100: a change
    s.SetValue(120);  // clamps to 100 again: no change
    s.SetValue(0);
    // Five calls give three changes: 30, then 250 clamped to 100, then 0.
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(seen, (std::vector<float>{30, 100, 0}));
}

TEST_F(UITest, SliderChangeMadeByItsOwnListenerIsKeptWithoutRecursing) {
    auto& s = world.CreateGameObject("Bar").AddComponent<Slider>();
    s.maxValue = 100;
    int fired = 0;
    s.onValueChanged.AddListener([&] {
        ++fired;
        s.SetValue(s.value() + 1);  // would recurse to the top of the range without the guard
    });
    s.SetValue(10);
    // The inner SetValue turns 10 into 11 and the new value stays, but the listener is not called
    // a second time for it.
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(s.value(), 11);
}

TEST_F(UITest, SliderSceneValueIsClampedAfterLoadAndCallsRunOnChange) {
    // The value 250 is listed before its bounds and lies above them, so it has to end at 100
    // whatever the order of the keys.
    Open(R"({"objects": [
        {"id": "probe", "name": "Probe", "components": [{"component": "CallProbe"}]},
        {"name": "Bar", "components": [{"component": "Slider", "value": 250, "minValue": 0, "maxValue": 100,
          "wholeNumbers": true,
          "onValueChanged": [{"target": {"ref": "probe", "component": "CallProbe"}, "call": "Ping"}]}]}
    ]})");
    auto* s = Object("Bar").GetComponent<Slider>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->value(), 100);
    s->SetValue(55.2f);
    EXPECT_FLOAT_EQ(s->value(), 55);
    // A single Ping, from the change to 55: pulling 250 back to 100 while loading must not run the
    // calls.
    EXPECT_EQ(Object("Probe").GetComponent<CallProbe>()->calls, (std::vector<std::string>{"Ping"}));
}

TEST_F(UITest, SliderWithMaxBelowMinWarnsOnceAndStaysAtMin) {
    Open(R"({"objects": [{"name": "Bar", "components": [
        {"component": "Slider", "minValue": 10, "maxValue": 5, "value": 7}]}]})");
    auto* s = Object("Bar").GetComponent<Slider>();
    // Neither 3 nor 8 moves the value from minValue 10, and the load and both calls together give
    // one warning.
    s->SetValue(3);
    s->SetValue(8);
    EXPECT_FLOAT_EQ(s->value(), 10);
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        (std::vector<std::string>{
            "Slider on 'Bar': maxValue 5 is below minValue 10; the value stays at minValue"}));
}

}  // namespace
}  // namespace sg::uitest
