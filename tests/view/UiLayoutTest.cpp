// The user interface as the game view lays it out: rectangle layout, transparency groups, what
// is drawn and in which order, the labels of the GUI pass, and the buttons a click presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "app/Session.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Text.h"
#include "support/WorldTest.h"
#include "view/UiLayout.h"

namespace sg::view {
namespace {

// These tests work at three depths: direct calls to the layout and markup helpers with hand-worked
// numbers, a collector that turns small JSON scenes into a list of drawn items and buttons, and
// whole game sessions stepped through the content's menus. In the collector tests a scene is
// loaded and stepped, and then Collect fills the frame that the checks read, so a change to the
// world shows in the frame's items only after another Collect. The collector lives as long as its
// test, which lets its rescan count be compared between calls.
void RegisterEverything(Registry&) { RegisterAllTypes(); }

TEST(UiLayout, RectangleLayoutPlacesThePivotFromTheAnchors) {
    const Rect parent{0, 0, 1920, 1080};
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // Canvas y grows upwards, and the position moves the pivot away from the anchor point. For the
    // dialogue box the anchor is (960, 540), so the pivot lands at (960, 140); taking off half of
    // 1600 × 220 gives a corner at (160, 30). When the anchors are apart, the size is added to the
    // span between them: 1920 - 40 = 1880 and 1080 - 40 = 1040.
    const Case cases[] = {
        {"centred (a new RectTransform)",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {910, 490, 100, 100}},
        {"the dialogue box: below the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, -400},
         {1600, 220},
         {160, 30, 1600, 220}},
        {"stretched over the parent, 20 in on each side",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20, 20, 1880, 1040}},
        {"top-left corner, pivot at its own top left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {200, 50},
         {10, 1020, 200, 50}},
    };
    for (const Case& c : cases) {
        Rect r = LayoutRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.what;
    }
}

TEST(UiLayout, MarkupTagsAreNotShown) {
    EXPECT_EQ(StripMarkup("<b>Mum</b>: <color=#ff0000>Wake</color> up"), "Mum: Wake up");
    // Angle brackets in plain prose must survive, even though "< 4 and 5 >" has both an opening
    // and a closing one.
    EXPECT_EQ(StripMarkup("3 < 4 and 5 > 2"), "3 < 4 and 5 > 2");
    // A tag that is never closed is kept as text, so the end of a line is not swallowed.
    EXPECT_EQ(StripMarkup("unclosed <b"), "unclosed <b");
}

class UiCollectorTest : public test::WorldTest {
protected:
    UiCollectorTest() : WorldTest({RegisterEverything}) {}

    // Gives the first item in drawing order whose object has this name, or null if that object
    // draws nothing. Items without an object are passed over. The pointer leads into ui.items, so
    // look the item up again after each Collect.
    const UiItem* ItemOf(const std::string& name) const {
        for (const UiItem& i : ui.items)
            if (i.object && i.object->name == name) return &i;
        return nullptr;
    }

    UiCollector collector;
    UiFrame ui;
};

// Back comes first in the file but has the higher sorting order, so file order and drawing order
// differ. Ok and Locked share one position on purpose, which makes the click test choose between
// them. Gone, Off and Sign are each left out of the picture for a different reason.
constexpr const char* kCanvas = R"({
  "objects": [
    { "name": "Back", "components": [ { "component": "Canvas", "sortingOrder": 5 } ],
      "children": [ { "name": "Top", "components": [
          { "component": "RectTransform", "sizeDelta": [1920, 1080] }, { "component": "Image", "color": [0, 0, 1, 1] } ] } ] },
    { "name": "Hud", "components": [ { "component": "Canvas" } ],
      "children": [
        { "name": "Panel",
          "components": [ { "component": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [1600, 220] },
                          { "component": "Image", "color": [0, 0, 0, 0.8] }, { "component": "CanvasGroup", "alpha": 0.5 } ],
          "children": [
            { "name": "Line", "components": [
                { "component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40] },
                { "component": "Text", "text": "<b>Hello</b>", "fontSize": 28 } ] },
            { "name": "Bar", "components": [ { "component": "Image", "type": "Filled", "fillAmount": 0.25 } ] },
            { "name": "Gone", "active": false, "components": [ { "component": "Text", "text": "hidden" } ] },
            { "name": "Off", "components": [ { "component": "Text", "text": "switched off", "enabled": false } ] }
          ] },
        { "name": "Ok", "components": [ { "component": "RectTransform", "anchoredPosition": [500, 0] },
                                        { "component": "Button" } ] },
        { "name": "Locked", "components": [ { "component": "RectTransform", "anchoredPosition": [500, 0] },
                                            { "component": "Button", "interactable": false } ] }
      ] },
    { "name": "Sign", "components": [ { "component": "Text", "text": "not on a canvas" } ] }
  ]
})";

