// The frame loop's order and the lifecycle of behaviours.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

// Where the recorders write. Behaviours are created by AddComponent and get no reference to the
// fixture, so they reach its list through this pointer; while it is null, Note drops the call.
std::vector<std::string>* gCalls = nullptr;

void Note(std::string call) {
    if (gCalls) gCalls->push_back(std::move(call));
}

struct Recorder : Behaviour {
    // A label set after AddComponent is too late for Awake and OnEnable, which have already been
    // noted as "r" on an active object.
    std::string label = "r";
    void Awake() override { Note(label + ".Awake"); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void Update() override { Note(label + ".Update"); }
    void FixedUpdate() override { Note(label + ".FixedUpdate"); }
    void LateUpdate() override { Note(label + ".LateUpdate"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    // Runs before the fixture's members are destroyed, so callbacks made while the world is torn
    // down are not recorded.
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
    World world;
};

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenFixedUpdateAndLateUpdate) {
    GameObject& go = world.CreateGameObject("A");
    go.AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent when the object is active. Start waits for the
    // next Step, where it comes before the first FixedUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    world.Step(0.02f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCallbacksUntilActivated) {
    GameObject& go = world.CreateGameObject("A");
    go.SetActive(false);
    go.AddComponent<Recorder>();
    world.Step(0.02f);
    EXPECT_TRUE(calls.empty());
    go.SetActive(true);
    // Activation makes up for the skipped callbacks at once, within SetActive, and Start again
    // waits for the frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    world.Step(0.02f);
    EXPECT_EQ(calls.at(2), "r.Start");
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingSkipsAwake) {
    GameObject& parent = world.CreateGameObject("P");
    GameObject& child = world.CreateGameObject("C", &parent.transform());
    child.AddComponent<Recorder>().label = "c";
    world.Step(0.02f);
    calls.clear();
    parent.SetActive(false);
    // The child's own flag is untouched; only its state in the hierarchy follows the parent. That
    // is why reactivating the parent is enough to bring it back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    calls.clear();
    world.Step(0.02f);
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    // Awake runs once in a behaviour's life, so enabling it again calls OnEnable alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesRefs) {
    GameObject& go = world.CreateGameObject("A");
    auto& rec = go.AddComponent<Recorder>();
    Ref<GameObject> ref(&go);
    Ref<Recorder> recRef(&rec);
    world.Step(0.02f);
    calls.clear();
    world.Destroy(&go);
    EXPECT_TRUE(ref);  // still alive until the frame ends
    world.Step(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recRef);
    // A destroyed object still gets its full set of updates in that frame. OnDisable and OnDestroy
    // follow after LateUpdate, and then references to the object and to its component are both
    // empty.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate",
                                               "r.OnDisable", "r.OnDestroy"}));
    EXPECT_THROW((void)recRef->label, UnsetReferenceError);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    GameObject& go = world.CreateGameObject("A");
    Ref<GameObject> ref(&go);
    world.Destroy(&go, 0.5f);
    // 24 frames of 0.02 s reach 0.48 s, short of the delay; the 25th brings it to 0.50 s.
    for (int i = 0; i < 24; ++i) world.Step(0.02f);
    EXPECT_TRUE(ref);
    world.Step(0.02f);
    EXPECT_FALSE(ref);
}

// Fails in every Update, because using the unset target throws. The counter goes up before that,
// so it also counts the calls that fail.
struct Thrower : Behaviour {
    Ref<GameObject> target;
    int updates = 0;
    void Update() override {
        ++updates;
        target->SetActive(false);
    }
};

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedWithObjectBehaviourAndFieldAndFrameGoesOn) {
    ScopedLogCapture log;
    // Registering the field ties the name "target" to the member, and the error message below
    // reports the reference by that name.
    Registry::Instance().Component<Thrower>("Thrower").Base<Behaviour>().Field("target",
                                                                               &Thrower::target);
    GameObject& go = world.CreateGameObject("Holder");
    auto& t = go.AddComponent<Thrower>();  // the field record names the Ref
    go.AddComponent<Recorder>();
    world.Step(0.02f);
    world.Step(0.02f);
    // A behaviour that throws is not switched off: it is called again in the next frame and logs a
    // second error.
    EXPECT_EQ(t.updates, 2);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0],
              "Thrower on 'Holder' (Update): unset reference 'target'");
    // The recorder sits on the same object and was added after the thrower, yet it misses neither
    // of its two updates.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 2);
}

TEST_F(LifecycleTest, FindByTagAndNameSeeActiveObjectsOnly) {
    GameObject& a = world.CreateGameObject("Ghost");
    a.tag = "Enemy";
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), &a);
    EXPECT_EQ(GameObject::Find("Ghost"), &a);
    a.SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(GameObject::Find("Ghost"), nullptr);
    // The path lookup with true also finds the inactive object, so it was hidden from the other
    // searches and not removed.
    EXPECT_EQ(world.FindByPath("Ghost", true), &a);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    GameObject& go = world.CreateGameObject("A");
    go.AddComponent<Recorder>();
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    // 60 frames of 1/60 s make one second, which holds 50 fixed steps of 0.02 s. A frame is
    // shorter than a step, so some frames run no FixedUpdate.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.FixedUpdate"), 50);
    calls.clear();
    // With time stopped no fixed step comes due, but Update still runs once a frame.
    world.time().timeScale = 0;
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.FixedUpdate"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 10);
}

}  // namespace
}  // namespace sg
