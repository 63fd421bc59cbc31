// The storygame program as a user runs it: options, exit codes, scripts, dumps, prefs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Script.h"

namespace sg {
namespace {

// Checks the storygame program from outside: helpers build a shell command, run it and keep its
// exit code and output, and the tests compare these with the expected text and with the files the
// run leaves behind. The script parser is the exception, as one test calls it in this process. The
// fixture gives a test its own folder for scenes, scripts and the preference store. Commands
// within a test are separate processes that share only that folder, so their order matters: a
// later command sees what an earlier one saved. Success is expected as exit code 0, a failed run
// or a problem found as 1, and wrong usage as 2.
struct Outcome {
    // Stays -1 when the command could not be started or the shell did not exit normally, so it
    // equals none of the codes the tests expect.
    int code = -1;
    std::string out;  // stdout and stderr together
};

// Hands the command to the shell through popen and collects whatever reaches its stdout. What that
// includes is decided by the redirections the caller put into the command.
Outcome RunShell(const std::string& cmd) {
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // The pipe is read to its end first. Closing it while the program still writes would kill the
    // program with SIGPIPE and change the exit code under test.
    int status = pclose(p);
    // A crash never looks like an expected code: it gives -1 here, or 128 plus the signal number
    // when the shell reports it, such as 139 for a segmentation fault.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The arguments go into the command line unquoted, so the shell splits and unquotes them. Tests
// use this to pass several options in one string, or '' for an empty argument; a path with a space
// in it would fall apart.
Outcome Storygame(const std::string& args) {
    return RunShell(std::string(SG_STORYGAME_EXE) + " " + args + " 2>&1");
}
// Only what the program writes to stderr.
Outcome StorygameStderr(const std::string& args) {
    // The order of the redirections matters. Stderr is first pointed at the pipe, and only then is
    // stdout sent to /dev/null; the other way round both would be thrown away.
    return RunShell(std::string(SG_STORYGAME_EXE) + " " + args + " 2>&1 >/dev/null");
}
// Only what the program writes to stdout.
Outcome StorygameStdout(const std::string& args) {
    return RunShell(std::string(SG_STORYGAME_EXE) + " " + args + " 2>/dev/null");
}

// A newline ends a line rather than starting another, so "a\nb\n" gives two entries and empty text
// gives none. Empty lines in the middle are kept, which matters to the tests that count lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Compares whole lines, so "Day int 3" is not found in "Day int 30" or in "Day int 3 (default)".
// Tests rely on this to show that no note follows a value.
bool HasLine(const std::string& text, const std::string& line) {
    for (const std::string& l : Lines(text))
        if (l == line) return true;
    return false;
}

// Holds the folder a test works in, and the helpers that write files there and name them for the
// command line.
class ProgramTest : public ::testing::Test {
protected:
    // The process id and the test name together keep tests apart when several test processes run
    // at once, so that no two share a store.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("sg-program-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream is closed at the end of its statement, so the text is on disk before a
    // command is run on it. An existing file is replaced, and a subfolder in the name must have
    // been created beforehand.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::string P(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

// Goes through two lists: help requests must exit with 0 and print "Usage", and unusable command
// lines must exit with 2. The command is added to each failure message, since the loop hides which
// one failed.
TEST_F(ProgramTest, EveryCommandHasHelpAndBadUsageExitsWithTwo) {
    for (const char* cmd : {"--help", "play --help", "lint --help", "schema --help", "prefs --help",
                            "prefs list --help", "prefs set --help", "soak --help", "view --help",
                            "shot --help", "odds --help"}) {
        Outcome r = Storygame(cmd);
        EXPECT_EQ(r.code, 0) << cmd;
        EXPECT_NE(r.out.find("Usage"), std::string::npos) << cmd;
    }
    for (const char* cmd :
         {"", "dance", "play --bogus", "play --frames many", "play --from A --scene-file B",
          "play --frames 2 --seconds 3", "play --log-level loud --frames 1"}) {
        EXPECT_EQ(Storygame(cmd).code, 2) << cmd;
    }
}

// Calls ParseScript directly, so the line and the message can be compared exactly, without the
// file name the program puts in front of them.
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
        {"when 1 tap Jump", 1,
         "expected 'at', 'frame', 'after', 'until' or 'walk-to', found 'when'"},
        {"at 1", 1, "expected 'at SECONDS COMMAND'"},
        {"frame 2", 1, "expected 'frame N COMMAND'"},
        {"at 1 tap", 1, "usage: tap BUTTON"},
        {"at 1 axis Horizontal fast", 1, "axis value must be a number"},
        {"at 1 key Banana", 1, "unknown key code 'Banana'"},
        {"at 1 pref-int Day 3000000000", 1, "pref-int value must be a 32-bit integer"},
        {"at 1 ad maybe", 1, "usage: ad watched|skipped|unavailable"},
        {"at 1 network wifi", 1, "usage: network none|carrier|local"},
        {"at 1 call A B", 1, "usage: call OBJECTPATH COMPONENT OPERATION [ARG]"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a line or message left from the case before cannot make this one
        // pass.
        std::vector<ScriptCommand> cmds;
        ScriptError e;
        EXPECT_FALSE(ParseScript(c.text, cmds, e)) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_EQ(e.message, c.message) << c.text;
    }
    std::vector<ScriptCommand> cmds;
    ScriptError e;
    // The accepted script covers both ways of giving a moment, by seconds and by frame, and a
    // comment after a command on the same line.
    ASSERT_TRUE(ParseScript(
        "at 0.5 tap Jump # jump\nframe 3 pref-string sceneName Home Sweet\nat 2 quit\n", cmds, e));
    ASSERT_EQ(cmds.size(), 3u);
    // Everything after the command name is kept as one text, inner spaces included, so a string
    // preference can have a value of several words.
    EXPECT_EQ(cmds[1].rest, "sceneName Home Sweet");
    EXPECT_TRUE(cmds[1].byFrame);
    EXPECT_EQ(cmds[1].frame, 3);
}

TEST_F(ProgramTest, ScriptErrorStopsWithLineNumberAndExitCodeTwo) {
    std::string scene = Write("s.jsonc", R"({ "objects": [] })");
    // The first line is valid, so the error must come from the second, and the message must carry
    // that number after the script's file name.
    std::string script = Write("bad.script", "at 0 tap Jump\nat 1 jump\n");
    Outcome r =
        Storygame("play --scene-file " + scene + " --prefs " + P("p.json") + " --script " + script);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("bad.script:2: unknown command 'jump'"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, InvalidSceneJsonFailsWithPositionAndNoCrash) {
    // The comma between the two objects is left out on the second line, but the parser can only
    // notice it when the next object opens on the third. That is why the position expected below
    // starts with 3. The column is left open.
    std::string scene =
        Write("broken.jsonc", "{ \"objects\": [\n  { \"name\": \"A\" }\n  { \"name\": \"B\" } ] }");
    Outcome r = Storygame("play --scene-file " + scene + " --prefs " + P("p.json") + " --frames 2");
    // Broken content gives 1, unlike the bad script above, which gives 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("broken.jsonc:3:"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, SceneFileRunsAndDumpShowsPlacementActivationPrefsAndLog) {
    // Each object serves one check: Root and Child the placement and activation, Saver and Corrupt
    // the components that write the store, the log and another object's state, and Oops the error
    // for an unknown component, which must not stop the others.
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
    std::string script =
        Write("run.script", "at 0 pref-int Day 4\nat 0 pref-int Saved 1\nat 0.5 quit\n");
    Outcome r = Storygame("play --scene-file " + scene + " --prefs " + P("p.json") + " --script " +
                          script + " --dump-state " + P("dump.json"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("scene: Probe"), std::string::npos) << r.out;
    // Parsing throws on absent or broken JSON, which fails the test at this point.
    nlohmann::json d = nlohmann::json::parse(std::ifstream(P("dump.json")));
    EXPECT_EQ(d["scene"], "Probe");
    // The script quits at 0.5 s, and at 60 frames a second that is frame 30.
    EXPECT_EQ(d["frame"], 30);
    std::map<std::string, nlohmann::json> byPath;
    for (auto& o : d["objects"]) byPath[o["path"]] = o;
    // Asserted first, because reading a path the map does not hold would quietly add a null entry.
    ASSERT_TRUE(byPath.count("Root/Child"));
    EXPECT_EQ(byPath["Root"]["id"], "root");
    EXPECT_EQ(byPath["Root/Child"]["activeSelf"], false);
    EXPECT_EQ(byPath["Root/Child"]["activeInHierarchy"], false);
    // Root stands at (1, 2, 3). Its quarter turn about Y carries the child's local offset (0, 0,
    // 1) to (1, 0, 0), so the child ends at (2, 2, 3). The tolerance allows for rounding in the
    // rotation.
    EXPECT_NEAR(byPath["Root/Child"]["position"][0].get<double>(), 2.0,
                1e-5);  // turned 90° about Y
    EXPECT_NEAR(byPath["Root/Child"]["position"][2].get<double>(), 3.0, 1e-5);
    EXPECT_EQ(byPath["Notice"]["activeSelf"], true);  // shown by DataCorrupt
    EXPECT_EQ(d["prefs"]["int"]["Day"], 4);
    EXPECT_EQ(d["prefs"]["string"]["sceneName"], "Probe");  // SaveGame stored its own scene
    std::vector<std::string> log;
    for (auto& e : d["log"])
        log.push_back(e["level"].get<std::string>() + ": " + e["text"].get<std::string>());
    // The exact count makes the indexing below safe from running past the end, and shows that
    // nothing else was logged. The load error comes before the messages the components write once
    // they run.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("error: "), std::string::npos);
    EXPECT_NE(log[0].find("unknown component type 'NoSuchThing'"), std::string::npos) << log[0];
    EXPECT_EQ(log[1], "info: Game saved!");
    // The space at the end belongs to the expected text, as the whole message is compared.
    EXPECT_EQ(log[2], "info: Game normally saved ");
    // The orderly exit saved the store.
    Outcome get = Storygame("prefs --prefs " + P("p.json") + " get Day");
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(get.out, "4\n");
}

TEST_F(ProgramTest, PrefsCommandEditsTheFile) {
    // Every command below works on this one file and depends on what the earlier ones stored in
    // it.
    std::string prefs = " --prefs " + P("p.json");
    EXPECT_EQ(Storygame("prefs" + prefs + " set Day int 3").code, 0);
    EXPECT_EQ(Storygame("prefs" + prefs + " set sceneName string Home").code, 0);
    EXPECT_EQ(Storygame("prefs" + prefs + " set musicValue float 0.5").code, 0);
    // Neither a value that does not fit the type nor an unknown type name may change the store:
    // the list below still shows Day as 3.
    EXPECT_EQ(Storygame("prefs" + prefs + " set Day int three").code, 2);
    EXPECT_EQ(Storygame("prefs" + prefs + " set Day number 3").code, 2);
    Outcome list = Storygame("prefs" + prefs + " list");
    EXPECT_EQ(list.code, 0);
    for (const char* line : {"Day int 3", "musicValue float 0.5", "sceneName string Home"})
        EXPECT_TRUE(HasLine(list.out, line)) << line << " in\n" << list.out;
    EXPECT_EQ(Storygame("prefs" + prefs + " delete Day").code, 0);
    // Asking for a key that was deleted is a failed lookup and gives 1, not the 2 of a badly
    // written command.
    EXPECT_EQ(Storygame("prefs" + prefs + " get Day").code, 1);
}

TEST_F(ProgramTest, SchemaIsJsonWithTheObjectShape) {
    Outcome r = Storygame("schema");
    ASSERT_EQ(r.code, 0);
    // The text holds stderr as well, so the parse also fails if the command prints a warning
    // beside the schema.
    nlohmann::json s = nlohmann::json::parse(r.out);
    EXPECT_TRUE(s["$defs"].contains("Object"));
    EXPECT_TRUE(s["$defs"].contains("Transform"));
    EXPECT_TRUE(s["$defs"]["Object"]["properties"].contains("components"));
}

TEST_F(ProgramTest, LintReportsProblemsWithoutRunning) {
    std::filesystem::create_directories(dir / "scenes");
    Write("build.json", R"({ "scenes": [ { "name": "A", "file": "scenes/a.jsonc" } ] })");
    // The component name has two letters swapped, close enough to a real one for lint to suggest
    // it.
    Write("scenes/a.jsonc",
          R"({ "objects": [ { "name": "X", "components": [ { "component": "Transfrom" } ] } ] })");
    Outcome r = Storygame("lint --content " + dir.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("unknown component type 'Transfrom' (did you mean 'Transform'?)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("1 problem found"), std::string::npos) << r.out;
    // Replaces the same scene with one free of the misspelt component, so the change from 1 to 0
    // comes from that component alone.
    Write("scenes/a.jsonc", R"({ "objects": [ { "name": "X" } ] })");
    EXPECT_EQ(Storygame("lint --content " + dir.string()).code, 0);
}

TEST_F(ProgramTest, PlayEndsWithOneSummaryLineAndStrictFailsOnLoggedErrors) {
    std::string clean =
        Write("clean.jsonc", R"({ "name": "Clean", "objects": [ { "name": "A" } ] })");
    std::string broken = Write("broken.jsonc", R"({ "name": "Broken", "objects": [
        { "name": "Oops", "components": [ { "component": "NoSuchThing" } ] } ] })");
    // Three frames at 60 a second make the 0.050 s in the summaries below.
    std::string prefs = " --prefs " + P("p.json") + " --frames 3";
    Outcome r = StorygameStderr("play --scene-file " + clean + prefs);
    EXPECT_EQ(r.code, 0);
    // The whole of stderr is compared, so a run without problems must write its summary there and
    // nothing more.
    EXPECT_EQ(r.out,
              "storygame play: ended in scene 'Clean' at frame 3, game time 0.050 s; 0 errors, 0 "
              "warnings; "
              "store saved to " +
                  P("p.json") + "\n");
    EXPECT_EQ(Storygame("play --strict --scene-file " + clean + prefs).code, 0);

    r = StorygameStderr("play --quiet --scene-file " + broken + prefs);
    // Without --strict a logged error is counted in the summary but leaves the exit code at 0; the
    // last command of this test runs the same scene with --strict and expects 1.
    EXPECT_EQ(r.code, 0) << r.out;
    ASSERT_FALSE(Lines(r.out).empty());
    // Only the last line is compared, as the logged error may leave lines of its own before the
    // summary.
    EXPECT_EQ(Lines(r.out).back(),
              "storygame play: ended in scene 'Broken' at frame 3, game time 0.050 s; "
              "1 error, 0 warnings; store saved to " +
                  P("p.json"));
    EXPECT_EQ(Storygame("play --strict --scene-file " + broken + prefs).code, 1);
}

TEST_F(ProgramTest, StrictPlayChecksTheFirstScenesReferencesBeforeItRuns) {
    // Loads cleanly, but the teleporter names a scene that is not there.
    std::string dangling = Write("dangling.jsonc", R"({ "name": "Dangling", "objects": [
        { "name": "Door", "components": [ { "component": "Teleporter", "teleportToMap": "Hom" } ] } ] })");
    std::string prefs = " --prefs " + P("p.json") + " --frames 3";
    // The same scene and store are played with and without --strict, so the difference in exit
    // code comes from the check on references alone.
    EXPECT_EQ(Storygame("play --scene-file " + dangling + prefs).code, 0);
    Outcome r = Storygame("play --strict --scene-file " + dangling + prefs);
    EXPECT_EQ(r.code, 1);
    // The teleporter stands on the second line of the scene text, so moving it in the text above
    // changes the position expected here.
    EXPECT_NE(r.out.find("error: " + P("dangling.jsonc") + ":2:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("field 'teleportToMap': scene 'Hom' is not in"), std::string::npos)
        << r.out;
}

TEST_F(ProgramTest, AFolderWhereTheStoreShouldBeIsAnErrorAndStaysAsItIs) {
    // The inner folder makes the store's path a folder with content, so a command that deleted,
    // emptied or renamed it would be caught by the checks at the end.
    std::filesystem::create_directories(dir / "p.json" / "inside");
    std::string prefs = " --prefs " + P("p.json");
    // Reading and writing commands must all refuse, each naming the folder as the reason.
    for (const char* cmd : {" list", " get Day", " set Day int 3", " delete Day"}) {
        Outcome r = Storygame("prefs" + prefs + cmd);
        EXPECT_EQ(r.code, 1) << cmd;
        EXPECT_NE(r.out.find("Preference file " + P("p.json") + " is a folder, not a file"),
                  std::string::npos)
            << cmd << ": " << r.out;
    }
    std::string scene = Write("s.jsonc", R"({ "objects": [] })");
    Outcome play = StorygameStderr("play --scene-file " + scene + prefs + " --frames 1");
    // The game can run without a readable store, but a store that cannot be saved at the end still
    // makes the run fail.
    EXPECT_EQ(play.code, 1);
    EXPECT_NE(play.out.find("store not saved to " + P("p.json") + " (it is a folder, not a file)"),
              std::string::npos)
        << play.out;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "p.json" / "inside"));
    EXPECT_FALSE(std::filesystem::exists(dir / "p.json.damaged"));
}

TEST_F(ProgramTest, PrefsRefusesAnEmptyKeyWarnsOfDamageAndNamesWhyASaveFailed) {
    std::string prefs = " --prefs " + P("p.json");
    // The shell turns the two quotes into an empty argument, so the program really receives a key
    // of no characters.
    for (const char* cmd : {" get ''", " set '' int 1", " delete ''"}) {
        Outcome r = Storygame("prefs" + prefs + cmd);
        EXPECT_EQ(r.code, 2) << cmd;
        EXPECT_NE(r.out.find("the key must not be empty"), std::string::npos)
            << cmd << ": " << r.out;
    }
    // The refused set command must not have created a store.
    EXPECT_FALSE(std::filesystem::exists(dir / "p.json"));

    // The JSON breaks off in the middle. Listing still succeeds with 0, because the damage is only
    // a warning once the file has been moved aside.
    Write("p.json", "{ \"int\": { \"Day\": ");
    Outcome damaged = StorygameStderr("prefs" + prefs + " list");
    EXPECT_EQ(damaged.code, 0);
    EXPECT_NE(damaged.out.find("storygame prefs: warning: Preference file " + P("p.json") +
                               " was damaged ("),
              std::string::npos)
        << damaged.out;
    EXPECT_NE(damaged.out.find("kept it as " + P("p.json.damaged")), std::string::npos)
        << damaged.out;

    // A plain file where the store's folder should be: the system says why.
    Write("blocker", "not a folder");
    // The store's folder would have to be the plain file written above, so creating it fails, and
    // the system's own reason must reach the message.
    Outcome failed = StorygameStderr("prefs --prefs " + P("blocker") + "/p.json set Day int 3");
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(
        failed.out.find("Could not save preferences to " + P("blocker") +
                        "/p.json: cannot create folder " + P("blocker") + ": Not a directory"),
        std::string::npos)
        << failed.out;
}

TEST_F(ProgramTest, PrefsListShowsDeclaredKeysAndSetKeepsTheirTypes) {
    std::string prefs = " --prefs " + P("p.json");
    ASSERT_EQ(Storygame("prefs" + prefs + " set Day int 3").code, 0);
    ASSERT_EQ(Storygame("prefs" + prefs + " set Mood int 1").code, 0);  // no module declares it

    struct Refusal {
        const char* cmd;
        const char* message;
    };
    // The first two are refused because a module declares the key with another type. Mood has no
    // declaration, so there it is the type of the value already stored that counts.
    const Refusal refusals[] = {
        {" set Day string three", "\"Day\" is declared as int by state"},
        {" set musicValue int 1", "\"musicValue\" is declared as float by state"},
        {" set Mood string happy",
         "\"Mood\" holds an int; use --force to replace it with a string"},
    };
    for (const Refusal& r : refusals) {
        Outcome out = Storygame("prefs" + prefs + r.cmd);
        EXPECT_EQ(out.code, 2) << r.cmd;
        EXPECT_NE(out.out.find(r.message), std::string::npos) << r.cmd << ": " << out.out;
    }
    EXPECT_EQ(Storygame("prefs" + prefs + " get Day").out, "3\n");  // nothing was changed
    ASSERT_EQ(Storygame("prefs" + prefs + " set Mood string happy --force").code, 0);
    // Force also overrides a declared type, but the list must go on naming the declaration the
    // value disagrees with.
    ASSERT_EQ(Storygame("prefs" + prefs + " set Saved string yes --force").code, 0);

    Outcome list = StorygameStdout("prefs" + prefs + " list");
    EXPECT_EQ(list.code, 0);
    // Covers the notes a line can carry: none for a stored value of the declared type, and a
    // remark for an undeclared key, a wrong type or a default that is not stored.
    for (const char* line : {"Day int 3", "Mood string happy (not declared by any module)",
                             "Saved string yes (declared as int by state)",
                             "musicValue float 1 (default)", "sceneName string  (default)"})
        EXPECT_TRUE(HasLine(list.out, line)) << line << " in\n" << list.out;
    // One line per key, by key.
    std::vector<std::string> lines = Lines(list.out);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << list.out;
    // In sorted output, lines for one key stand next to each other, so comparing neighbours up to
    // the first space is enough to find a key listed twice.
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end(),
                                 [](const std::string& a, const std::string& b) {
                                     return a.substr(0, a.find(' ')) == b.substr(0, b.find(' '));
                                 }),
              lines.end());
}

TEST_F(ProgramTest, LintReportsATemplateProblemOnceWithItsScenesAndWarnsOnUndeclaredKeys) {
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    Write("build.json", R"({ "scenes": [ { "name": "A", "file": "scenes/a.jsonc" },
                                          { "name": "B", "file": "scenes/b.jsonc" },
                                          { "name": "C", "file": "scenes/c.jsonc" } ] })");
    // The line break is written out to put the misspelt name on the second line, where its opening
    // quote is the 34th character. That gives the 2:34 expected below.
    Write("templates/lamp.jsonc",
          "{ \"templates\": { \"lamp\": { \"name\": \"Lamp\",\n"
          "  \"components\": [ { \"component\": \"Ligth\" } ] } } }");
    // A leads to B and C, so that every scene of the build is reachable.
    Write("scenes/a.jsonc",
          R"({ "objects": [ { "template": "lamp" }, { "name": "Ways", "components": [
        { "component": "Teleporter", "teleportToMap": "B" },
        { "component": "Teleporter", "teleportToMap": "C" } ] } ] })");
    // Uses the template for a nested object, where scene A uses it at the top level; both uses
    // must lead to the same single report.
    Write("scenes/b.jsonc",
          R"({ "objects": [ { "name": "Hall", "children": [ { "template": "lamp" } ] } ] })");
    // The indentation inside this raw string counts: with its eight spaces, the value 'Dya' starts
    // at column 46 of the second line. Reindenting it would break the expected 2:46.
    Write("scenes/c.jsonc", R"({ "objects": [ { "name": "Keeper", "components": [
        { "component": "SetDayOne", "prefs": "Dya" }, { "component": "SetDayOne", "prefs": "Day" } ] } ] })");
    Outcome r = StorygameStdout("lint --content " + dir.string());
    EXPECT_EQ(r.code, 1);
    std::vector<std::string> lines = Lines(r.out);
    // Exactly one error, one warning and the summary. A report per use of the template would make
    // it four lines.
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0],
              "error: " + P("templates/lamp.jsonc") +
                  ":2:34: object 'Lamp': unknown component type 'Ligth' (did you mean 'Light'?) "
                  "(in scenes A, B)");
    EXPECT_EQ(lines[1],
              "warning: " + P("scenes/c.jsonc") +
                  ":2:46: component SetDayOne, field 'prefs': no module declares the key 'Dya' "
                  "(did you mean 'Day'?)");
    EXPECT_EQ(lines[2], "1 problem found, 1 warning");
    // The reports belong on stdout, so stderr must stay empty even when lint finds problems.
    EXPECT_EQ(StorygameStderr("lint --content " + dir.string()).out, "");
}