TEST_F(UiCollectorTest, CanvasesAreLaidOutInOrderWithTheirGroupsAndWithoutHiddenParts) {
    LoadScene(kCanvas);
    Frames(1);
    collector.Collect(world, ui);

    // The canvas with the higher sorting order draws last, over the other.
    ASSERT_FALSE(ui.items.empty());
    EXPECT_EQ(ui.items.back().object->name, "Top");
    // Three ways of not being drawn: an inactive object, a disabled component, and a text with no
    // canvas above it.
    EXPECT_EQ(ItemOf("Gone"), nullptr);
    EXPECT_EQ(ItemOf("Off"), nullptr);
    EXPECT_EQ(ItemOf("Sign"), nullptr);

    const UiItem* panel = ItemOf("Panel");
    ASSERT_NE(panel, nullptr);
    // The panel's pivot is at 540 - 400 = 140, and half its height of 220 below that is 30.
    EXPECT_FLOAT_EQ(panel->rect.y, 30);
    EXPECT_FLOAT_EQ(panel->color.a, 0.8f * 0.5f);  // its own group fades it too

    const UiItem* line = ItemOf("Line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->kind, UiItem::Kind::Text);
    EXPECT_EQ(line->text, "Hello");
    EXPECT_FLOAT_EQ(line->fontSize, 28);
    // The line is stretched over the panel and 40 smaller each way, so it starts 20 inside the
    // panel's left edge at 160 and is 1600 - 40 = 1560 wide.
    EXPECT_FLOAT_EQ(line->rect.x, 180);
    EXPECT_FLOAT_EQ(line->rect.width, 1560);
    // The line has no group of its own; the half comes down from the panel's.
    EXPECT_FLOAT_EQ(line->color.a, 0.5f);

    // Without a RectTransform: 100 × 100 at the centre of the parent; filled to a quarter.
    const UiItem* bar = ItemOf("Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->rect.x, 910);
    // The 100 high bar is centred in the 220 high panel, which leaves 60 below it, counted from
    // the panel's bottom at 30.
    EXPECT_FLOAT_EQ(bar->rect.y, 30 + 60);
    // The fill shortens the rectangle itself, 100 × 0.25, and leaves its left edge at 910.
    EXPECT_FLOAT_EQ(bar->rect.width, 25);

    // The group at half alpha fades everything below it; hiding the panel hides them all.
    Get<CanvasGroup>("Hud/Panel").alpha = 0;
    // No frame is stepped here: Collect reads the group's alpha and the active state straight from
    // the world.
    collector.Collect(world, ui);
    // At zero alpha the item is left out of the list, not kept as an invisible one.
    EXPECT_EQ(ItemOf("Line"), nullptr);
    Object("Hud/Panel").SetActive(false);
    collector.Collect(world, ui);
    EXPECT_EQ(ItemOf("Panel"), nullptr);
}

TEST_F(UiCollectorTest, AClickPressesTheTopmostButtonThatTakesPresses) {
    LoadScene(kCanvas);
    Frames(1);
    collector.Collect(world, ui);
    // Both buttons sit at x 1410..1510; the locked one is on top but takes no presses.
    EXPECT_EQ(ButtonAt(ui, Vector2(1460, 540)), &Get<Button>("Hud/Ok"));
    // This point lies on Top's full-screen image but on no button. The same image also covers Ok
    // and draws after it, yet does not keep the click from Ok.
    EXPECT_EQ(ButtonAt(ui, Vector2(100, 100)), nullptr);
    // The frame is not collected again, so the next check also shows that ButtonAt asks the button
    // itself whether it takes presses, not a copy made by Collect.
    Get<Button>("Hud/Ok").interactable = false;
    EXPECT_EQ(ButtonAt(ui, Vector2(1460, 540)), nullptr);
}

TEST_F(UiCollectorTest, ATextsAlignmentIsReadFromTheSceneByItsAnchorName) {
    // The anchors in rows, top to bottom, each left to right; a text without one stays top left.
    const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                           "LowerLeft",  "LowerCenter",  "LowerRight"};
    // Plain comes first without a comma; every child added after it brings its own leading comma,
    // which keeps the joined JSON valid.
    std::string children =
        R"({ "name": "Plain", "components": [ { "component": "Text", "text": "x" } ] })";
    for (const char* name : names)
        children += std::string(R"(, { "name": ")") + name +
                    R"(", "components": [ { "component": "Text", "text": "x", "alignment": ")" +
                    name + R"(" } ] })";
    // A rich text takes the same anchors.
    children +=
        R"(, { "name": "RichPlain", "components": [ { "component": "RichText", "text": "x" } ] })";
    // The prefix keeps these names apart from the plain texts', since ItemOf stops at the first
    // object with a given name.
    for (const char* name : names)
        children += std::string(R"(, { "name": "Rich)") + name +
                    R"(", "components": [ { "component": "RichText", "text": "x", "alignment": ")" +
                    name + R"(" } ] })";
    LoadScene(
        R"({ "objects": [ { "name": "Hud", "components": [ { "component": "Canvas" } ], "children": [ )" +
        children + " ] } ] }");
    Frames(1);
    EXPECT_TRUE(Errors().empty());
    collector.Collect(world, ui);
    ASSERT_NE(ItemOf("Plain"), nullptr);
    EXPECT_EQ(ItemOf("Plain")->alignment, 0);
    EXPECT_EQ(Get<Text>("Hud/Plain").alignment, TextAnchor::UpperLeft);
    // The index in names is also the expected number, row × 3 + column: MiddleCenter is 1 × 3 + 1
    // = 4. A change in the order of the names breaks that match.
    for (int i = 0; i < 9; ++i) {
        const UiItem* item = ItemOf(names[i]);
        ASSERT_NE(item, nullptr) << names[i];
        EXPECT_EQ(item->alignment, i) << names[i];
        // The round trip: the name in the scene became an enum value, and that value must give the
        // same name back.
        EXPECT_STREQ(TextAnchorName(Get<Text>(std::string("Hud/") + names[i]).alignment), names[i]);
        const UiItem* rich = ItemOf(std::string("Rich") + names[i]);
        ASSERT_NE(rich, nullptr) << names[i];
        EXPECT_EQ(rich->alignment, i) << "rich " << names[i];
    }
    ASSERT_NE(ItemOf("RichPlain"), nullptr);
    EXPECT_EQ(ItemOf("RichPlain")->alignment, 0);
}

