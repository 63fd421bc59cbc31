// A preference file that is not a plain file, or that repeats itself, as the program's user meets
// it: the commands return (a FIFO once blocked them forever; `timeout` turns a hang into a
// failure), say what happened on stderr and in the play transcript, and carry on from the last
// good copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace sg {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out;
};

// `redirect` picks the streams kept, e.g. "2>&1 >/dev/null" for stderr alone.
Outcome Storygame(const std::string& args, const std::string& redirect) {
    Outcome r;
    const std::string cmd =
        "timeout 60 " + std::string(SG_STORYGAME_EXE) + " " + args + " " + redirect;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

const char* const kGood = R"({ "int": {"Day": 4}, "float": {}, "string": {"sceneName": "City"} })";

class PrefsStoreProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("sg-store-program-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        Write("p.json.bak", kGood);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
    std::string P(const std::string& name) const { return (dir / name).string(); }
    std::string Damaged(const std::string& problem) const {
        return "Preference file " + P("p.json") + " was damaged (" + problem + "); kept it as " +
               P("p.json.damaged") + "; starting from the last good copy " + P("p.json.bak");
    }
    fs::path dir;
};

TEST_F(PrefsStoreProgramTest, PrefsCommandsWarnOnStderrAndGoOnFromTheLastGoodCopy) {
    const std::string prefs = " --prefs " + P("p.json");
    ASSERT_EQ(::mkfifo(P("p.json").c_str(), 0600), 0);
    Outcome err = Storygame("prefs" + prefs + " list", "2>&1 >/dev/null");
    EXPECT_EQ(err.code, 0);
    EXPECT_EQ(err.out,
              "storygame prefs: warning: " + Damaged("it is a FIFO, not a regular file") + "\n");

    fs::remove(P("p.json.damaged"));
    fs::create_symlink("/dev/zero", P("p.json"));
    Outcome out = Storygame("prefs" + prefs + " get Day", "2>/dev/null");
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(out.out, "4\n");  // from the last good copy
    EXPECT_TRUE(fs::is_symlink(P("p.json.damaged")));

    // A repeated section is read with a warning; the value set is saved.
    Write("p.json", R"({ "int": {"Day": 4}, "int": {"Day": 6} })");
    err = Storygame("prefs" + prefs + " set Money int 3", "2>&1 >/dev/null");
    EXPECT_EQ(err.code, 0);
    EXPECT_EQ(err.out, "storygame prefs: warning: Preference file " + P("p.json") +
                           " repeats itself (the \"int\" section is there twice; \"Day\" is in "
                           "the \"int\" section twice); kept every key, with the later value "
                           "where a key repeats\n");
    EXPECT_EQ(Storygame("prefs" + prefs + " get Day", "2>&1").out, "6\n");
}

TEST_F(PrefsStoreProgramTest, PlayShowsTheWarningInTheTranscript) {
    ASSERT_EQ(::mkfifo(P("p.json").c_str(), 0600), 0);
    Write("s.jsonc", R"({ "objects": [] })");
    Outcome r =
        Storygame("play --scene-file " + P("s.jsonc") + " --prefs " + P("p.json") + " --frames 1",
                  "2>/dev/null");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("] warning: " + Damaged("it is a FIFO, not a regular file") + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(P("p.json"))));  // saved at the end
}

}  // namespace
}  // namespace sg
