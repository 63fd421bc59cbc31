// The state dump as an inspector: field values as a scene file writes them, references as object
// paths, run-time state as the game holds it, and the documented shape left as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DumpFields.h"
#include "app/Registration.h"
#include "app/Session.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

using nlohmann::json;

const char* kScene = R"({
  "assets": { "sky": { "asset": "Material", "shaderName": "Skybox/Procedural" } },
  "objects": [
    { "name": "Stage", "children": [
        { "id": "lamp", "name": "Lamp", "components": [ { "component": "Light", "intensity": 2 } ] } ] },
    { "id": "bell", "name": "Bell" },
    { "name": "Clock", "components": [ { "component": "Stopwatch", "targetObject": { "ref": "bell" } } ] },
    { "name": "Switch", "components": [ { "component": "Button", "onClick": [
        { "target": { "ref": "bell" }, "call": "SetActive", "arg": true } ] } ] },
    { "name": "Ev", "components": [
        { "component": "EventSetting", "type": "LightEditor", "lightIntesity": 3,
          "lightVar": { "ref": "lamp", "component": "Light" } },
        { "component": "EventSetting", "type": "AmbientEditor", "enabled": false,
          "matVar": { "asset": "sky" } } ] }
  ]
})";

class DumpFieldsTest : public ::testing::Test {
protected:
    DumpFieldsTest() { RegisterAllTypes(); }
    void Open(const std::string& text) {
        ASSERT_TRUE(world.scenes().OpenFromText(text, "Inspect"));
        ASSERT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error)[0];
    }
    json Dump() {
        json out;
        world.Dump(out);
        DumpFields(world, out);
        return out;
    }
    static const json& Entry(const json& dump, const std::string& path) {
        for (const json& o : dump["objects"])
            if (o["path"] == path) return o;
        static const json none;
        ADD_FAILURE() << "no object " << path;
        return none;
    }
    // The fields of the `nth` component of that type on the object.
    static json Fields(const json& dump, const std::string& path, const std::string& type,
                       int nth = 0) {
        for (const json& f : Entry(dump, path).value("fields", json::array()))
            if (f["component"] == type && nth-- == 0) return f;
        ADD_FAILURE() << "no " << type << " on " << path;
        return json::object();
    }
    ScopedLogCapture log;
    World world;
};