TEST_F(UiCollectorTest, CanvasesAreSearchedAgainOnlyWhenObjectsOrComponentsChange) {
    LoadScene(kCanvas);
    Frames(1);
    collector.Collect(world, ui);
    // The count is taken after the first Collect, so the checks below measure only the searches
    // that come later.
    long long rescans = collector.rescans();

    // Idle frames, and changes to what is already there, keep the list.
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        collector.Collect(world, ui);
    }
    Get<Text>("Hud/Panel/Line").text = "Bye";
    Frames(1);
    collector.Collect(world, ui);
    // Changing a text costs no search, yet the new words must show: the list of canvases is kept,
    // while what they contain is read on each Collect.
    EXPECT_EQ(collector.rescans(), rescans);
    ASSERT_NE(ItemOf("Line"), nullptr);
    EXPECT_EQ(ItemOf("Line")->text, "Bye");

    // A new canvas object is found at once.
    GameObject& popup = Make("Popup");
    // An order of 9 puts the popup over Back's 5, so its note becomes the last item.
    popup.AddComponent<Canvas>().sortingOrder = 9;
    Make("Note", &popup).AddComponent<Text>().text = "new";
    Frames(1);
    collector.Collect(world, ui);
    // Two new objects and their components, made before one Collect, cost a single search.
    EXPECT_EQ(collector.rescans(), rescans + 1);
    ASSERT_NE(ItemOf("Note"), nullptr);
    EXPECT_EQ(ui.items.back().object->name, "Note");

    // Moved under another canvas it is drawn once, as part of that one; moved out, on its own.
    popup.transform().SetParent(&Object("Hud").transform(), false);
    Frames(1);
    collector.Collect(world, ui);
    // Counting catches a nested canvas drawn twice, once under Hud and once as a canvas of its
    // own.
    int notes = 0;
    for (const UiItem& i : ui.items) notes += i.object && i.object->name == "Note";
    EXPECT_EQ(notes, 1);
    // Under Hud the popup's order of 9 no longer lifts it over Back, so Top is last again.
    EXPECT_EQ(ui.items.back().object->name, "Top");
    popup.transform().SetParent(nullptr, false);
    Frames(1);
    collector.Collect(world, ui);
    EXPECT_EQ(ui.items.back().object->name, "Note");
    // Neither move cost a search, so which canvases stand on their own has to be worked out anew
    // from the kept list.
    EXPECT_EQ(collector.rescans(), rescans + 1);

    // A canvas added to an existing object is a new component: found too.
    Object("Sign").AddComponent<Canvas>().sortingOrder = 20;
    Frames(1);
    collector.Collect(world, ui);
    EXPECT_EQ(collector.rescans(), rescans + 2);
    // The text sits on the same object as the new canvas and is drawn as part of it; 20 beats the
    // popup's 9.
    EXPECT_EQ(ui.items.back().object->name, "Sign");
}

