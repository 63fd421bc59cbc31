// The storygame program as a user runs it: options, exit codes, scripts, dumps, prefs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Script.h"

namespace sg {
namespace {

struct Outcome {
    int code = -1;
    std::string out;  // stdout and stderr together
};

Outcome Storygame(const std::string& args) {
    std::string cmd = std::string(SG_STORYGAME_EXE) + " " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("sg-program-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::string P(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(ProgramTest, EveryCommandHasHelpAndBadUsageExitsWithTwo) {
    for (const char* cmd : {"--help", "play --help", "lint --help", "schema --help", "prefs --help",
                            "prefs list --help", "prefs set --help"}) {
        Outcome r = Storygame(cmd);
        EXPECT_EQ(r.code, 0) << cmd;
        EXPECT_NE(r.out.find("Usage"), std::string::npos) << cmd;
    }
    for (const char* cmd : {"", "dance", "play --bogus", "play --frames many", "play --from A --scene-file B",
                            "play --frames 2 --seconds 3", "play --log-level loud --frames 1"}) {
        EXPECT_EQ(Storygame(cmd).code, 2) << cmd;
    }
}

TEST(ScriptParse, MalformedLinesAreReportedWithTheirLineNumber) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"at 1 dance", 1, "unknown command 'dance'"},
        {"# comment\n\nat x tap Jump", 3, "'x' is not a time in seconds"},
        {"frame -2 tap Jump", 1, "'-2' is not a frame number"},
        {"when 1 tap Jump", 1, "expected 'at' or 'frame', found 'when'"},
        {"at 1", 1, "expected 'at SECONDS COMMAND' or 'frame N COMMAND'"},
        {"at 1 tap", 1, "usage: tap BUTTON"},
        {"at 1 axis Horizontal fast", 1, "axis value must be a number"},
        {"at 1 key Banana", 1, "unknown key code 'Banana'"},
        {"at 1 pref-int Day 3000000000", 1, "pref-int value must be a 32-bit integer"},
        {"at 1 ad maybe", 1, "usage: ad watched|skipped|unavailable"},
        {"at 1 network wifi", 1, "usage: network none|carrier|local"},
        {"at 1 call A B", 1, "usage: call OBJECTPATH COMPONENT OPERATION [ARG]"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> cmds;
        ScriptError e;
        EXPECT_FALSE(ParseScript(c.text, cmds, e)) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_EQ(e.message, c.message) << c.text;
    }
    std::vector<ScriptCommand> cmds;
    ScriptError e;
    ASSERT_TRUE(ParseScript("at 0.5 tap Jump # jump\nframe 3 pref-string sceneName Home Sweet\nat 2 quit\n", cmds, e));
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[1].rest, "sceneName Home Sweet");
    EXPECT_TRUE(cmds[1].byFrame);
    EXPECT_EQ(cmds[1].frame, 3);
}

