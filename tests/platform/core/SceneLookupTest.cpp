// How the loader finds what a scene file names: fields of a type (and of its bases), object ids
// across a large file, and what it suggests for an unknown id.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/RegisterCore.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

struct Gauge : Behaviour {
    int alpha = 0;
    int beta = 0;
    Ref<GameObject> next;
};

struct WideGauge : Gauge {
    int alpha = 0;  // hides Gauge::alpha: the file sets this one
};

class SceneLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCore(Registry::Instance());
        Describe(true);
    }
    // Registering again replaces the fields: with `first`, alpha and next; else beta only.
    static void Describe(bool first) {
        Registry& r = Registry::Instance();
        if (first)
            r.Component<Gauge>("Gauge")
                .Base<Behaviour>()
                .Field("alpha", &Gauge::alpha)
                .Field("next", &Gauge::next);
        else
            r.Component<Gauge>("Gauge").Base<Behaviour>().Field("beta", &Gauge::beta);
        r.Component<WideGauge>("WideGauge").Base<Gauge>().Field("alpha", &WideGauge::alpha);
    }
    Gauge* GaugeOn(const std::string& path) {
        GameObject* go = world.FindByPath(path, true);
        return go ? go->GetComponent<Gauge>() : nullptr;
    }
    bool Open(const std::string& components) {
        return world.scenes().OpenFromText(
            R"({ "objects": [ { "name": "A", "components": [ )" + components + " ] } ] }", "T");
    }
    World world;
    ScopedLogCapture log;
};

TEST_F(SceneLookupTest, FieldsAreFoundAfreshWhenTheirTypeIsRegisteredAgain) {
    ASSERT_TRUE(Open(R"({ "component": "Gauge", "alpha": 3 })"));
    ASSERT_NE(GaugeOn("A"), nullptr);
    EXPECT_EQ(GaugeOn("A")->alpha, 3);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    Describe(false);
    ASSERT_TRUE(Open(R"({ "component": "Gauge", "alpha": 3, "beta": 4 })"));
    ASSERT_NE(GaugeOn("A"), nullptr);
    EXPECT_EQ(GaugeOn("A")->alpha, 0);
    EXPECT_EQ(GaugeOn("A")->beta, 4);
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "T.json:1:80: object 'A', component Gauge: unknown field 'alpha'");
}

TEST_F(SceneLookupTest, AFieldOfADerivedTypeHidesTheBaseFieldOfTheSameName) {
    ASSERT_TRUE(Open(R"({ "component": "WideGauge", "alpha": 5, "enabled": false })"));
    auto* wide = static_cast<WideGauge*>(GaugeOn("A"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->alpha, 5);
    EXPECT_EQ(static_cast<Gauge*>(wide)->alpha, 0);
    EXPECT_FALSE(wide->enabled());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SceneLookupTest, IdsOfALargeFileResolveAndUnknownOnesSuggestTheClosestId) {
    // Each object points at the one before it; the first at the last. Then a duplicate id and
    // an unknown one close to one id only.
    const int count = 300;
    std::string text = R"({ "objects": [)";
    for (int i = 0; i < count; ++i) {
        const int previous = (i + count - 1) % count;
        text += (i ? ", " : " ") + std::string(R"({ "id": "o)") + std::to_string(i) +
                R"(", "name": "N)" + std::to_string(i) +
                R"(", "components": [ { "component": "Gauge", "next": { "ref": "o)" +
                std::to_string(previous) + R"(" } } ] })";
    }
    text += R"(, { "id": "o7", "name": "Twin" })";
    text +=
        R"(, { "name": "Lost", "components": [ { "component": "Gauge", "next": { "ref": "o299x" } } ] })";
    text += " ] }";
    ASSERT_TRUE(world.scenes().OpenFromText(text, "Big"));
    for (int i = 0; i < count; ++i) {
        Gauge* g = GaugeOn("N" + std::to_string(i));
        ASSERT_NE(g, nullptr) << i;
        ASSERT_NE(g->next.Get(), nullptr) << i;
        EXPECT_EQ(g->next.Get()->name, "N" + std::to_string((i + count - 1) % count));
    }
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(": duplicate object id 'o7'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("object 'Lost', component Gauge, field 'next': unknown object id "
                             "'o299x' (did you mean 'o299'?)"),
              std::string::npos)
        << errors[1];
}

}  // namespace
}  // namespace sg
