// Text changes are found from the writes themselves: a frame where nothing was written looks at
// no graphic, and each way of writing a text gives its one transcript line, in the order of the
// watched list.
#include <functional>
#include <string>
#include <vector>

#include "UITestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace sg::uitest {
namespace {

// A field reader's context for values that name nothing else.
struct PlainRead : ReadContext {
    void Error(const json::Node&, const std::string& message) override { errors += message; }
    std::shared_ptr<Asset> FindAsset(const json::Node&, std::string_view) override {
        return nullptr;
    }
    std::shared_ptr<Template> FindTemplate(const json::Node&, std::string_view) override {
        return nullptr;
    }
    void DeferRef(const json::Node&, std::string,
                  std::function<std::string(GameObject&)>) override {}
    std::string errors;
};

constexpr const char* kPanels = R"({"objects": [
    {"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
        {"name": "Clock", "components": [{"component": "Text", "text": "08:00"}]},
        {"name": "Prompt", "components": [{"component": "RichText"}]},
        {"name": "Bar", "components": [{"component": "Image", "fillAmount": 0.5}]},
        {"id": "field", "name": "Field", "components": [{"component": "InputField", "text": "08:00",
            "textComponent": {"ref": "clock", "component": "Text"}}]},
        {"name": "Noon", "components": [{"component": "Button", "onClick": [
            {"target": {"ref": "field", "component": "InputField"}, "call": "SetText", "arg": "noon"}
        ]}]}
    ]}
]})";

class TextChangeTest : public UITest {
public:
    // For the table of writes below.
    using UITest::Frames;
    using UITest::Lines;
    using UITest::Object;
    using UITest::world;

protected:
    void SetUp() override {
        UITest::SetUp();
        InputField::Describe(Registry::Instance());
    }
    void OpenHud() {
        // The clock is referenced by id from the field.
        std::string scene = kPanels;
        scene.replace(scene.find(R"({"name": "Clock")"), 1, R"({"id": "clock", )");
        Open(scene);
        for (const auto& e : log.Texts(LogLevel::Error)) ADD_FAILURE() << e;
    }
    long long Checked() { return world.FindService<UISystem>()->graphicsChecked(); }

public:
    Text& Clock() { return *Object("Canvas/Clock").GetComponent<Text>(); }
    // Writes `json` into `field` of `component` as a scene or the inspector does.
    void ReadField(Component& component, const char* field, const std::string& json) {
        const TypeInfo* type = component.typeInfo();
        const FieldInfo* f = type->FindField(field);
        ASSERT_NE(f, nullptr) << field;
        json::Document doc;
        json::ParseError error;
        ASSERT_TRUE(json::Document::Parse(json, "test", doc, error)) << error.message;
        PlainRead ctx;
        f->read(type->castComponent(&component), doc.root(), ctx);
        EXPECT_EQ(ctx.errors, "");
    }
};

struct Write {
    const char* name;
    void (*write)(TextChangeTest& t);
    const char* line;
};

const Write kWrites[] = {
    {"Assignment", [](TextChangeTest& t) { t.Clock().text = "08:01"; }, "Canvas/Clock: 08:01"},
    {"Append", [](TextChangeTest& t) { t.Clock().text += " am"; }, "Canvas/Clock: 08:00 am"},
    {"EditInPlace",
     [](TextChangeTest& t) { t.Clock().text.Edit([](std::string& s) { s[1] = '9'; }); },
     "Canvas/Clock: 09:00"},
    {"ReflectionFieldWrite",
     [](TextChangeTest& t) { t.ReadField(t.Clock(), "text", R"("08:30")"); },
     "Canvas/Clock: 08:30"},
    {"RichTextThroughReflection",
     [](TextChangeTest& t) {
         t.ReadField(*t.Object("Canvas/Prompt").GetComponent<RichText>(), "text", R"("Locked")");
     },
     "Canvas/Prompt: Locked"},
    {"SceneEventCall",
     [](TextChangeTest& t) { t.Object("Canvas/Noon").GetComponent<Button>()->Press(); },
     "Canvas/Clock: noon"},
    {"EnabledWithANewText",
     [](TextChangeTest& t) {
         t.Clock().SetEnabled(false);
         t.Clock().text = "10:00";
         t.Frames(2);  // hidden: not written
         EXPECT_EQ(t.Lines("text").size(), 1u);
         t.Clock().SetEnabled(true);
     },
     "Canvas/Clock: 10:00"},
    {"InstantiatedCopy",
     [](TextChangeTest& t) {
         t.world.Instantiate(t.Object("Canvas/Clock"), Vector3(), Quaternion::identity(), nullptr);
     },
     "Clock(Clone): 08:00"},
};