TEST_F(ProgramTest, ScriptErrorStopsWithLineNumberAndExitCodeTwo) {
    std::string scene = Write("s.jsonc", R"({ "objects": [] })");
    std::string script = Write("bad.script", "at 0 tap Jump\nat 1 jump\n");
    Outcome r = Storygame("play --scene-file " + scene + " --prefs " + P("p.json") + " --script " + script);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("bad.script:2: unknown command 'jump'"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, InvalidSceneJsonFailsWithPositionAndNoCrash) {
    std::string scene = Write("broken.jsonc", "{ \"objects\": [\n  { \"name\": \"A\" }\n  { \"name\": \"B\" } ] }");
    Outcome r = Storygame("play --scene-file " + scene + " --prefs " + P("p.json") + " --frames 2");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("broken.jsonc:3:"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, SceneFileRunsAndDumpShowsPlacementActivationPrefsAndLog) {
    std::string scene = Write("probe.jsonc", R"({
      "name": "Probe",
      "objects": [
        { "id": "root", "name": "Root", "position": [1, 2, 3], "rotation": [0, 90, 0],
          "children": [ { "name": "Child", "position": [0, 0, 1], "active": false } ] },
        { "name": "Saver", "components": [ { "component": "SaveGame" } ] },
        { "name": "Notice", "active": false },
        { "name": "Corrupt", "components": [ { "component": "DataCorrupt", "muncul": { "ref": "Notice" } } ] },
        { "name": "Oops", "components": [ { "component": "NoSuchThing" } ] }
      ] })");
    // The stored values arrive before the first frame's starts: DataCorrupt sees Saved = 1.
    std::string script = Write("run.script", "at 0 pref-int Day 4\nat 0 pref-int Saved 1\nat 0.5 quit\n");
    Outcome r = Storygame("play --scene-file " + scene + " --prefs " + P("p.json") + " --script " + script +
                      " --dump-state " + P("dump.json"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("scene: Probe"), std::string::npos) << r.out;
    nlohmann::json d = nlohmann::json::parse(std::ifstream(P("dump.json")));
    EXPECT_EQ(d["scene"], "Probe");
    EXPECT_EQ(d["frame"], 30);
    std::map<std::string, nlohmann::json> byPath;
    for (auto& o : d["objects"]) byPath[o["path"]] = o;
    ASSERT_TRUE(byPath.count("Root/Child"));
    EXPECT_EQ(byPath["Root"]["id"], "root");
    EXPECT_EQ(byPath["Root/Child"]["activeSelf"], false);
    EXPECT_EQ(byPath["Root/Child"]["activeInHierarchy"], false);
    EXPECT_NEAR(byPath["Root/Child"]["position"][0].get<double>(), 2.0, 1e-5);  // turned 90° about Y
    EXPECT_NEAR(byPath["Root/Child"]["position"][2].get<double>(), 3.0, 1e-5);
    EXPECT_EQ(byPath["Notice"]["activeSelf"], true);  // shown by DataCorrupt
    EXPECT_EQ(d["prefs"]["int"]["Day"], 4);
    EXPECT_EQ(d["prefs"]["string"]["sceneName"], "Probe");  // SaveGame stored its own scene
    std::vector<std::string> log;
    for (auto& e : d["log"]) log.push_back(e["level"].get<std::string>() + ": " + e["text"].get<std::string>());
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("error: "), std::string::npos);
    EXPECT_NE(log[0].find("unknown component type 'NoSuchThing'"), std::string::npos) << log[0];
    EXPECT_EQ(log[1], "info: Game saved!");
    EXPECT_EQ(log[2], "info: Game normally saved ");
    // The orderly exit saved the store.
    Outcome get = Storygame("prefs --prefs " + P("p.json") + " get Day");
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(get.out, "4\n");
}

TEST_F(ProgramTest, PrefsCommandEditsTheFile) {
    std::string prefs = " --prefs " + P("p.json");
    EXPECT_EQ(Storygame("prefs" + prefs + " set Day int 3").code, 0);
    EXPECT_EQ(Storygame("prefs" + prefs + " set sceneName string Home").code, 0);
    EXPECT_EQ(Storygame("prefs" + prefs + " set musicValue float 0.5").code, 0);
    EXPECT_EQ(Storygame("prefs" + prefs + " set Day int three").code, 2);
    EXPECT_EQ(Storygame("prefs" + prefs + " set Day number 3").code, 2);
    Outcome list = Storygame("prefs" + prefs + " list");
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out, "Day int 3\nmusicValue float 0.5\nsceneName string Home\n");
    EXPECT_EQ(Storygame("prefs" + prefs + " delete Day").code, 0);
    EXPECT_EQ(Storygame("prefs" + prefs + " get Day").code, 1);
}

TEST_F(ProgramTest, SchemaIsJsonWithTheObjectShape) {
    Outcome r = Storygame("schema");
    ASSERT_EQ(r.code, 0);
    nlohmann::json s = nlohmann::json::parse(r.out);
    EXPECT_TRUE(s["$defs"].contains("Object"));
    EXPECT_TRUE(s["$defs"].contains("Transform"));
    EXPECT_TRUE(s["$defs"]["Object"]["properties"].contains("components"));
}

TEST_F(ProgramTest, LintReportsProblemsWithoutRunning) {
    std::filesystem::create_directories(dir / "scenes");
    Write("build.json", R"({ "scenes": [ { "name": "A", "file": "scenes/a.jsonc" } ] })");
    Write("scenes/a.jsonc", R"({ "objects": [ { "name": "X", "components": [ { "component": "Transfrom" } ] } ] })");
    Outcome r = Storygame("lint --content " + dir.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("unknown component type 'Transfrom' (did you mean 'Transform'?)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 problem found"), std::string::npos) << r.out;
    Write("scenes/a.jsonc", R"({ "objects": [ { "name": "X" } ] })");
    EXPECT_EQ(Storygame("lint --content " + dir.string()).code, 0);
}

}  // namespace
}  // namespace sg
