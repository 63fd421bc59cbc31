// No content can make a frame endless or the world unbounded: starts that spawn what starts,
// templates nested without end, templates that fan out, and spawns past the object limit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/RegisterCore.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

// Copies its own object when it starts: every copy does the same.
struct Replicator : Behaviour {
    void Start() override { Instantiate(gameObject(), Vector3(), Quaternion::identity()); }
};

class LimitsTest : public ::testing::Test {
protected:
    LimitsTest() {
        RegisterCore(Registry::Instance());
        Registry::Instance().Component<Replicator>("Replicator").Base<Behaviour>();
    }
    int ErrorsContaining(const std::string& part) const {
        int n = 0;
        for (const auto& t : log.Texts(LogLevel::Error)) n += t.find(part) != std::string::npos;
        return n;
    }
    World world;
    ScopedLogCapture log;
};

TEST_F(LimitsTest, StartsThatSpawnWhatStartsLetEveryFrameEndAndStopAtTheObjectLimit) {
    world.startBudget = 50;
    world.maxObjects = 400;
    world.CreateGameObject("R").AddComponent<Replicator>();
    world.Step(0.02f);
    // The first start runs; what it made starts within the budget, the rest next frame.
    EXPECT_EQ(world.time().frameCount, 1);
    EXPECT_LT(world.liveObjectCount(), 400u);
    for (int i = 0; i < 20; ++i) world.Step(0.02f);
    EXPECT_EQ(world.time().frameCount, 21);
    EXPECT_EQ(world.liveObjectCount(), 400u);
    ASSERT_GT(ErrorsContaining("its limit"), 0);
    // Spawners that keep trying are reported once a frame, not once a try.
    EXPECT_LE(ErrorsContaining("its limit"), 21);
    const std::string first = log.Texts(LogLevel::Error)[0];
    EXPECT_EQ(first.rfind("Cannot copy 'R(Clone)", 0), 0u) << first;
    EXPECT_NE(first.find("' for Replicator on 'R(Clone)"), std::string::npos) << first;
    EXPECT_NE(first.find("': the world already holds 400 objects, its limit"), std::string::npos)
        << first;
}

// A template whose root has a child that names the next template, `count` times over.
std::string Chain(int count) {
    std::string templates;
    for (int i = 0; i < count; ++i) {
        std::string child = i + 1 < count ? R"(, "children": [ { "template": "t)" +
                                                std::to_string(i + 1) + R"(" } ])"
                                          : "";
        templates += (i ? ",\n" : "") + std::string(R"("t)") + std::to_string(i) +
                     R"(": { "name": "L)" + std::to_string(i) + "\"" + child + " }";
    }
    return R"({ "templates": { )" + templates + R"( }, "objects": [ { "template": "t0" } ] })";
}

TEST_F(LimitsTest, ATemplateChainDeeperThanTheLimitIsALoadErrorNotAStackOverflow) {
    world.scenes().OpenFromText(Chain(5000), "Deep");
    EXPECT_EQ(ErrorsContaining("is nested more than 64 templates deep"), 1);
    EXPECT_EQ(world.liveObjectCount(), 64u);
    world.Step(0.02f);
}

TEST_F(LimitsTest, TemplatesThatFanOutStopAtTheObjectLimitWithOneError) {
    world.maxObjects = 1000;
    // Each level holds two of the next: 2^40 objects if nothing stopped it.
    std::string templates;
    for (int i = 0; i < 40; ++i) {
        std::string next = "t" + std::to_string(i + 1);
        std::string children = i + 1 < 40 ? R"(, "children": [ { "template": ")" + next +
                                                R"(" }, { "template": ")" + next + R"(" } ])"
                                          : "";
        templates += (i ? ", " : "") + std::string(R"("t)") + std::to_string(i) +
                     R"(": { "name": "N")" + children + " }";
    }
    world.scenes().OpenFromText(
        R"({ "templates": { )" + templates + R"( }, "objects": [ { "template": "t0" } ] })", "Fan");
    EXPECT_EQ(world.liveObjectCount(), 1000u);
    EXPECT_EQ(ErrorsContaining("objects, its limit"), 1);
}

TEST_F(LimitsTest, AMistakeInsideATemplateIsLoggedOncePerLoadHoweverManyCopiesItHas) {
    // 2^10 copies of a template holding one unknown key.
    std::string templates;
    for (int i = 0; i < 10; ++i) {
        std::string next = "t" + std::to_string(i + 1);
        templates += "\"t" + std::to_string(i) +
                     R"(": { "name": "N", "children": [ { "template": ")" + next +
                     R"(" }, { "template": ")" + next + R"(" } ] }, )";
    }
    templates += R"("t10": { "name": "Leaf", "colour": 1 })";
    world.scenes().OpenFromText(
        R"({ "templates": { )" + templates + R"( }, "objects": [ { "template": "t0" } ] })",
        "Copies");
    EXPECT_EQ(ErrorsContaining("unknown object key 'colour'"), 1);
    EXPECT_EQ(world.scenes().contentErrors(), 1024);
    // A new load reports it again.
    world.scenes().OpenFromText(
        R"({ "templates": { )" + templates + R"( }, "objects": [ { "template": "t0" } ] })",
        "Again");
    EXPECT_EQ(ErrorsContaining("unknown object key 'colour'"), 2);
}

TEST_F(LimitsTest, AMistakeInsideATemplateSpawnedWhileTheGameRunsIsLoggedAtTheFirstCopyOnly) {
    auto doc = std::make_shared<json::Document>();
    json::ParseError error;
    ASSERT_TRUE(json::Document::Parse(
        R"({ "name": "Ghost", "components": [ { "component": "SphereKollider" } ] })",
        "ghost.jsonc", *doc, error));
    Template ghost;
    ghost.id = "ghost";
    ghost.document = doc;
    ghost.node = &doc->root();
    for (int i = 0; i < 5; ++i) ASSERT_NE(world.Instantiate(ghost), nullptr);
    EXPECT_EQ(ErrorsContaining("unknown component type 'SphereKollider'"), 1);
    EXPECT_EQ(world.scenes().contentErrors(), 5) << "each copy still counts";
    EXPECT_EQ(world.liveObjectCount(), 5u);
}

TEST_F(LimitsTest, ATemplateWhoseOwnObjectNamesATemplateIsAnError) {
    world.scenes().OpenFromText(
        R"({ "templates": { "a": { "name": "A" }, "b": { "template": "a", "name": "B" } },
             "objects": [ { "template": "b" } ] })",
        "Root");
    EXPECT_EQ(ErrorsContaining("a template's own object cannot name a template"), 1);
}

}  // namespace
}  // namespace sg