class LabelMaker : public Behaviour {
public:
    // The label is issued anew in each GUI pass and belongs to no canvas. Alignment 4 is the
    // middle centre, numbered as for the texts above.
    void OnGUI() override {
        GUIStyle style;
        style.fontSize = 30;
        style.alignment = 4;
        GUI::Label(Rect(100, 50, 400, 60), "[e] Check", style);
    }
};

TEST_F(UiCollectorTest, LabelsOfTheLastGuiPassAreDrawnOverTheCanvases) {
    LoadScene(kCanvas);
    Make("Prompt").AddComponent<LabelMaker>();
    Frames(2);
    collector.Collect(world, ui);
    // Labels come after all canvas items, so this one is at the back. Its top is 50 below the
    // screen's top and it is 60 high, which puts its lower edge at 1080 - 110 = 970.
    const UiItem& label = ui.items.back();
    EXPECT_EQ(label.text, "[e] Check");
    EXPECT_FLOAT_EQ(label.fontSize, 30);
    EXPECT_EQ(label.alignment, 4);
    // GUI rectangles count from the top; canvas units from the bottom.
    EXPECT_FLOAT_EQ(label.rect.y, 1080 - 50 - 60);
}

// The content's screens as the player meets them: on each, the texts of the panel on top stand
// apart from one another, whatever reaches the screen lies wholly on it, and every button there
// shows something (a plate or a caption) to press. In a play scene that is its whole canvas, the
// head-up display's buttons with the pause menu or the game-over panel.
class ContentScreensTest : public ::testing::Test {
protected:
    // A failed Open is reported with EXPECT, because ASSERT cannot be used in a function that
    // returns a value; the session is handed back either way. The preferences file is named after
    // the scene, so rows that start in the same scene share one file within the test.
    std::unique_ptr<GameSession> Start(const std::string& scene) {
        SessionOptions o;
        o.content = (std::filesystem::path(SG_SOURCE_DIR) / "game").string();
        o.from = scene;
        o.prefs = (folder.path() / (scene + ".json")).string();
        auto session = std::make_unique<GameSession>(o);
        EXPECT_TRUE(session->Open()) << session->error();
        return session;
    }

    test::TempFolder folder;
};

