#pragma once
// A world for the scene-flow tests: every type registered, a content folder of its own with the
// scenes a test names, and the clock driven in 0.02 s frames (50 per second).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/register/RegisterPlatform.h"
#include "state/RegisterState.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/packages/AdsService.h"

namespace sg::test {

inline void RegisterAll() {
    RegisterPlatform(Registry::Instance());
    RegisterState(Registry::Instance());
}

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sg-state-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// An empty scene: a scene that only needs to exist in the build.
inline std::string EmptyScene() { return R"({ "objects": [] })"; }

class StateTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    StateTest() {
        RegisterAll();
        Registry::Instance().ResetClassState();
    }

    // Writes the build list (in the given order) and the scene files, then reads them.
    void SetScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
        std::string build = R"({ "scenes": [)";
        for (size_t i = 0; i < scenes.size(); ++i) {
            const auto& [name, text] = scenes[i];
            WriteFile(folder_.path() / "scenes" / (name + ".jsonc"), text);
            build += (i ? ", " : " ") + std::string(R"({ "name": ")") + name +
                     R"(", "file": "scenes/)" + name + R"(.jsonc" })";
        }
        build += " ] }";
        WriteFile(folder_.path() / "build.json", build);
        ASSERT_TRUE(world.scenes().LoadContent(folder_.path()));
    }

    void Open(const std::string& name) { ASSERT_TRUE(world.scenes().OpenNow(name)); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    std::string Active() { return world.scenes().GetActiveScene().name; }
    std::vector<std::string> ScenesOpened() { return world.transcript().Texts("scene"); }
    int Interstitials() { return Ads::Get().interstitialRequests(); }

    GameObject& Object(const std::string& path) {
        GameObject* go = world.FindByPath(path, true);
        if (!go) throw std::runtime_error("no object '" + path + "'");
        return *go;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = Object(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on '" + path + "'");
        return *c;
    }

    bool Logged(LogLevel level, const std::string& text) const {
        for (const LogEntry& e : log.entries)
            if (e.level == level && e.text == text) return true;
        return false;
    }
    bool LoggedContaining(LogLevel level, const std::string& part) const {
        for (const LogEntry& e : log.entries)
            if (e.level == level && e.text.find(part) != std::string::npos) return true;
        return false;
    }

    Folder folder_;
    World world;
    ScopedLogCapture log;
};

}  // namespace sg::test