TEST_F(ProgramTest, ThePlayScriptTwiceInARowGivesTheSameTranscriptOnAFreshStore) {
    // A home of its own: the run must not write the player's store.
    std::filesystem::create_directories(dir / "home");
    // Set for this one command: the script is told which program to run, and TMPDIR puts the
    // stores it makes inside the test's folder, where they are removed with it.
    std::string env = "HOME=" + P("home") + " XDG_DATA_HOME= SG_STORYGAME=" + SG_STORYGAME_EXE +
                      " TMPDIR=" + dir.string() + " " + SG_SOURCE_DIR + "/play";
    // Stderr goes to a file of its own because it names the store, which differs from run to run
    // and would spoil the comparison of the transcripts.
    Outcome first = RunShell(env + " 2>" + P("err1"));
    Outcome second = RunShell(env + " 2>" + P("err2"));
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_EQ(second.code, 0) << second.out;
    // Without a minimum length, two empty transcripts would count as equal and pass.
    EXPECT_GT(Lines(first.out).size(), 20u);
    EXPECT_NE(first.out.find("scene: Home"), std::string::npos) << first.out;
    EXPECT_EQ(first.out, second.out);
    EXPECT_FALSE(std::filesystem::exists(dir / "home" / ".local"));
    // Each run said where its own fresh store went.
    std::string err1, err2;
    // Only the first line is read, so the summary must be the first thing the run writes to
    // stderr.
    std::getline(std::ifstream(P("err1")), err1);
    std::getline(std::ifstream(P("err2")), err2);
    // "...; 0 errors, 0 warnings; store saved to DIR/storygame-play.XXXXXX/prefs.json"
    for (const std::string& err : {err1, err2}) {
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the line begins with the text.
        EXPECT_EQ(err.rfind("storygame play: ended in scene '", 0), 0u) << err;
        const std::string saved = "; 0 errors, 0 warnings; store saved to ";
        size_t at = err.find(saved);
        ASSERT_NE(at, std::string::npos) << err;
        std::filesystem::path store = err.substr(at + saved.size());
        EXPECT_EQ(store.filename(), "prefs.json") << err;
        // The store lies in a new folder directly under the test's own, which shows that the
        // script followed TMPDIR.
        EXPECT_EQ(store.parent_path().parent_path(), dir) << err;
        EXPECT_EQ(store.parent_path().filename().string().rfind("storygame-play.", 0), 0u) << err;
        EXPECT_TRUE(std::filesystem::is_regular_file(store)) << err;
    }
    EXPECT_NE(err1, err2);
}

}  // namespace
}  // namespace sg

