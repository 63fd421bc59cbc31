// What the registry knows of a type without a scene: its fields' defaults, read from a
// default-constructed object, and the names of its Ref fields.
#include <gtest/gtest.h>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sg {
namespace {

// Mood, Mark and Sample hold the field kinds under test, from plain numbers to an enum, a Ref and
// a list of records; Describe registers them, and the tests compare what the registry reports with
// the member initializers. Each test calls Describe itself, so neither relies on the other having
// run. The expected JSON follows the order of the Field calls.
enum class Mood { Calm = 0, Angry = 3 };

struct Mark {
    int step = 2;
    std::string label = "say \"hi\"";
};

struct Sample : Behaviour {
    bool on = true;
    int count = -7;
    float delay = 0.1f;
    Mood mood = Mood::Angry;
    Vector3 offset{1, 2.5f, 0};
    Color tint{1, 0, 0, 0.5f};
    Ref<GameObject> target;
    std::vector<Mark> marks = {Mark{}};
};

void Describe(Registry& r) {
    r.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    r.Record<Mark>("Mark").Field("step", &Mark::step).Field("label", &Mark::label);
    r.Component<Sample>("Sample")
        .Base<Behaviour>()
        .Field("on", &Sample::on)
        .Field("count", &Sample::count)
        .Field("delay", &Sample::delay)
        .Field("mood", &Sample::mood)
        .Field("offset", &Sample::offset)
        .Field("tint", &Sample::tint)
        .Field("target", &Sample::target)
        .Field("marks", &Sample::marks);
}

TEST(ReflectionDefaults, AreReadFromADefaultConstructedObject) {
    Describe(Registry::Instance());
    // The enum is written by its registered name, not as 3, and the unset Ref as null.
    EXPECT_EQ(
        Registry::Instance().Of<Sample>()->DefaultsJson(),
        R"({"on": true, "count": -7, "delay": 0.1, "mood": "Angry", "offset": [1, 2.5, 0], )"
        R"("tint": [1, 0, 0, 0.5], "target": null, "marks": [{"step": 2, "label": "say \"hi\""}]})");
    EXPECT_EQ(Registry::Instance().Find("Mark")->DefaultsJson(),
              R"({"step": 2, "label": "say \"hi\""})");
}

TEST(ReflectionDefaults, RefFieldsOfANewComponentCarryTheirFieldName) {
    Describe(Registry::Instance());
    World world;
    auto& s = world.CreateGameObject("S").AddComponent<Sample>();
    EXPECT_STREQ(s.target.fieldName(), "target");
    try {
        // The access itself throws, before SetActive can run, and the message carries the name
        // checked above.
        s.target->SetActive(false);
        FAIL() << "an unset Ref must throw";
    } catch (const UnsetReferenceError& e) {
        EXPECT_EQ(std::string(e.what()), "unset reference 'target'");
    }
}

}  // namespace
}  // namespace sg
