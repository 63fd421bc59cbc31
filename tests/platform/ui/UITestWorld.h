#pragma once
// Fixture for the UI tests: a fresh world with the core and UI types, a log capture, and probe
// behaviours that buttons call and that draw immediate-mode labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/RegisterCore.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/GUI.h"
#include "platform/ui/RegisterUI.h"

namespace sg::uitest {

// Records the calls that scene events make on it.
struct CallProbe : Behaviour {
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
};

// Draws one label each GUI pass while `show` is set.
struct LabelDrawer : Behaviour {
    std::string text = "[e] Check";
    bool show = true;
    Rect rect{910, 1015, 100, 50};
    GUIStyle style;
    void OnGUI() override {
        if (show) GUI::Label(rect, text, style);
    }
};

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry& r = Registry::Instance();
        RegisterCore(r);
        RegisterUI(r);
        r.Component<CallProbe>("CallProbe")
            .Base<Behaviour>()
            .Op("Ping", &CallProbe::Ping)
            .Op("Add", &CallProbe::Add)
            .Op("Say", &CallProbe::Say);
        r.Component<LabelDrawer>("LabelDrawer")
            .Base<Behaviour>()
            .Field("text", &LabelDrawer::text)
            .Field("show", &LabelDrawer::show)
            .Field("style", &LabelDrawer::style);
        r.ResetClassState();
    }

    void Open(const std::string& json) { ASSERT_TRUE(world.scenes().OpenFromText(json, "T")); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    GameObject& Object(const std::string& path) {
        GameObject* go = world.FindByPath(path, true);
        if (!go) throw std::runtime_error("no object " + path);
        return *go;
    }
    std::vector<std::string> Lines(const std::string& kind) {
        return world.transcript().Texts(kind);
    }

    ScopedLogCapture log;
    World world;
};

}  // namespace sg::uitest
