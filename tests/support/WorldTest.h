#pragma once
// What every test of a subsystem starts from: a world whose clock the test drives, the log
// captured, the class-wide state of behaviours cleared, and helpers to build scenes from text.
//
//   class ClockTest : public test::WorldTest {
//   protected:
//       ClockTest() : WorldTest({RegisterClock}) {}
//   };
//   TEST_F(ClockTest, TicksEverySecond) {
//       LoadScene(R"({ "objects": [ ... ] })");
//       RunFor(1.0f);
//       EXPECT_TRUE(Logged(LogLevel::Info, "..."));
//   }
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg::test {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes `text` to `file`, creating its folders.
void WriteFile(const std::filesystem::path& file, const std::string& text);
std::string ReadFile(const std::filesystem::path& file);

using RegisterFn = void (*)(Registry&);

class WorldTest : public ::testing::Test {
protected:
    // Registers the engine layer and `modules` (each subsystem's Register function), then
    // clears every module's class-wide state.
    explicit WorldTest(std::initializer_list<RegisterFn> modules = {});

    static constexpr float kDt = 1.0f / 60.0f;

    // ---- the clock ----
    void Frames(int n, float dt = kDt);
    // Steps frames of `dt` until `seconds` of unscaled time have passed (rounded to frames).
    void RunFor(float seconds, float dt = kDt);

    // ---- objects ----
    GameObject& Make(const std::string& name, GameObject* parent = nullptr);
    // The object at `path` ("Root/Child"), active or not; throws when there is none.
    GameObject& Object(const std::string& path);
    template <class T>
    T& Get(const std::string& path) {
        T* c = Object(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on '" + path + "'");
        return *c;
    }

    // ---- scenes ----
    // Writes the build list (in this order) and the scene files into a folder of the test's own,
    // then reads them. Scene texts are the scene-file format.
    void SetScenes(const std::vector<std::pair<std::string, std::string>>& scenes);
    void Open(const std::string& name);
    // A build of one scene named "Test" with `sceneText`, opened at once.
    void LoadScene(const std::string& sceneText);
    std::string ActiveScene();
    // Scene names in the order they were opened (the transcript's "scene" lines).
    std::vector<std::string> ScenesOpened();

    // ---- the log ----
    bool Logged(LogLevel level, const std::string& text) const;
    bool LoggedContaining(LogLevel level, const std::string& part) const;
    std::vector<std::string> Lines(LogLevel level) const { return log.Texts(level); }
    std::vector<std::string> Infos() const { return Lines(LogLevel::Info); }
    std::vector<std::string> Warnings() const { return Lines(LogLevel::Warning); }
    std::vector<std::string> Errors() const { return Lines(LogLevel::Error); }

    TempFolder folder;
    World world;
    ScopedLogCapture log;
};

}  // namespace sg::test
