#pragma once
// Scene-flow tests: the shared world fixture with the state module registered, its clock driven
// in 0.02 s frames (50 per second).
#include <string>

#include "platform/packages/AdsService.h"
#include "state/RegisterState.h"
#include "support/WorldTest.h"

namespace sg::test {

// An empty scene: a scene that only needs to exist in the build.
inline std::string EmptyScene() { return R"({ "objects": [] })"; }

class StateTest : public WorldTest {
protected:
    static constexpr float kFrame = 0.02f;

    StateTest() : WorldTest({RegisterState}) {}

    void Frames(int n) { WorldTest::Frames(n, kFrame); }
    void RunFor(float seconds) { WorldTest::RunFor(seconds, kFrame); }
    int Interstitials() { return Ads::Get().interstitialRequests(); }
};

}  // namespace sg::test