namespace sg {
namespace {

TEST_F(ProgramTest, SchemaGivesFieldsTheirDefaultsAndTheSceneItsRenderBlock) {
    Outcome r = StorygameStdout("schema");
    ASSERT_EQ(r.code, 0);
    nlohmann::json s = nlohmann::json::parse(r.out);
    // Read from default-constructed objects, not from the documentation strings.
    EXPECT_EQ(s["$defs"]["Camera"]["properties"]["farClipPlane"]["default"], 1000);
    EXPECT_EQ(s["$defs"]["SetActiveDay"]["properties"]["hari"]["default"], 1);
    EXPECT_EQ(s["$defs"]["SetActiveDay"]["properties"]["prefs"]["default"], "Day");
    // This field takes a reference to an object, as the dump test further down sets it, and the
    // schema must give it no default.
    EXPECT_FALSE(s["$defs"]["SetActiveDay"]["properties"]["hariini"].contains("default"));
    EXPECT_EQ(s["properties"]["render"]["$ref"], "#/$defs/SceneRenderSettings");
    EXPECT_EQ(s["$defs"]["SceneRenderSettings"]["properties"]["fogEndDistance"]["default"], 300);
}

TEST_F(ProgramTest, OddsPrintsTheDrawTablesAndRefusesAShareOutsideZeroToOne) {
    Outcome text = StorygameStdout("odds");
    ASSERT_EQ(text.code, 0);
    // The range 81 to 99 holds 19 values, hence 19 of 100 and 19 %. The spaces of the table count
    // too, as the whole line is compared.
    EXPECT_TRUE(HasLine(text.out, "  Exp        81-99   19/100   19 %")) << text.out;
    Outcome json = StorygameStdout("odds --json --watched-share 0.5");
    ASSERT_EQ(json.code, 0);
    EXPECT_TRUE(nlohmann::json::parse(json.out).contains("machines"));
    EXPECT_EQ(Storygame("odds --watched-share 2").code, 2);
}

// A newline in content must not forge a transcript line; an escape must not reach the terminal.
TEST_F(ProgramTest, TheTranscriptEscapesControlCharacters) {
    // In the raw string the two escapes reach the file as written, and the JSON parser turns them
    // into a real newline and a real escape character. The text thus imitates a transcript line
    // that announces a scene.
    std::string scene = Write("sign.jsonc", R"({ "objects": [ { "name": "Sign", "components": [
        { "component": "Canvas" },
        { "component": "Text", "text": "Welcome\n[    1.000] scene: City\u001b[31m" } ] } ] })");
    Outcome r =
        StorygameStdout("play --scene-file " + scene + " --frames 2 --prefs " + P("p.json"));
    ASSERT_EQ(r.code, 0) << r.out;
    // One line for the scene and one for the text. An unescaped newline would make a third.
    EXPECT_EQ(Lines(r.out).size(), 2u) << r.out;
    // The doubled backslashes here stand for single ones in the output, so the transcript must
    // show a visible backslash and letter instead of the control character.
    EXPECT_NE(r.out.find("text: Sign: Welcome\\n[    1.000] scene: City\\x1b[31m"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
}

// Every scene, template and asset of the game itself, with every key property declared.
TEST_F(ProgramTest, TheBuiltInContentLintsClean) {
    Outcome r = Storygame(std::string("lint --content ") + SG_SOURCE_DIR + "/game");
    EXPECT_EQ(r.code, 0) << r.out;
    // The whole line must match, so a summary that goes on with a count of warnings does not pass
    // either.
    EXPECT_TRUE(HasLine(r.out, "0 problems found")) << r.out;
}

}  // namespace
}  // namespace sg

