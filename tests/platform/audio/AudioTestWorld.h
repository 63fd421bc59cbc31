/*
 * Gives each test its own World, built with the fixture and so before SetUp registers the core
 * types, then the audio types, in the shared Registry and resets its class state. Tests then put
 * clips on sources and advance time through Steps, 0.02 s a frame unless told otherwise.
 */
#pragma once
// A fresh world with the core and audio types registered, for the audio tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/core/Reflection.h"
#include "platform/core/RegisterCore.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry& r = Registry::Instance();
        RegisterCore(r);
        RegisterAudio(r);
        r.ResetClassState();
    }
    void Steps(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // Sets a length but no sample data, which is enough for tests that only follow playback time.
    static AssetRef<AudioClip> Clip(const std::string& name, float length) {
        auto c = std::make_shared<AudioClip>();
        c->id = c->name = name;
        c->length = length;
        return c;
    }
    AudioSource& Source(const std::string& name, AssetRef<AudioClip> clip = nullptr) {
        GameObject& go = world.CreateGameObject(name);
        AudioSource& s = go.AddComponent<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }
    AudioSystem& audio() { return world.Service<AudioSystem>(); }

    World world;
};

}  // namespace sg