// True for the panel itself and for what lies below it. The added slash matters: without it
// "Menu/LoadPanel" would count as part of "Menu/Load".
bool Within(const std::string& path, const std::string& panel) {
    return path == panel || path.rfind(panel + "/", 0) == 0;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_F(ContentScreensTest, EveryMenuScreenShowsItsTextsApartAndItsButtonsVisible) {
    struct Screen {
        const char* scene;
        std::vector<const char*> presses;  // buttons pressed on the way, a frame apart
        const char* panel;                 // the subtree on top
        const char* shown = nullptr;       // an object switched on first (no button opens it)
    };
    const Screen screens[] = {
        {"MainMenu", {}, "Menu"},
        {"MainMenu", {"Menu/Load"}, "Menu/LoadPanel"},
        {"MainMenu", {"Menu/Options"}, "Menu/OptionsPanel"},
        {"MainMenu",
         {"Menu/Options", "Menu/OptionsPanel/QualityButton"},
         "Menu/OptionsPanel/Quality"},
        {"MainMenu",
         {"Menu/Options", "Menu/OptionsPanel/QualityButton", "Menu/OptionsPanel/Quality/SoundTab"},
         "Menu/OptionsPanel/Quality"},
        {"MainMenu", {"Menu/Options", "Menu/OptionsPanel/ControlsButton"}, "Menu/ControlsPanel"},
        {"MainMenu", {"Menu/SignIn"}, "Menu/SignInPanel"},
        {"Menu", {}, "Wardrobe"},
        {"MainMenu", {"Menu/Levels"}, "Menu/LevelsPanel"},
        {"Home", {"GameController/Canvas/Overlay/PauseButton"}, "GameController/Canvas"},
        {"Home", {}, "GameController/Canvas", "GameController/Canvas/GameOver"},
        {"Arena", {"GameController/Canvas/Overlay/PauseButton"}, "GameController/Canvas"},
        {"Arena", {}, "GameController/Canvas", "GameController/Canvas/GameOver"},
    };
    for (const Screen& screen : screens) {
        // The text names the row in every failure. Two rows check the same Quality panel, and only
        // the last press tells them apart.
        std::string what = std::string(screen.scene) + " " + screen.panel;
        if (!screen.presses.empty()) what += " after " + std::string(screen.presses.back());
        auto session = Start(screen.scene);
        for (int i = 0; i < 3; ++i) session->Step();
        if (screen.shown) {
            GameObject* go = session->world().FindByPath(screen.shown, true);
            ASSERT_NE(go, nullptr) << what << ": no object " << screen.shown;
            go->SetActive(true);
            session->Step();
        }
        for (const char* path : screen.presses) {
            GameObject* go = session->world().FindByPath(path);
            // A missing button ends the whole test, so the rows after it are not tried.
            ASSERT_TRUE(go && go->GetComponent<Button>()) << what << ": no button " << path;
            // Pressed directly and not through ButtonAt, so the way to a screen does not depend on
            // where its buttons lie.
            go->GetComponent<Button>()->Press();
            // The next button may sit in the panel this press opens, as QualityButton does in
            // OptionsPanel, so the game gets a few frames before it is looked up.
            for (int i = 0; i < 3; ++i) session->Step();
        }
        UiCollector collector;
        UiFrame ui;
        collector.Collect(session->world(), ui);

        struct Shown {
            const GameObject* object;
            Rect rect;
        };
        std::vector<Shown> texts;
        for (const UiItem& item : ui.items) {
            if (!item.object || !Within(item.object->Path(), screen.panel)) continue;
            // Items wholly off the screen are skipped before the bounds check; one that is partly
            // on it goes on and fails there.
            if (!Overlap(item.rect, ui.screen)) continue;  // a page slid off the screen
            EXPECT_TRUE(item.rect.x >= 0 && item.rect.y >= 0 &&
                        item.rect.x + item.rect.width <= ui.screen.width &&
                        item.rect.y + item.rect.height <= ui.screen.height)
                << what << ": " << item.object->Path() << " runs off the screen";
            // Only texts are compared with one another; images are left out, since a text normally
            // lies on its plate.
            if (item.kind == UiItem::Kind::Text) texts.push_back({item.object, item.rect});
        }
        // Without a minimum, a wrong panel path would leave nothing to compare and the row would
        // pass.
        ASSERT_GE(texts.size(), 3u) << what;
        // Texts may overlap when one object lies below the other, whichever comes first, or when
        // both belong to the same object.
        auto related = [](const GameObject* a, const GameObject* b) {
            return Within(a->Path(), b->Path()) || Within(b->Path(), a->Path());
        };
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                bool apart = related(texts[i].object, texts[j].object) ||
                             !Overlap(texts[i].rect, texts[j].rect);
                EXPECT_TRUE(apart) << what << ": " << texts[i].object->Path() << " overlaps "
                                   << texts[j].object->Path();
            }
        int buttons = 0;
        for (const UiButton& b : ui.buttons) {
            const GameObject& go = b.button->gameObject();
            if (!Within(go.Path(), screen.panel) || !Overlap(b.rect, ui.screen)) continue;
            ++buttons;
            bool shown = false;
            // Only an item of the button's own object counts; one drawn by a child does not.
            for (const UiItem& item : ui.items) shown = shown || item.object == &go;
            EXPECT_TRUE(shown) << what << ": the button " << go.Path() << " shows nothing";
        }
        // As with the texts, a panel where no button was found must not pass.
        EXPECT_GT(buttons, 0) << what;
    }
}

}  // namespace
}  // namespace sg::view
