/*
 * Runs the storygame program as a child process and turns what it leaves behind into something
 * tests can query. PlayProgram builds a shell command, waits for it to finish, then fills a
 * ProgramRun with the exit code, the transcript lines and the parsed state dump. The ProgramRun
 * methods search those lines and the dump's objects, and ProgramTest adds the checks and
 * preference paths that tests share.
 */
#include "game/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <stdexcept>

namespace sg::test {

namespace fs = std::filesystem;

namespace {

// One shell word, whatever `text` holds.
std::string ShellWord(const std::string& text) {
    // A single quote can't be escaped inside single quotes, so each one closes the word, adds an
    // escaped quote and reopens it: a'b becomes 'a'\''b'.
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool ActiveFlag(const ProgramRun& run, const std::string& path, const char* flag) {
    const nlohmann::json* o = run.TryObject(path);
    if (!o) {
        // Recording a failure here keeps a mistyped path from passing a test that expects the flag
        // to be false.
        ADD_FAILURE() << "no object " << path;
        return false;
    }
    return o->at(flag).get<bool>();
}

}  // namespace

std::vector<std::string> ProgramRun::Texts(const std::string& kind) const {
    std::vector<std::string> out;
    for (const TranscriptLine& l : lines)
        if (l.kind == kind) out.push_back(l.text);
    return out;
}

int ProgramRun::Find(const std::string& kind, const std::string& text, int from) const {
    // A failed search can be passed straight in as the next start, so a chain of ordered searches
    // stays at -1. The search includes `from` itself; pass index + 1 to skip a match.
    if (from < 0) return -1;
    for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i)
        if (lines[i].kind == kind && lines[i].text == text) return static_cast<int>(i);
    return -1;
}

const TranscriptLine* ProgramRun::First(const std::string& kind, const std::string& text) const {
    int at = Find(kind, text);
    // Points into `lines`, so it is valid only while the run lives and its lines are unchanged.
    return at < 0 ? nullptr : &lines[static_cast<size_t>(at)];
}

int ProgramRun::Count(const std::string& kind, const std::string& text) const {
    int n = 0;
    for (const TranscriptLine& l : lines) n += l.kind == kind && l.text == text;
    return n;
}

const nlohmann::json* ProgramRun::TryObject(const std::string& path) const {
    // Also covers a dump that was never written or did not parse, as neither is an object.
    if (!dump.is_object() || !dump.contains("objects")) return nullptr;
    for (const nlohmann::json& o : dump["objects"])
        if (o.is_object() && o.value("path", "") == path) return &o;
    return nullptr;
}

const nlohmann::json& ProgramRun::Object(const std::string& path) const {
    const nlohmann::json* o = TryObject(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

bool ProgramRun::ActiveSelf(const std::string& path) const {
    return ActiveFlag(*this, path, "activeSelf");
}
bool ProgramRun::ActiveInHierarchy(const std::string& path) const {
    return ActiveFlag(*this, path, "activeInHierarchy");
}

fs::path Content() { return fs::path(SG_SOURCE_DIR) / "game"; }

ProgramRun PlayProgram(const fs::path& folder, const std::vector<std::string>& arguments) {
    // Numbers the output files, so several runs in one folder don't overwrite each other.
    static int runs = 0;
    std::string tag = std::to_string(++runs);
    fs::path out = folder / ("transcript" + tag + ".txt");
    fs::path dump = folder / ("dump" + tag + ".json");
    std::string command =
        ShellWord(SG_STORYGAME_EXE) + " play --content " + ShellWord(Content().string());
    for (const std::string& a : arguments) command += " " + ShellWord(a);
    command +=
        " --dump-state " + ShellWord(dump.string()) + " > " + ShellWord(out.string()) + " 2>&1";

    ProgramRun run;
    int status = std::system(command.c_str());
    run.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    // "[  1.50] scene: Home" gives time 1.5, kind "scene" and text "Home"; lines of another shape
    // are dropped.
    static const std::regex pattern(R"(^\[\s*([0-9.]+)\] ([a-z]+): (.*)$)");
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_match(text, m, pattern)) run.lines.push_back({std::stod(m[1]), m[2], m[3]});
    }
    std::ifstream dumpIn(dump);
    // With exceptions off, malformed JSON yields a discarded value instead of throwing.
    if (dumpIn) run.dump = nlohmann::json::parse(dumpIn, nullptr, false);
    return run;
}

void ProgramTest::SetUp() {
    ASSERT_TRUE(fs::exists(SG_STORYGAME_EXE))
        << "the storygame program is not built: " << SG_STORYGAME_EXE;
}

fs::path ProgramTest::FreshPrefs() const {
    // Only names a new path; no file is created here.
    return Dir() / ("prefs" + std::to_string(++prefsFiles_) + ".json");
}

void ProgramTest::ExpectNoProblems(const ProgramRun& run) {
    // The streamed front() is evaluated only when the expectation fails, so it never runs on an
    // empty list.
    EXPECT_TRUE(run.Texts("error").empty()) << "first error: " << run.Texts("error").front();
    EXPECT_TRUE(run.Texts("warning").empty()) << "first warning: " << run.Texts("warning").front();
}

}  // namespace sg::test