TEST_F(DumpFieldsTest, EachComponentIsWrittenAsASceneFileWritesIt) {
    Open(kScene);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    json dump = Dump();
    struct Case {
        const char* path;
        const char* component;
        int nth;
        const char* field;
        json expected;
    };
    const Case cases[] = {
        {"Ev", "EventSetting", 0, "type", "LightEditor"},
        {"Ev", "EventSetting", 0, "lightIntesity", 3},
        // By path, which the dump's reader can find; the file said "lamp".
        {"Ev", "EventSetting", 0, "lightVar", {{"ref", "Stage/Lamp"}, {"component", "Light"}}},
        {"Ev", "EventSetting", 0, "enabled", true},
        {"Ev", "EventSetting", 1, "enabled", false},
        {"Ev", "EventSetting", 1, "matVar", {{"asset", "sky"}}},
        {"Ev", "EventSetting", 1, "lightVar", nullptr},
        {"Stage/Lamp", "Light", 0, "intensity", 2},
        {"Clock", "Stopwatch", 0, "targetObject", {{"ref", "Bell"}}},
        // Run-time state, as the game holds it: the stopwatch has started counting.
        {"Clock", "Stopwatch", 0, "isTimerRunning", true},
        {"Switch", "Button", 0, "onClick",
         json::array({{{"target", {{"ref", "Bell"}}}, {"call", "SetActive"}, {"arg", true}}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fields(dump, c.path, c.component, c.nth)[c.field], c.expected)
            << c.path << " " << c.component << "." << c.field;
    EXPECT_NEAR(Fields(dump, "Clock", "Stopwatch")["timer"].get<double>(), 0.5, 1e-3);
}

TEST_F(DumpFieldsTest, TheDocumentedShapeStaysAndFieldsFollowTheComponentList) {
    Open(kScene);
    world.Step(1.0f / 60);
    json plain;
    world.Dump(plain);
    json withFields = plain;
    DumpFields(world, withFields);
    for (json& o : withFields["objects"]) {
        ASSERT_TRUE(o.contains("fields")) << o["path"];
        ASSERT_EQ(o["fields"].size(), o["components"].size()) << o["path"];
        for (size_t i = 0; i < o["components"].size(); ++i)
            EXPECT_EQ(o["fields"][i]["component"], o["components"][i]) << o["path"];
        o.erase("fields");
    }
    EXPECT_EQ(withFields, plain);
}

TEST_F(DumpFieldsTest, AReferenceToADestroyedObjectReadsNull) {
    Open(kScene);
    world.Step(1.0f / 60);
    ASSERT_EQ(Fields(Dump(), "Ev", "EventSetting")["lightVar"]["ref"], "Stage/Lamp");
    Destroy(*world.FindByPath("Stage/Lamp"));
    world.Step(1.0f / 60);
    EXPECT_EQ(Fields(Dump(), "Ev", "EventSetting")["lightVar"], nullptr);
}

// What the dump writes for an object loads back as that object: fed to the loader as
// component entries, it gives the same fields again (the references here name root objects,
// whose path is their id).
TEST_F(DumpFieldsTest, DumpedFieldsLoadBackAsTheSameComponents) {
    Open(kScene);
    for (int i = 0; i < 12; ++i) world.Step(1.0f / 60);
    json before = Dump();
    json scene = {{"objects", json::array()}};
    for (const char* path : {"Bell", "Clock", "Switch"})
        scene["objects"].push_back({{"name", path}, {"components", Entry(before, path)["fields"]}});
    Open(scene.dump());
    json after = Dump();
    for (const char* path : {"Bell", "Clock", "Switch"})
        EXPECT_EQ(Entry(after, path)["fields"], Entry(before, path)["fields"]) << path;
}

// Every component of the content writes its fields: each build scene, a second into play.
TEST(DumpFieldsContent, EveryObjectOfEveryContentSceneHasItsFields) {
    const std::string prefs = (std::filesystem::temp_directory_path() /
                               ("sg-dumpfields-" + std::to_string(::getpid()) + ".json"))
                                  .string();
    const std::string content = std::string(SG_SOURCE_DIR) + "/game";
    std::vector<std::string> scenes;
    {
        std::ifstream in(content + "/build.json");
        const json build = json::parse(in);
        for (const json& s : build["scenes"]) scenes.push_back(s["name"]);
    }
    ASSERT_GE(scenes.size(), 10u);
    for (const std::string& scene : scenes) {
        SessionOptions options;
        options.content = content;
        options.from = scene;
        options.prefs = prefs;
        GameSession session(options);
        ASSERT_TRUE(session.Open()) << scene << ": " << session.error();
        for (int i = 0; i < 60; ++i) session.Step();
        json dump;
        session.world().Dump(dump);
        DumpFields(session.world(), dump);
        size_t valued = 0;  // entries that hold field values, not only the type
        for (const json& o : dump["objects"]) {
            ASSERT_TRUE(o.contains("fields")) << scene << ": " << o["path"];
            EXPECT_EQ(o["fields"].size(), o["components"].size()) << scene << ": " << o["path"];
            for (const json& f : o["fields"]) valued += f.size() > 2 ? 1 : 0;
        }
        EXPECT_GT(valued, 0u) << scene;
        // The dump is written as text by the play command: it must serialize.
        EXPECT_NO_THROW(dump.dump(2, ' ', false, json::error_handler_t::strict)) << scene;
    }
    std::filesystem::remove(prefs);
}

TEST(DumpSchedule, SnapshotsFallInTheFirstFrameThatEndsAtOrAfterTheirTimeInTimeOrder) {
    DumpSchedule schedule({2.0, 0.5, 2.0, 9.0});
    EXPECT_EQ(schedule.Due(0.4), std::vector<int>{});
    EXPECT_EQ(schedule.Due(0.5 - 1e-9), std::vector<int>{1});  // steps that add up to 0.5
    EXPECT_EQ(schedule.Due(1.0), std::vector<int>{});
    EXPECT_EQ(schedule.Due(2.5), (std::vector<int>{2, 3}));
    EXPECT_EQ(schedule.Pending(), std::vector<double>{9.0});
    EXPECT_EQ(SnapshotPath("out/state.json", 2), "out/state.2.json");
    EXPECT_EQ(SnapshotPath("state", 1), "state.1");
}

}  // namespace
}  // namespace sg
