// Buttons run their onClick calls in order, only while they can be interacted with.
#include "UITestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace sg::uitest {
namespace {

// The four calls cover a number, a string, no argument and a negative number. Add stands both
// first and last, so a changed order would show in the probe's list. The button sits under a panel
// with a CanvasGroup, which lets a test block it through its parent.
constexpr const char* kMenu = R"({"objects": [
    {"id": "probe", "name": "Probe", "components": [{"component": "CallProbe"}]},
    {"id": "panel", "name": "Panel", "components": [{"component": "CanvasGroup"}], "children": [
        {"id": "play", "name": "Play", "components": [{"component": "Button", "onClick": [
            {"target": {"ref": "probe", "component": "CallProbe"}, "call": "Add", "arg": 3},
            {"target": {"ref": "probe", "component": "CallProbe"}, "call": "Say", "arg": "Home"},
            {"target": {"ref": "probe", "component": "CallProbe"}, "call": "Ping"},
            {"target": {"ref": "probe", "component": "CallProbe"}, "call": "Add", "arg": -1}
        ]}]}
    ]}
]})";

TEST_F(UITest, ButtonFromSceneRunsItsCallsInOrderWithTheirArguments) {
    Open(kMenu);
    auto* probe = Object("Probe").GetComponent<CallProbe>();
    Object("Panel/Play").GetComponent<Button>()->Press();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Add 3", "Say Home", "Ping", "Add -1"}));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(UITest, PressOperationIsReachableByName) {
    Open(kMenu);
    Button* b = Object("Panel/Play").GetComponent<Button>();
    EXPECT_TRUE(world.CallOperation(*b, "Press", Value::None(), true));
    // One entry for each onClick call in kMenu, so pressing by name runs the same list as calling
    // Press directly.
    EXPECT_EQ(Object("Probe").GetComponent<CallProbe>()->calls.size(), 4u);
}

TEST_F(UITest, ButtonIgnoresPressesWhileItCannotBeInteractedWith) {
    Open(kMenu);
    auto* probe = Object("Probe").GetComponent<CallProbe>();
    Button* b = Object("Panel/Play").GetComponent<Button>();
    auto* group = Object("Panel").GetComponent<CanvasGroup>();

    // Four ways of blocking the button are tried in turn: its own flag, the parent's CanvasGroup,
    // disabling the component and deactivating the parent. Each is undone before the next, so
    // every press is held back by a single cause.
    b->interactable = false;
    b->Press();
    b->interactable = true;
    group->interactable = false;
    b->Press();
    group->interactable = true;
    b->SetEnabled(false);
    b->Press();
    b->SetEnabled(true);
    Object("Panel").SetActive(false);
    b->Press();
    // One check covers all four presses, so a failure here does not tell which of them got
    // through.
    EXPECT_TRUE(probe->calls.empty());

    Object("Panel").SetActive(true);
    // With everything restored the same button runs its four calls, which shows that the silence
    // above came from the blocking and not from a badly wired scene.
    b->Press();
    EXPECT_EQ(probe->calls.size(), 4u);
}

TEST_F(UITest, ButtonCallToMissingOperationIsLoggedAndTheOtherCallsStillRun) {
    Open(R"({"objects": [
        {"id": "probe", "name": "Probe", "components": [{"component": "CallProbe"}]},
        {"name": "Go", "components": [{"component": "Button", "onClick": [
            {"target": {"ref": "probe", "component": "CallProbe"}, "call": "Vanish"},
            {"target": {"ref": "probe", "component": "CallProbe"}, "call": "Ping"}]}]}
    ]})");
    log.Clear();  // the loader reports the unknown operation too
    Object("Go").GetComponent<Button>()->Press();
    // The missing operation is listed before Ping, so a recorded Ping proves that the failed call
    // did not end the list.
    EXPECT_EQ(Object("Probe").GetComponent<CallProbe>()->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"CallProbe on 'Probe' has no operation 'Vanish'"}));
}

TEST_F(UITest, ButtonThatPressesItselfDoesNotRecurse) {
    // The second call presses the button that is still running its calls. Ping comes before it, so
    // each nested run would add another Ping to the probe; exactly one is expected, along with one
    // warning.
    Open(R"({"objects": [
        {"id": "probe", "name": "Probe", "components": [{"component": "CallProbe"}]},
        {"id": "loop", "name": "Loop", "components": [{"component": "Button", "onClick": [
            {"target": {"ref": "probe", "component": "CallProbe"}, "call": "Ping"},
            {"target": {"ref": "loop", "component": "Button"}, "call": "Press"}]}]}
    ]})");
    Object("Loop").GetComponent<Button>()->Press();
    EXPECT_EQ(Object("Probe").GetComponent<CallProbe>()->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        (std::vector<std::string>{"Button on 'Loop': onClick pressed the button again; ignored"}));
}

}  // namespace
}  // namespace sg::uitest
