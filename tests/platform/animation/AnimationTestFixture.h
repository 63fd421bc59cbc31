#pragma once
// Shared fixture of the animation tests: a fresh world with the core and animation types
// registered, the log captured, and the clock driven at 0.02 s steps.
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/RegisterAnimation.h"
#include "platform/core/RegisterCore.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {

class AnimationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCore(Registry::Instance());
        RegisterAnimation(Registry::Instance());
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    std::vector<std::string> Warnings() const { return log.Texts(LogLevel::Warning); }

    ScopedLogCapture log;
    World world;
};

inline AssetRef<AnimationClip> MakeClip(const std::string& name, float length,
                                        WrapMode mode = WrapMode::Once) {
    auto c = std::make_shared<AnimationClip>();
    c->id = c->name = name;
    c->length = length;
    c->wrapMode = mode;
    return c;
}

}  // namespace sg
