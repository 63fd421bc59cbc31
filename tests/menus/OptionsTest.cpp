// The options screen's controls over their keys: what they show of a stored value (a bad one
// clamped or replaced, with a warning), what they store, and the HUD switch in play scenes.
#include "MenusWorld.h"
#include "menus/OptionControls.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sg::test {
namespace {

// One object for each kind of control, plus the Text that the sound percentage goes to. The
// slider's change event calls Store on the OptionSlider of the same object, so moving the slider
// is what writes soundValue. HudSwitch has a labelKey and Vsync has none.
std::string OptionsScene() {
    return R"({ "objects": [
        { "name": "Session", "components": [ { "component": "MenuSession" } ] },
        { "id": "Sound", "name": "Sound", "components": [
            { "component": "Slider", "onValueChanged": [ { "target": { "ref": "Sound", "component": "OptionSlider" }, "call": "Store" } ] },
            { "component": "OptionSlider", "prefs": "soundValue", "valueText": { "ref": "SoundValue", "component": "Text" } } ] },
        { "name": "SoundValue", "components": [ { "component": "Text" } ] },
        { "name": "Vsync", "components": [ { "component": "Text" },
            { "component": "OptionToggle", "prefs": "toggleVsync", "title": "VSync" } ] },
        { "name": "HudSwitch", "components": [ { "component": "Text" },
            { "component": "OptionToggle", "prefs": "toggleHud", "title": "HUD", "labelKey": "HUD_name" } ] },
        { "name": "Resolution", "components": [ { "component": "Text" },
            { "component": "OptionChoice", "choices": ["1920x1080", "1280x720"] } ] } ] })";
}

class OptionsTest : public MenusTest {
protected:
    // Reopening the scene makes the controls read PlayerPrefs afresh, so a value under test must
    // be stored before this call. The frame lets the components start before a test reads their
    // texts.
    void Build() {
        SetScenes({{"Options", OptionsScene()}, {"Home", PlayScene()}});
        Open("Options");
        Frames(1);
    }
    std::string Shown(const std::string& path) { return Get<Text>(path).text; }
};

TEST_F(OptionsTest, ASliderShowsTheStoredValueClampedIntoZeroToOneWithAWarning) {
    struct Case {
        const char* name;
        bool store;
        float stored;
        float shown;
        std::string warning;
    };
    // With no key stored the slider shows 1, its default, and stays silent. 1.7 and -2 lie outside
    // 0..1, so they are shown as 1 and 0 with a warning that quotes the stored number.
    const std::vector<Case> cases = {
        {"never set", false, 0, 1, ""},
        {"inside", true, 0.25f, 0.25f, ""},
        {"above", true, 1.7f, 1,
         "OptionSlider on 'Sound': stored soundValue 1.7 is outside 0..1; shown as 1"},
        {"below", true, -2, 0,
         "OptionSlider on 'Sound': stored soundValue -2 is outside 0..1; shown as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Warnings are compared as a whole list below, so one left from the case before would fail
        // this one.
        log.Clear();
        PlayerPrefs::DeleteKey("soundValue");
        // The delete above makes "never set" a case with no key at all, which is not the same as a
        // stored 0.
        if (c.store) PlayerPrefs::SetFloat("soundValue", c.stored);
        Build();
        EXPECT_FLOAT_EQ(Get<Slider>("Sound").value(), c.shown);
        EXPECT_EQ(Warnings(), c.warning.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.warning});
        // Showing is not storing: the bad value stays until the player moves the slider.
        EXPECT_EQ(PlayerPrefs::HasKey("soundValue"), c.store);
    }
    // The last case left -2 stored. Moving the slider fires its change event, Store replaces the
    // -2 with 0.5, and the value text follows as 50%.
    Get<Slider>("Sound").SetValue(0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("soundValue"), 0.5f);
    EXPECT_EQ(Shown("SoundValue"), "50%");
}

TEST_F(OptionsTest, ATogglesShowsOnOrOffAndABadStoredValueAsItsDefault) {
    struct Case {
        bool store;
        int stored;
        std::string shown;
        bool warns;
    };
    // With nothing stored the toggle shows On, so its default is 1. A stored 5 is shown as that
    // default too, but with a warning.
    for (const Case& c : {Case{false, 0, "VSync: On", false}, Case{true, 0, "VSync: Off", false},
                          Case{true, 1, "VSync: On", false}, Case{true, 5, "VSync: On", true}}) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        PlayerPrefs::DeleteKey("toggleVsync");
        if (c.store) PlayerPrefs::SetInt("toggleVsync", c.stored);
        Build();
        EXPECT_EQ(Shown("Vsync"), c.shown);
        EXPECT_EQ(Warnings().size(), c.warns ? 1u : 0u);
    }
    // The log was last cleared at the start of the final case, so it still holds the warning for
    // the 5.
    EXPECT_TRUE(
        Logged(LogLevel::Warning,
               "OptionToggle on 'Vsync': stored toggleVsync 5 is neither 0 nor 1; shown as 1"));
    // The toggle turns from what it shows, not from the raw 5: shown On becomes Off, stored as 0.
    Call("Vsync", "OptionToggle", "Toggle");
    EXPECT_EQ(PlayerPrefs::GetInt("toggleVsync"), 0);
    EXPECT_EQ(Shown("Vsync"), "VSync: Off");
}

TEST_F(OptionsTest, TheResolutionStepsRoundTheListAndABadIndexShowsTheFirst) {
    // The list has two choices, so the valid indices are 0 and 1.
    PlayerPrefs::SetInt("currentScreenResolutionCount", 7);
    Build();
    EXPECT_EQ(Shown("Resolution"), "Resolution: 1920x1080");
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "OptionChoice on 'Resolution': stored currentScreenResolutionCount 7 is "
                       "not one of the 2 choices; shown as 1920x1080"));
    // Stepping starts from the choice on show, index 0, not from the stored 7, and so it stores 1.
    Call("Resolution", "OptionChoice", "Next");
    EXPECT_EQ(Shown("Resolution"), "Resolution: 1280x720");
    EXPECT_EQ(PlayerPrefs::GetInt("currentScreenResolutionCount"), 1);
    // Next wraps from 1 to 0, the first Previous wraps from 0 back to 1, and the second steps down
    // to 0, so both ends of the list are crossed.
    Call("Resolution", "OptionChoice", "Next");
    Call("Resolution", "OptionChoice", "Previous");
    Call("Resolution", "OptionChoice", "Previous");
    EXPECT_EQ(PlayerPrefs::GetInt("currentScreenResolutionCount"), 0);
}

TEST_F(OptionsTest, TheHudSwitchStoresItsLabelAndHidesTheHudOfTheScenesThatFollow) {
    Build();
    // The label is stored as soon as the screen opens, before the switch has been used.
    EXPECT_EQ(PlayerPrefs::GetString("HUD_name"), "HUD: On");
    Open("Home");
    Frames(1);
    EXPECT_TRUE(Object("Hud").activeSelf());

    // The switch lives in the options scene, so that scene must be open again before Toggle can be
    // called.
    Open("Options");
    Frames(1);
    Call("HudSwitch", "OptionToggle", "Toggle");
    EXPECT_EQ(PlayerPrefs::GetInt("toggleHud"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("HUD_name"), "HUD: Off");
    // The stored 0 takes effect when the play scene is opened anew.
    Open("Home");
    Frames(1);
    EXPECT_FALSE(Object("Hud").activeSelf());
}

}  // namespace
}  // namespace sg::test
