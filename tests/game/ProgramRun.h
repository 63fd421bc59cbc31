#pragma once
// Plays the storygame program as a player would and reads back what it wrote: the transcript
// ("[  1.234] kind: text" lines) and the state dumped at the end.
//
//   class ParkTest : public test::ProgramTest {};
//   TEST_F(ParkTest, ...) {
//       test::ProgramRun run = Play({"--from", "Park", "--prefs", (Dir() / "p.json").string()});
//       ASSERT_EQ(run.exitCode, 0);
//       ExpectNoProblems(run);
//       EXPECT_GE(run.Find("scene", "Park"), 0);
//   }
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/WorldTest.h"

namespace sg::test {

struct TranscriptLine {
    double time = 0;
    std::string kind;
    std::string text;
};

struct ProgramRun {
    int exitCode = -1;
    std::vector<TranscriptLine> lines;
    nlohmann::json dump;  // discarded (not an object) when the program wrote none or a broken one

    // The texts of the lines of `kind`, in order.
    std::vector<std::string> Texts(const std::string& kind) const;
    // Index of the first line of `kind` with `text` at or after `from`; -1 when there is none,
    // and so when `from` is -1 itself (searching on from a line that was not found).
    int Find(const std::string& kind, const std::string& text, int from = 0) const;
    // The first line of `kind` with `text`; null when there is none.
    const TranscriptLine* First(const std::string& kind, const std::string& text) const;
    int Count(const std::string& kind, const std::string& text) const;

    // The dumped object at `path`; null when there is none.
    const nlohmann::json* TryObject(const std::string& path) const;
    // The dumped object at `path`; throws when there is none.
    const nlohmann::json& Object(const std::string& path) const;
    // Whether the object at `path` is active itself / in the hierarchy; a missing object fails
    // the test and reads as inactive.
    bool ActiveSelf(const std::string& path) const;
    bool ActiveInHierarchy(const std::string& path) const;
};

// The content folder the program plays.
std::filesystem::path Content();

// Runs `storygame play --content <Content()> <arguments...>` with its state dumped into `folder`
// and its output written there, each run to files of its own; every argument is passed as one
// word. Reads the transcript and the dump back.
ProgramRun PlayProgram(const std::filesystem::path& folder,
                       const std::vector<std::string>& arguments);

// A temporary folder for the runs of one test, and the program checked to be built.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;

    const std::filesystem::path& Dir() const { return folder_.path(); }
    // A preference file in Dir() that no run of this test has used yet (not created).
    std::filesystem::path FreshPrefs() const;
    ProgramRun Play(const std::vector<std::string>& arguments) const {
        return PlayProgram(Dir(), arguments);
    }
    // No error and no warning in the transcript.
    static void ExpectNoProblems(const ProgramRun& run);

private:
    TempFolder folder_;
    mutable int prefsFiles_ = 0;
};

}  // namespace sg::test
