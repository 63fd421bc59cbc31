// The inspector's edits go through each field's own reader, as a scene file sets it.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/core/Reflection.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/ui/Image.h"
#include "support/WorldTest.h"
#include "view/FieldEdit.h"

namespace sg::view {
namespace {

void RegisterEverything(Registry&) { RegisterAllTypes(); }

class FieldEditTest : public test::WorldTest {
protected:
    FieldEditTest() : WorldTest({RegisterEverything}) {}

    // Sets `field` on the component from JSON text; the reader's complaint, or "".
    std::string Set(Component& c, const std::string& field, const std::string& json) {
        const TypeInfo* owner = nullptr;
        const FieldInfo* f = FindField(c, field, &owner);
        if (!f) return "no field " + field;
        return SetFieldJson(*owner, *f, c, json);
    }
    std::string Read(Component& c, const std::string& field) {
        const TypeInfo* owner = nullptr;
        const FieldInfo* f = FindField(c, field, &owner);
        return f ? FieldJson(*owner, *f, c) : "";
    }
};

TEST_F(FieldEditTest, PlainValuesAreSetAndReadBackByTheirSceneFileForm) {
    LoadScene(R"({ "objects": [ { "name": "Cam", "components": [ { "component": "Camera" } ] },
                                { "name": "Lamp", "components": [ { "component": "Light" } ] },
                                { "name": "Box", "components": [ { "component": "Image" } ] } ] })");
    Camera& cam = Get<Camera>("Cam");
    Light& lamp = Get<Light>("Lamp");

    EXPECT_EQ(Set(cam, "fieldOfView", "45.5"), "");
    EXPECT_FLOAT_EQ(cam.fieldOfView, 45.5f);
    EXPECT_EQ(Read(cam, "fieldOfView"), "45.5");
    EXPECT_EQ(Set(lamp, "type", "\"Directional\""), "");  // an enumeration by name
    EXPECT_EQ(lamp.type, LightType::Directional);
    EXPECT_EQ(Set(lamp, "color", "[0.5, 0.25, 1, 1]"), "");
    EXPECT_FLOAT_EQ(lamp.color.g, 0.25f);
    Image& box = Get<Image>("Box");
    EXPECT_EQ(Set(box, "color", "[0, 0, 0, 0.5]"), "");  // declared by its base, Graphic
    EXPECT_FLOAT_EQ(box.color.a, 0.5f);

    // What a scene file could not set, the inspector cannot either; the value stays.
    EXPECT_NE(Set(lamp, "type", "\"Sideways\""), "");
    EXPECT_EQ(lamp.type, LightType::Directional);
    EXPECT_NE(Set(cam, "fieldOfView", "\"wide\""), "");
    EXPECT_FLOAT_EQ(cam.fieldOfView, 45.5f);
    EXPECT_NE(Set(cam, "fieldOfView", "[1,"), "");  // not JSON at all
}

TEST_F(FieldEditTest, OnlyPlainValuesAreOffered) {
    const TypeInfo* t = Registry::Instance().Find("EventActivator");
    ASSERT_NE(t, nullptr);
    auto kindOf = [&](const char* name) { return t->FindField(name); };
    ASSERT_NE(kindOf("freezePlayerDuringEvent"), nullptr);
    EXPECT_TRUE(IsPlainField(*kindOf("freezePlayerDuringEvent")));
    EXPECT_TRUE(IsPlainField(*kindOf("startCondition")));
    EXPECT_FALSE(IsPlainField(*kindOf("DialogText")));  // a reference is shown, not edited
}

}  // namespace
}  // namespace sg::view
