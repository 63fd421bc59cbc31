#include "app/ScriptRunner.h"

#include <algorithm>
#include <cstdlib>

#include "platform/audio/AudioSystem.h"
#include "platform/core/InputNames.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/packages/AdsService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/rendering/Camera.h"

namespace sg {

namespace {

GameObject* FindObject(World& world, const ScriptCommand& c, const std::string& path) {
    GameObject* go = world.FindByPath(path, false);
    if (!go) go = world.FindByPath(path, true);
    if (!go)
        Debug::LogError("script line " + std::to_string(c.line) + ": no object '" + path + "'");
    return go;
}

void Click(World& world, const ScriptCommand& c) {
    GameObject* go = FindObject(world, c, c.args[0]);
    if (!go) return;
    if (!go->activeInHierarchy()) {
        Debug::LogWarning("script line " + std::to_string(c.line) + ": '" + c.args[0] +
                          "' is inactive; the click does nothing");
        return;
    }
    // A UI button is pressed; anything else is picked through the main camera.
    if (Component* button = go->GetComponentByTypeName("Button")) {
        world.CallOperation(*button, "Press", Value::None(), true);
        return;
    }
    // Either way the click is a press of the pointer and a tap in this frame, as on a phone.
    world.input().TapPointer(0);
    if (Camera* cam = Camera::main()) {
        Vector3 p = cam->WorldToScreenPoint(go->transform().position());
        if (p.z > 0) {
            world.input().SetPointer(Vector2(p.x, p.y));
            return;
        }
    }
    // Not in view: the object is told directly.
    world.Service<PhysicsWorld>().DeliverMouseDown(*go);
}

// Key codes Mouse0..Mouse2 are the pointer buttons too.
int PointerButtonOf(KeyCode k) {
    switch (k) {
        case KeyCode::Mouse0:
            return 0;
        case KeyCode::Mouse1:
            return 1;
        case KeyCode::Mouse2:
            return 2;
        default:
            return -1;
    }
}

void KeyInput(InputState& in, KeyCode k, const std::string& how) {
    int pointer = PointerButtonOf(k);
    if (how == "press") {
        in.PressKey(k);
        if (pointer >= 0) in.PressPointer(pointer);
    } else if (how == "release") {
        in.ReleaseKey(k);
        if (pointer >= 0) in.ReleasePointer(pointer);
    } else {
        in.TapKey(k);
        if (pointer >= 0) in.TapPointer(pointer);
    }
}

}  // namespace

void ApplyScriptCommand(World& world, const ScriptCommand& c) {
    const std::string& v = c.verb;
    InputState& in = world.input();
    KeyCode k = KeyCode::None;
    if (v == "tap")
        in.TapButton(c.args[0]);
    else if (v == "hold" || v == "release") {
        // The parser let through only a known button or a key code; a button name wins.
        bool press = v == "hold";
        if (IsKnownButton(c.args[0]))
            press ? in.PressButton(c.args[0]) : in.ReleaseButton(c.args[0]);
        else if (ParseKeyCode(c.args[0], k))
            KeyInput(in, k, press ? "press" : "release");
    } else if (v == "hold-key" || v == "release-key") {
        if (ParseKeyCode(c.args[0], k)) KeyInput(in, k, v == "hold-key" ? "press" : "release");
    } else if (v == "axis")
        in.SetAxis(c.args[0], std::strtof(c.args[1].c_str(), nullptr));
    else if (v == "key") {
        if (ParseKeyCode(c.args[0], k)) KeyInput(in, k, "tap");
    } else if (v == "pointer") {
        in.SetPointer(Vector2(std::strtof(c.args[0].c_str(), nullptr),
                              std::strtof(c.args[1].c_str(), nullptr)));
    } else if (v == "click") {
        Click(world, c);
    } else if (v == "call") {
        GameObject* go = FindObject(world, c, c.args[0]);
        if (!go) return;
        Component* comp = go->GetComponentByTypeName(c.args[1]);
        if (!comp) {
            Debug::LogError("script line " + std::to_string(c.line) + ": '" + c.args[0] +
                            "' has no component " + c.args[1]);
            return;
        }
        world.CallOperation(*comp, c.args[2],
                            c.args.size() > 3 ? Value::Parse(c.args[3]) : Value::None(), true);
    } else if (v == "pref-int") {
        world.prefs().SetInt(c.args[0],
                             static_cast<int>(std::strtoll(c.args[1].c_str(), nullptr, 10)));
    } else if (v == "pref-float") {
        world.prefs().SetFloat(c.args[0], std::strtof(c.args[1].c_str(), nullptr));
    } else if (v == "pref-string") {
        world.prefs().SetString(c.args[0], c.args[1]);
    } else if (v == "pause") {
        world.SetPaused(true);
    } else if (v == "resume") {
        world.SetPaused(false);
    } else if (v == "quit") {
        world.Quit();
    } else if (v == "network") {
        world.internetReachability = c.args[0] == "none" ? NetworkReachability::NotReachable
                                     : c.args[0] == "carrier"
                                         ? NetworkReachability::ReachableViaCarrierDataNetwork
                                         : NetworkReachability::ReachableViaLocalAreaNetwork;
    } else if (v == "ad") {
        auto& ads = world.Service<AdsService>();
        ads.SetNextOutcome(c.args[0] == "watched"   ? AdOutcome::Watched
                           : c.args[0] == "skipped" ? AdOutcome::Skipped
                                                    : AdOutcome::Unavailable);
    } else if (v == "microphone") {
        auto& audio = world.Service<AudioSystem>();
        const std::string& m = c.args[0];
        if (m == "none")
            audio.SetMicrophoneSource(MicSourceKind::None);
        else if (m == "silence")
            audio.SetMicrophoneSource(MicSourceKind::Silence);
        else if (m == "tone")
            audio.SetMicrophoneSource(MicSourceKind::Tone, std::strtof(c.args[1].c_str(), nullptr));
        else
            audio.SetMicrophoneSource(MicSourceKind::Wav, 0, c.args[1]);
    }
}

ScriptPlayer::ScriptPlayer(World& world, const std::vector<ScriptCommand>& script) : world_(world) {
    for (const ScriptCommand& c : script) (c.byFrame ? byFrame_ : byTime_).push_back(&c);
    std::stable_sort(byTime_.begin(), byTime_.end(),
                     [](auto* a, auto* b) { return a->seconds < b->seconds; });
    std::stable_sort(byFrame_.begin(), byFrame_.end(),
                     [](auto* a, auto* b) { return a->frame < b->frame; });
    world_.SetFrameStartHook([this] { OnFrameStart(); });
}

ScriptPlayer::~ScriptPlayer() { world_.SetFrameStartHook(nullptr); }

void ScriptPlayer::OnFrameStart() {
    constexpr double kEps = 1e-6;
    double frameEnd = world_.time().unscaledTime;
    long long current = world_.time().frameCount;
    while (nextFrame_ < byFrame_.size() && byFrame_[nextFrame_]->frame <= current)
        ApplyScriptCommand(world_, *byFrame_[nextFrame_++]);
    while (nextTime_ < byTime_.size() && byTime_[nextTime_]->seconds <= frameEnd + kEps)
        ApplyScriptCommand(world_, *byTime_[nextTime_++]);
}

}  // namespace sg
