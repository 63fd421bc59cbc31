// The human and ghost forms, switched by the touch layout's buttons and by the "Ghost" button.
#include "horror/GhostMode.h"
#include "horror/HorrorTest.h"

namespace sg::test {
namespace {

// Both layouts side by side.
std::string Scene() {
    // The two components refer to separate objects, so switching one layout leaves the state
    // string of the other unchanged. GhostIcon is the one object authored inactive; the human form
    // of the pad layout therefore reads "100".
    return R"({ "objects": [
        { "name": "Human" }, { "name": "Ghost" }, { "name": "Body" }, { "name": "GhostButton" },
        { "name": "Attack" }, { "name": "Combat" },
        { "name": "Touch", "components": [ { "component": "GhostMode",
            "orang": { "ref": "Human" }, "hantu": { "ref": "Ghost" }, "body": { "ref": "Body" },
            "ghostbutton": { "ref": "GhostButton" }, "attackbutton": { "ref": "Attack" },
            "combatbutton": { "ref": "Combat" } } ] },
        { "name": "HumanPC" }, { "name": "GhostPC" }, { "name": "GhostIcon", "active": false },
        { "name": "Pad", "components": [ { "component": "GhostModePC",
            "orang": { "ref": "HumanPC" }, "hantu": { "ref": "GhostPC" },
            "ghostbutton": { "ref": "GhostIcon" } } ] } ] })";
}

class GhostModeTest : public HorrorTest {
protected:
    // Human, Ghost, Body, Attack, Combat as shown ("10111": human form with its buttons).
    std::string TouchState() {
        // One digit per object in a fixed order, so a failed comparison shows at a glance which
        // object is wrong. Shown() reads the object's own active flag, not that of its parents.
        std::string s;
        for (const char* p : {"Human", "Ghost", "Body", "Attack", "Combat"})
            s += Shown(p) ? '1' : '0';
        return s;
    }
    // HumanPC, GhostPC, GhostIcon.
    std::string PadState() {
        std::string s;
        for (const char* p : {"HumanPC", "GhostPC", "GhostIcon"}) s += Shown(p) ? '1' : '0';
        return s;
    }
    // The tap has an effect once a frame has run and the component has polled the button, so the
    // state strings may be read straight after this returns.
    void PressGhost() {
        world.input().TapButton("Ghost");
        Frames(1);
    }
};

TEST_F(GhostModeTest, EverySceneStartsInHumanFormAndTheKeyOffersTheGhostButton) {
    struct Case {
        int key;
        bool authored;
        bool shown;
    };
    // 0 hides, 1 shows, anything else leaves the button as the scene authored it.
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {2, false, false}};
    for (const Case& c : cases) {
        // Written before the scene loads, since the start reads it. "Ghostmode" decides whether
        // the touch button is offered; the key "Ghost" in the tests below is a different one and
        // decides whether a press switches the pad layout.
        PlayerPrefs::SetInt("Ghostmode", c.key);
        LoadScene(Scene());
        Object("GhostButton").SetActive(c.authored);  // before the first frame: as authored
        // Both ghost forms are on when the first frame begins, so the 0 in second place of each
        // state string must come from the start itself and not from the scene.
        Object("Ghost").SetActive(true);
        Object("GhostPC").SetActive(true);
        Frames(1);
        EXPECT_EQ(TouchState(), "10111") << c.key;
        EXPECT_EQ(PadState(), "100") << c.key;
        EXPECT_EQ(Shown("GhostButton"), c.shown) << "key " << c.key << " authored " << c.authored;
    }
}

TEST_F(GhostModeTest, GhostSwitchesTheTouchLayoutBackAndForth) {
    LoadScene(Scene());
    Frames(1);
    Call("Touch", "GhostMode", "Ghost");
    // The ghost form takes the body and both action buttons away together with the human. The same
    // operation called again brings all of them back, so it is a toggle and not a one-way switch.
    EXPECT_EQ(TouchState(), "01000");
    Call("Touch", "GhostMode", "Ghost");
    EXPECT_EQ(TouchState(), "10111");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GhostModeTest, HumanEndsInTheHumanFormFromEitherForm) {
    for (bool fromGhost : {true, false}) {
        LoadScene(Scene());
        Frames(1);
        if (fromGhost) Call("Touch", "GhostMode", "Ghost");
        Object("Attack").SetActive(false);  // a button hidden by something else comes back too
        Call("Touch", "GhostMode", "Human");
        EXPECT_EQ(TouchState(), "10111") << fromGhost;

        // Without this key the press on the next line would be ignored, and the round from the
        // ghost form would begin in the human form and prove nothing.
        PlayerPrefs::SetInt("Ghost", 1);
        if (fromGhost) PressGhost();
        Call("Pad", "GhostModePC", "Human");
        EXPECT_EQ(PadState(), "100") << fromGhost;
    }
}

TEST_F(GhostModeTest, TheGhostButtonSwitchesFormsOnlyWhileTheKeyIsOne) {
    struct Case {
        int key;
        const char* afterOnePress;
        const char* afterTwo;
    };
    // With key 1 the presses go "100" to "011" and back to "100". Key 2 shows that the value is
    // compared with 1 and that not every nonzero value counts as on.
    const Case cases[] = {{0, "100", "100"}, {1, "011", "100"}, {2, "100", "100"}};
    for (const Case& c : cases) {
        LoadScene(Scene());
        Frames(1);
        PlayerPrefs::SetInt("Ghost", c.key);
        PressGhost();
        EXPECT_EQ(PadState(), c.afterOnePress) << c.key;
        PressGhost();
        EXPECT_EQ(PadState(), c.afterTwo) << c.key;
    }
    // The key is read on every press: written after the scene started, it works at once.
    LoadScene(Scene());
    PlayerPrefs::SetInt("Ghost", 0);
    Frames(1);
    PlayerPrefs::SetInt("Ghost", 1);
    PressGhost();
    EXPECT_EQ(PadState(), "011");
}

TEST_F(GhostModeTest, WithBothFormsHiddenNothingChanges) {
    LoadScene(Scene());
    PlayerPrefs::SetInt("Ghost", 1);
    Frames(1);
    // The switch decides by which form is active. With neither active no branch applies, so body
    // and buttons keep their 1s ("00111") and the icon its 0 ("000").
    for (const char* p : {"Human", "Ghost", "HumanPC", "GhostPC"}) Object(p).SetActive(false);
    Call("Touch", "GhostMode", "Ghost");
    Call("Touch", "GhostMode", "Human");
    EXPECT_EQ(TouchState(), "00111");
    PressGhost();
    Call("Pad", "GhostModePC", "Human");
    EXPECT_EQ(PadState(), "000");
}

TEST_F(GhostModeTest, AnUnsetFormIsReportedAndTheSwitchStopsThere) {
    // `hantu` is set and `orang` is not, so the start gets past the ghost form and fails at the
    // human one. The failure arrives as a logged error naming the field.
    LoadScene(R"({ "objects": [ { "name": "Ghost" },
        { "name": "Touch", "components": [ { "component": "GhostMode", "hantu": { "ref": "Ghost" } } ] } ] })");
    Frames(1);
    EXPECT_FALSE(Shown("Ghost")) << "hidden before the unset human form stopped the start";
    EXPECT_TRUE(LoggedContaining(LogLevel::Error, "unset reference 'orang'"));
}

}  // namespace
}  // namespace sg::test