namespace sg {
namespace {

// The store loads once the transcript listens: a damaged store is reported where a player looks,
// at launch, and the game starts from an empty store.
TEST_F(ProgramTest, ADamagedStoreIsReportedInThePlayTranscript) {
    // The store breaks off after a key, and no backup copy lies beside it, so there is nothing to
    // go on from.
    Write("p.json", "{ \"int\": { \"Day\": ");
    std::string scene = Write("s.jsonc", R"({ "name": "S", "objects": [] })");
    Outcome r = StorygameStdout("play --scene-file " + scene + " --prefs " + P("p.json") +
                                " --frames 2 --dump-state " + P("dump.json"));
    ASSERT_EQ(r.code, 0) << r.out;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 2u) << r.out;
    // Compares only the start of the line and leaves the parser's reason in the brackets open. The
    // warning must come before the scene line, though both carry time 0.
    EXPECT_EQ(lines[0].rfind(
                  "[     0.000] warning: Preference file " + P("p.json") + " was damaged (", 0),
              0u)
        << r.out;
    EXPECT_NE(lines[0].find("kept it as " + P("p.json.damaged")), std::string::npos) << r.out;
    EXPECT_EQ(lines[1], "[     0.000] scene: S");
    EXPECT_TRUE(std::filesystem::exists(dir / "p.json.damaged"));
    nlohmann::json d = nlohmann::json::parse(std::ifstream(P("dump.json")));
    // The half-written Day must not have been picked out of the damaged text.
    EXPECT_TRUE(d["prefs"]["int"].empty()) << d["prefs"];
}

TEST_F(ProgramTest, AWaitThatTimesOutEndsThePlayWithOneNamingTheScriptLine) {
    std::string scene =
        Write("s.jsonc", R"({ "name": "S", "objects": [ { "name": "Door", "active": false } ] })");
    // Door starts inactive and nothing activates it, so the wait on the second line must run out.
    // The third line is there to show that nothing after a failed wait is carried out.
    std::string script = Write("w.script",
                               "at 0.1 pref-int Day 3\n"
                               "until active Door within 0.5\n"
                               "after 0 pref-int Day 4\n"
                               "at 5 quit\n");
    Outcome err = StorygameStderr("play --scene-file " + scene + " --prefs " + P("p.json") +
                                  " --script " + script);
    EXPECT_EQ(err.code, 1);
    std::vector<std::string> lines = Lines(err.out);
    ASSERT_EQ(lines.size(), 2u) << err.out;
    EXPECT_EQ(lines[0], "storygame play: " + script +
                            ":2: until active Door within 0.5: not met within 0.5 s");
    // Stopped there: the store holds what the script had done, and was saved.
    EXPECT_EQ(lines[1].rfind("storygame play: ended in scene 'S' at frame 36, game time 0.600 s; "
                             "1 error, 0 warnings; store saved to ",
                             0),
              0u)
        << lines[1];
    // The value is 3 and not 4, so the command after the wait did not run, while the one before it
    // was saved.
    EXPECT_EQ(Storygame("prefs --prefs " + P("p.json") + " get Day").out, "3\n");
    // The transcript shows it as an error line where the run stopped.
    Outcome out = StorygameStdout("play --scene-file " + scene + " --prefs " + P("q.json") +
                                  " --script " + script);
    EXPECT_EQ(Lines(out.out).back(),
              "[     0.600] error: script line 2: until active Door within 0.5: not met within "
              "0.5 s");
}

TEST_F(ProgramTest, TraceTakesOnlyItsChannels) {
    std::string scene = Write("s.jsonc", R"({ "objects": [] })");
    std::string prefs = " --prefs " + P("p.json") + " --frames 1 --scene-file " + scene;
    // Channels can be joined by commas or given by repeating the option, and both forms work
    // together.
    EXPECT_EQ(Storygame("play --trace events,input --trace render" + prefs).code, 0);
    Outcome bad = StorygameStderr("play --trace events,sound" + prefs);
    EXPECT_EQ(bad.code, 2);
    // One unknown channel spoils the whole option, even beside a known one. The message is all of
    // stderr, so the run ended before it could print a summary.
    EXPECT_EQ(bad.out, "storygame play: --trace takes events, input or render, not 'sound'\n");
}

}  // namespace
}  // namespace sg

