// A frame in steady state allocates nothing: per-frame hooks, timed sequences of every wait
// kind, repeating scheduled calls, named messages and finding by tag all run from memory that
// was set aside while warming up.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sg {
namespace {

struct Busy : Behaviour {
    long long updates = 0, lates = 0, fixeds = 0, pings = 0, resumes = 0, found = 0;
    void Update() override {
        ++updates;
        SendMessage("Ping");
        if (GameObject::FindWithTag("Marker")) ++found;
    }
    void LateUpdate() override { ++lates; }
    void FixedUpdate() override { ++fixeds; }
    void Ping() { ++pings; }
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            ++resumes;
        }
    }
    Routine Timed() {
        for (;;) {
            co_await Seconds(0.05);
            co_await RealSeconds(0.03);
            co_await Nested();
        }
    }
    Routine Nested() {
        co_await Seconds(0);
        ++resumes;
    }
};

void Describe(Registry& r) {
    // A name past the short-string buffer: a copy of it per call would allocate.
    r.Component<Busy>("SteadyBusy")
        .Base<Behaviour>()
        .Op("Ping", &Busy::Ping)
        .Op("PingFromTheScheduler", &Busy::Ping);
}

TEST(SteadyFrameTest, SixHundredFramesAfterWarmUpAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
#define SG_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SG_TEST_UNDER_ASAN 1
#endif
#endif
#ifdef SG_TEST_UNDER_ASAN
    // Under the address sanitizer pooled objects come from the plain heap on purpose.
    GTEST_SKIP() << "pools are bypassed under the address sanitizer";
#endif
    Describe(Registry::Instance());
    World world;
    std::vector<Busy*> busy;
    for (int i = 0; i < 200; ++i) {
        GameObject& go = world.CreateGameObject("B" + std::to_string(i));
        if (i % 10 == 0) go.tag = "Marker";
        auto& b = go.AddComponent<Busy>();
        b.StartCoroutine(b.EveryFrame());
        b.StartCoroutine(b.Timed());
        b.InvokeRepeating("PingFromTheScheduler", 0.1f, 0.07f);
        if (i % 4 == 3) go.SetActive(false);  // inactive objects cost nothing and allocate nothing
        busy.push_back(&b);
    }
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    long long before = test::HeapAllocations();
    for (int i = 0; i < 600; ++i) world.Step(1.0f / 60);
    long long allocations = test::HeapAllocations() - before;
    EXPECT_EQ(allocations, 0);
    // The frames did run: every kind of work happened on the active behaviours only.
    EXPECT_EQ(busy[0]->updates, 660);
    EXPECT_EQ(busy[0]->resumes > 600, true);
    EXPECT_GT(busy[0]->fixeds, 400);
    EXPECT_GT(busy[0]->pings, 660);
    EXPECT_EQ(busy[0]->found, 660);
    EXPECT_EQ(busy[3]->updates, 0);
}

}  // namespace
}  // namespace sg
