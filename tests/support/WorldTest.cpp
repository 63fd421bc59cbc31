/*
 * Implements the fixture the world tests share: a temporary folder, stepping of the world's clock,
 * scene content written to disk, and searches of the captured log. SetScenes must come before
 * Open, because it writes and loads the build list in which Open looks up a name; LoadScene does
 * both for a single scene.
 */
#include "support/WorldTest.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "platform/register/RegisterPlatform.h"

namespace sg::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sg-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable buffer, and the path is stored
    // only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The registry is shared by the whole process while each test builds a new fixture, so
// registration repeats. The reset comes last so that it covers the modules just registered.
WorldTest::WorldTest(std::initializer_list<RegisterFn> modules) {
    Registry& r = Registry::Instance();
    RegisterPlatform(r);
    for (RegisterFn m : modules) m(r);
    r.ResetClassState();
}

void WorldTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.Step(dt);
}

void WorldTest::RunFor(float seconds, float dt) {
    // Adding a half before truncating rounds to the nearest frame: 0.6 / 0.02 gives 30 even if the
    // division lands slightly below.
    Frames(static_cast<int>(seconds / dt + 0.5f), dt);
}

GameObject& WorldTest::Make(const std::string& name, GameObject* parent) {
    return world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
}

GameObject& WorldTest::Object(const std::string& path) {
    GameObject* go = world.FindByPath(path, true);
    if (!go) throw std::runtime_error("no object '" + path + "'");
    return *go;
}

void WorldTest::SetScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::string build = R"({ "scenes": [)";
    for (size_t i = 0; i < scenes.size(); ++i) {
        const auto& [name, text] = scenes[i];
        WriteFile(folder.path() / "scenes" / (name + ".jsonc"), text);
        // Names go in unescaped and also form the file name: Menu becomes scenes/Menu.jsonc.
        build += (i ? ", " : " ") + std::string(R"({ "name": ")") + name +
                 R"(", "file": "scenes/)" + name + R"(.jsonc" })";
    }
    build += " ] }";
    WriteFile(folder.path() / "build.json", build);
    ASSERT_TRUE(world.scenes().LoadContent(folder.path()));
}

void WorldTest::Open(const std::string& name) { ASSERT_TRUE(world.scenes().OpenNow(name)); }

void WorldTest::LoadScene(const std::string& sceneText) {
    SetScenes({{"Test", sceneText}});
    Open("Test");
}

std::string WorldTest::ActiveScene() { return world.scenes().GetActiveScene().name; }

std::vector<std::string> WorldTest::ScenesOpened() { return world.transcript().Texts("scene"); }

bool WorldTest::Logged(LogLevel level, const std::string& text) const {
    for (const LogEntry& e : log.entries)
        if (e.level == level && e.text == text) return true;
    return false;
}

bool WorldTest::LoggedContaining(LogLevel level, const std::string& part) const {
    for (const LogEntry& e : log.entries)
        if (e.level == level && e.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace sg::test