namespace sg {
namespace {

TEST_F(ProgramTest, DumpFieldsAddsTheFieldsAndLeavesTheRestOfTheDumpAsItWas) {
    std::string scene = Write("s.jsonc", R"({ "name": "S", "objects": [
        { "id": "lamp", "name": "Lamp", "components": [ { "component": "Light", "intensity": 2 } ] },
        { "name": "Switch", "components": [
            { "component": "SetActiveDay", "hari": 3, "hariini": { "ref": "lamp" } } ] } ] })");
    std::string run = "play --scene-file " + scene + " --prefs " + P("p.json") + " --frames 2";
    ASSERT_EQ(Storygame(run + " --dump-state " + P("plain.json")).code, 0);
    ASSERT_EQ(Storygame(run + " --dump-fields --dump-state " + P("fields.json")).code, 0);
    nlohmann::json plain = nlohmann::json::parse(std::ifstream(P("plain.json")));
    nlohmann::json fields = nlohmann::json::parse(std::ifstream(P("fields.json")));
    // Points into the parsed array. Erasing a member of an object there does not move the object,
    // so the pointer stays valid after the loop.
    nlohmann::json* lamp = nullptr;
    for (auto& o : fields["objects"]) {
        ASSERT_TRUE(o.contains("fields")) << o["path"];
        // There must be one entry for each component, so that the two lists can be read side by
        // side.
        EXPECT_EQ(o["fields"].size(), o["components"].size()) << o["path"];
        if (o["path"] == "Lamp") lamp = &o;
        // Taken out so that what remains can be compared with the plain dump as a whole.
        o.erase("fields");
    }
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(fields, plain);  // nothing else differs
    for (const auto& o : plain["objects"]) EXPECT_FALSE(o.contains("fields"));
}

