// `storygame shot` and `storygame view` as a user runs them: pictures written as PNG files, the
// window opened on SDL's offscreen video driver (no display needed) and closed by itself, and
// the errors a user can make.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/WorldTest.h"
#include "view/OffscreenView.h"

namespace sg::view {
namespace {

namespace fs = std::filesystem;

// Runs the built program through a shell and judges it from outside, by its exit code, its output
// and the files it leaves. Each test composes a command line, waits for the run to end and then
// looks at the result. Preferences and the pictures that get written go to a temporary folder held
// by the fixture. The tests are skipped when the view is not built in.
struct ProgramResult {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

ProgramResult Program(const std::string& arguments, const std::string& environment = "") {
    // The environment goes in front, so it may be an assignment or a whole env command. popen
    // passes on stdout only, hence the redirection of stderr.
    std::string command = environment + " " + SG_STORYGAME_EXE + " " + arguments + " 2>&1";
    ProgramResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    // Closed only after reading to the end, so the program can write all its output; pclose then
    // waits for it to exit.
    int status = pclose(pipe);
    // A run ended by a signal has no exit code and gives -1, which cannot be taken for the
    // program's own 0, 1 or 2.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Content() { return (fs::path(SG_SOURCE_DIR) / "game").string(); }

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    // The stream is false when the file is missing or shorter than 8 bytes. The letters PNG follow
    // the signature's first byte.
    return in && std::string(head + 1, 3) == "PNG";
}

class ViewProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef SG_VIEW_ENABLED
        GTEST_SKIP() << "the view was built without SDL2, OpenGL/EGL and Dear ImGui: "
                     << kViewInstallHint;
#endif
    }
    std::string Common() const {
        return "--content " + Content() + " --prefs " + (folder.path() / "prefs.json").string();
    }
    test::TempFolder folder;
};

TEST_F(ViewProgramTest, ShotWritesAPictureForEachTimeInOrder) {
    std::string prefix = (folder.path() / "home").string();
    ProgramResult r = Program("shot --from Home " + Common() +
                              " --quiet --width 320 --height 180 --at 2 "
                              "--at 0.5 --out " +
                              prefix);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(IsPng(prefix + "-0.5.png"));
    EXPECT_TRUE(IsPng(prefix + "-2.png"));
    // The times were given as 2 and then 0.5, but the pictures must be reported in order of time.
    EXPECT_LT(r.out.find("shot: " + prefix + "-0.5.png"), r.out.find("shot: " + prefix + "-2.png"));
    EXPECT_NE(r.out.find("2 pictures in scene 'Home'"), std::string::npos) << r.out;
}

TEST_F(ViewProgramTest, ShotRefusesWhatItCannotDo) {
    std::string common = Common() + " --quiet";
    // Exit code 2 stands for a command line that is refused, 1 for a run that fails later at its
    // work.
    EXPECT_EQ(Program("shot --from Home " + common + " --out x").exitCode, 2);  // no --at
    EXPECT_EQ(Program("shot --from Home " + common + " --at 1").exitCode, 2);   // no --out
    EXPECT_EQ(Program("shot --from Home " + common + " --at -1 --out x").exitCode, 2);
    EXPECT_EQ(Program("shot --from Home " + common + " --at 1 --out x --dt 0").exitCode, 2);
    // A folder that is not there: the picture cannot be written.
    ProgramResult r = Program("shot --from Home " + common + " --at 0.1 --out " +
                              (folder.path() / "missing" / "p").string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("cannot write"), std::string::npos) << r.out;
}

TEST_F(ViewProgramTest, TheWindowPlaysTheSameStepsAsPlayAndClosesByItself) {
    std::string window = (folder.path() / "window.png").string();
    ProgramResult view =
        Program("view --from Home --content " + Content() + " --prefs " +
                    (folder.path() / "view.json").string() +
                    " --seconds 2 --select MorningStory/Mum --save-window " + window,
                "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(view.exitCode, 0) << view.out;
    EXPECT_TRUE(IsPng(window));
    // Two seconds at 60 frames a second make 120 frames.
    EXPECT_NE(view.out.find("closed in scene 'Home' at frame 120"), std::string::npos) << view.out;
    // Its transcript is play's for the same two seconds.
    ProgramResult play = Program("play --from Home --content " + Content() + " --prefs " +
                                 (folder.path() / "play.json").string() + " --seconds 2");
    // Keeps only the lines that begin with '[', so messages that belong to one command alone do
    // not count. The added line break flushes a last line that has none.
    auto transcript = [](const std::string& out) {
        std::string lines, line;
        for (char c : out + "\n") {
            if (c != '\n') {
                line += c;
                continue;
            }
            if (!line.empty() && line[0] == '[') lines += line + "\n";
            line.clear();
        }
        return lines;
    };
    // Two empty transcripts would be equal too, so there must be something to compare.
    EXPECT_FALSE(transcript(play.out).empty());
    EXPECT_EQ(transcript(view.out), transcript(play.out));
}

TEST_F(ViewProgramTest, WithoutADisplayTheWindowSaysSoAndPointsToShot) {
    // Both display variables are removed and the x11 driver is forced, so the result is the same
    // on a machine that has a display.
    ProgramResult r = Program("view --from Home " + Common() + " --seconds 1",
                              "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("storygame view: no display"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace sg::view
