/*
 * Gives rendering tests a fixture that owns a World, loads scenes into it from JSON text, steps it
 * in frames of 0.02 s and reads its state back as JSON. The types go into the shared Registry in
 * SetUp, so a subclass that overrides SetUp calls this one first.
 */
#pragma once
// A fresh world with the core and rendering types registered, for the rendering tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"
#include "platform/core/RegisterCore.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/rendering/RegisterRendering.h"

namespace sg {

class RenderingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry& r = Registry::Instance();
        RegisterCore(r);
        RegisterRendering(r);
        r.ResetClassState();
    }
    // A failed ASSERT_TRUE returns only from this helper, so the calling test carries on after a
    // failed load.
    void Open(const std::string& json) { ASSERT_TRUE(world.scenes().OpenFromText(json, "T")); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
    }
    nlohmann::json Dump() const {
        nlohmann::json out;
        world.Dump(out);
        return out;
    }
    static int Count(const CaptureSink& log, LogLevel level, const std::string& part) {
        int n = 0;
        for (const auto& t : log.Texts(level))
            if (t.find(part) != std::string::npos) ++n;
        return n;
    }

    World world;
};

}  // namespace sg
