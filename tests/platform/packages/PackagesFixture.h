#pragma once
// A fresh world per test with every module the packages build on registered.
#include <gtest/gtest.h>

#include "platform/animation/RegisterAnimation.h"
#include "platform/core/Reflection.h"
#include "platform/core/RegisterCore.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/packages/RegisterPackages.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/rendering/RegisterRendering.h"
#include "platform/ui/RegisterUI.h"

namespace sg {

class PackagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry& r = Registry::Instance();
        RegisterCore(r);
        RegisterRendering(r);  // cameras and renderers in the test scenes
        RegisterPhysics(r);
        RegisterUI(r);
        RegisterAnimation(r);
        RegisterPackages(r);
        r.ResetClassState();
    }

    static constexpr float kDt = 1.0f / 60.0f;
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    World world;
};

}  // namespace sg