TEST_F(ProgramTest, DumpAtWritesNumberedSnapshotsInTimeOrder) {
    std::string scene = Write("s.jsonc", R"({ "name": "S", "objects": [] })");
    std::string run = "play --scene-file " + scene + " --prefs " + P("p.json") + " --frames 60";
    // The times are given out of order on purpose, and the last lies beyond the end: 60 frames are
    // only 1 s of game time.
    Outcome r = StorygameStderr(run + " --dump-at 0.5 --dump-at 0.25 --dump-at 5 --dump-state " +
                                P("state.json"));
    EXPECT_EQ(r.code, 0) << r.out;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0], "storygame play: no snapshot at 5 s: the run ended at 1.000 s");
    // Numbers follow time and not the order of the options: 0.25 s is frame 15 and becomes the
    // first file, 0.5 s is frame 30 and becomes the second.
    const std::pair<const char*, int> snapshots[] = {{"state.1.json", 15}, {"state.2.json", 30}};
    for (const auto& [file, frame] : snapshots) {
        // With exceptions turned off, an absent or broken file gives a value that is not an
        // object, so the assertion below can name the file.
        nlohmann::json d = nlohmann::json::parse(std::ifstream(P(file)), nullptr, false);
        ASSERT_TRUE(d.is_object()) << file;
        EXPECT_EQ(d["frame"], frame) << file;
        EXPECT_EQ(d["scene"], "S") << file;
    }
    // The dump at the end is still written under the plain name, beside the snapshots.
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(P("state.json")))["frame"], 60);
    EXPECT_FALSE(std::filesystem::exists(dir / "state.3.json"));
    // Snapshots need a file to be numbered beside.
    EXPECT_EQ(Storygame(run + " --dump-at 1 --dump-state -").code, 2);
    // Refused as wrong usage: without --dump-state there is no name to number.
    EXPECT_EQ(Storygame(run + " --dump-at 1").code, 2);
    EXPECT_EQ(Storygame(run + " --dump-at -1 --dump-state " + P("x.json")).code, 2);
}

}  // namespace
}  // namespace sg
