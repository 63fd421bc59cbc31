// The state dump's `ui` and `labels` sections.
#include <nlohmann/json.hpp>

#include "UITestWorld.h"
#include "platform/ui/Image.h"

namespace sg::uitest {
namespace {

// Loads scenes, steps one frame and checks the JSON that World::Dump writes: component state under
// "ui", drawn labels under "labels". Entry finds a component by path and type together, since one
// object can carry several listed components, as Canvas/HP does. It returns a pointer into the
// dump, or null when nothing matches, so the dump must outlive the result and callers check for
// null before reading optional entries.
const nlohmann::json* Entry(const nlohmann::json& dump, const std::string& path,
                            const std::string& type) {
    for (const auto& e : dump.at("ui"))
        if (e.at("path") == path && e.at("type") == type) return &e;
    return nullptr;
}

TEST_F(UITest, DumpListsUiComponentsWithWhatTheyShow) {
    // The fill amounts lie outside 0 to 1 on purpose: 1.7 must come out as 1 and -0.2 as 0. Fade
    // is inactive and Crosshair disabled, to show that neither state drops an entry from the list.
    Open(R"({
      "assets": {"heart": {"asset": "Sprite"}},
      "objects": [
        {"name": "Canvas", "components": [{"component": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 2}],
         "children": [
          {"name": "HP", "components": [
            {"component": "RectTransform", "anchoredPosition": [40, -20], "sizeDelta": [200, 16]},
            {"component": "Image", "sprite": {"asset": "heart"}, "color": [1, 0, 0, 0.5], "fillAmount": 1.7}]},
          {"name": "Crosshair", "components": [{"component": "Image", "fillAmount": -0.2, "enabled": false}]},
          {"name": "Bar", "components": [{"component": "Slider", "minValue": 0, "maxValue": 100, "value": 35}]},
          {"name": "Fade", "active": false, "components": [{"component": "CanvasGroup", "alpha": 0.25}]},
          {"name": "Name", "components": [{"component": "RichText", "text": "Red key", "fontStyle": 3}]},
          {"name": "Info", "components": [{"component": "Text", "text": "Day 2"}]},
          {"name": "Go", "components": [{"component": "Button", "interactable": false}]}
        ]},
        {"name": "Player", "components": [{"component": "LabelDrawer", "text": "[e] Check"}]}
      ]})");
    // The label exists only after a GUI pass, so a frame has to run before the dump.
    Frames(1);
    nlohmann::json dump;
    world.Dump(dump);

    const auto* canvas = Entry(dump, "Canvas", "Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->at("renderMode"), "WorldSpace");
    EXPECT_EQ(canvas->at("enabled"), true);

    const auto* rect = Entry(dump, "Canvas/HP", "RectTransform");
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->at("anchoredPosition"), nlohmann::json::array({40.0, -20.0}));
    EXPECT_EQ(rect->at("sizeDelta"), nlohmann::json::array({200.0, 16.0}));

    const auto* hp = Entry(dump, "Canvas/HP", "Image");
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->at("sprite"), "heart");
    EXPECT_FLOAT_EQ(hp->at("fillAmount").get<float>(), 1.0f);
    EXPECT_EQ(hp->at("color"), nlohmann::json::array({1.0, 0.0, 0.0, 0.5}));

    // Disabled: never watched, still clamped for the dump and from Awake.
    const auto* crosshair = Entry(dump, "Canvas/Crosshair", "Image");
    ASSERT_NE(crosshair, nullptr);
    EXPECT_EQ(crosshair->at("enabled"), false);
    // An image without a sprite has the key with a null value, so at() does not throw.
    EXPECT_TRUE(crosshair->at("sprite").is_null());
    EXPECT_FLOAT_EQ(crosshair->at("fillAmount").get<float>(), 0.0f);

    const auto* bar = Entry(dump, "Canvas/Bar", "Slider");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->at("value").get<float>(), 35);
    EXPECT_FLOAT_EQ(bar->at("minValue").get<float>(), 0);
    EXPECT_FLOAT_EQ(bar->at("maxValue").get<float>(), 100);

    const auto* fade = Entry(dump, "Canvas/Fade", "CanvasGroup");
    ASSERT_NE(fade, nullptr);  // inactive objects are listed too
    EXPECT_FLOAT_EQ(fade->at("alpha").get<float>(), 0.25f);
    EXPECT_EQ(fade->at("active"), false);

    const auto* name = Entry(dump, "Canvas/Name", "RichText");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->at("text"), "Red key");
    EXPECT_EQ(name->at("fontStyle"), 3);
    EXPECT_EQ(Entry(dump, "Canvas/Info", "Text")->at("text"), "Day 2");
    EXPECT_EQ(Entry(dump, "Canvas/Go", "Button")->at("interactable"), false);
    // LabelDrawer is a plain behaviour: what it draws is listed under "labels", not the component
    // under "ui".
    EXPECT_EQ(Entry(dump, "Player", "LabelDrawer"), nullptr);

    ASSERT_EQ(dump.at("labels").size(), 1u);
    EXPECT_EQ(dump["labels"][0].at("text"), "[e] Check");
    // The scene cannot set this rectangle, as the fixture does not register `rect` as a field;
    // these are LabelDrawer's default values.
    EXPECT_EQ(dump["labels"][0].at("rect"), nlohmann::json::array({910.0, 1015.0, 100.0, 50.0}));
}

TEST_F(UITest, DumpHasUiSectionsInAWorldWithoutUiActivity) {
    Open(
        R"({"objects": [{"name": "Bar", "components": [{"component": "Slider", "value": 0.5}]}]})");
    Frames(1);
    nlohmann::json dump;
    world.Dump(dump);
    ASSERT_EQ(dump.at("ui").size(), 1u);
    EXPECT_FLOAT_EQ(dump["ui"][0].at("value").get<float>(), 0.5f);
    // Nothing drew a label, yet the key is present with an empty array, so readers of the dump
    // need no check for it.
    EXPECT_TRUE(dump.at("labels").is_array());
    EXPECT_TRUE(dump["labels"].empty());
}

TEST_F(UITest, FillAmountWrittenOutOfRangeIsClampedOnTheNextCheck) {
    auto& img = world.CreateGameObject("HP").AddComponent<Image>();
    // Code can write any value to the field; the step corrects the field itself, not just the
    // dumped copy. Here -3 becomes 0 and later 4 becomes 1.
    img.fillAmount = -3;
    Frames(1);
    EXPECT_FLOAT_EQ(img.fillAmount, 0.0f);
    img.fillAmount = 4;
    Frames(1);
    EXPECT_FLOAT_EQ(img.fillAmount, 1.0f);
}

}  // namespace
}  // namespace sg::uitest