void PrintTo(const Write& w, std::ostream* out) { *out << w.name; }

class TextWriteTest : public TextChangeTest, public ::testing::WithParamInterface<Write> {};

TEST_P(TextWriteTest, GivesOneLineAndFramesWithoutWritesCheckNoGraphic) {
    OpenHud();
    Frames(1);
    ASSERT_EQ(Lines("text"), std::vector<std::string>{"Canvas/Clock: 08:00"});
    long long idle = Checked();
    Frames(3);
    EXPECT_EQ(Checked(), idle);  // nothing written: no graphic looked at

    GetParam().write(*this);
    Frames(1);
    EXPECT_EQ(Lines("text"), (std::vector<std::string>{"Canvas/Clock: 08:00", GetParam().line}));
    EXPECT_GT(Checked(), idle);
    long long after = Checked();
    Frames(3);
    EXPECT_EQ(Checked(), after);
    EXPECT_EQ(Lines("text").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TextWriteTest, ::testing::ValuesIn(kWrites),
                         [](const ::testing::TestParamInfo<Write>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TextChangeTest, WritingAFillChecksOnlyThatImageAndClampsIt) {
    OpenHud();
    Frames(1);
    auto& bar = *Object("Canvas/Bar").GetComponent<Image>();
    long long before = Checked();
    bar.fillAmount = 1.5f;
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.5f);  // as written until the frame's check
    Frames(1);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    EXPECT_EQ(Checked(), before + 1);
    bar.fillAmount -= 2.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
    EXPECT_EQ(Lines("text"), std::vector<std::string>{"Canvas/Clock: 08:00"});
}

TEST_F(TextChangeTest, LinesOfOneFrameFollowTheWatchedOrderNotTheOrderOfWriting) {
    Open(R"({"objects": [
        {"name": "A", "components": [{"component": "Text", "text": "a"}]},
        {"name": "B", "components": [{"component": "Text", "text": "b"}]},
        {"name": "C", "components": [{"component": "Text", "text": "c"}]},
        {"name": "D", "components": [{"component": "Text", "text": "d"}]}
    ]})");
    Frames(1);
    auto text = [&](const char* name) -> Text& { return *Object(name).GetComponent<Text>(); };
    text("C").text = "c1";
    text("A").text = "a1";
    text("B").text = "b1";
    text("B").text = "b";  // back to what it shows: no line
    Frames(1);
    EXPECT_EQ(Lines("text"),
              (std::vector<std::string>{"A: a", "B: b", "C: c", "D: d", "A: a1", "C: c1"}));

    // Written, then hidden in the same frame: nothing now, the text on its return.
    text("B").text = "b2";
    Object("B").SetActive(false);
    // Three of four leave the list, which is then compacted; A comes back at its end.
    text("A").SetEnabled(false);
    text("C").SetEnabled(false);
    Frames(1);
    text("A").SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Lines("text").size(), 6u);
    text("A").text = "a2";
    text("D").text = "d2";
    Object("B").SetActive(true);
    Frames(1);
    EXPECT_EQ(Lines("text"), (std::vector<std::string>{"A: a", "B: b", "C: c", "D: d", "A: a1",
                                                       "C: c1", "D: d2", "A: a2", "B: b2"}));

    // Written just before its object is destroyed: still shown that frame, then gone.
    text("D").text = "d3";
    Destroy(Object("D"));
    Frames(2);
    EXPECT_EQ(Lines("text").back(), "D: d3");
    text("A").text = "a3";
    Frames(1);
    EXPECT_EQ(Lines("text").back(), "A: a3");
}

}  // namespace
}  // namespace sg::uitest
