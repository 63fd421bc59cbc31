// Which components a message reaches, and in what order, when its receivers change the object
// while it is being delivered: a repeated message must reach exactly what the plain walk over
// the components reaches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Facades.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sg {
namespace {

// What a receiver does the first time it hears "Ping".
enum class Act {
    None,
    AddReceiver,  // adds a receiving component to its object
    RemoveNext,   // destroys the next component at once
    RemoveSelf,   // destroys itself at once
    Disable,      // disables itself (a disabled behaviour still receives)
    Deactivate,   // deactivates its object
    SendOther,    // sends "Pong" to its object (which replaces the object's cached receivers)
    Replace,      // destroys the component before it and adds a receiving one at the end
    // adds a receiving component, destroys the next one (which brings the new one within the
    // walk) and sends "Ping" again (which refills the cache for the same message)
    AddRemoveResend,
};

using Send = std::function<void(GameObject&, MessageId)>;

struct Actor : Behaviour {
    std::vector<std::string>* heard = nullptr;
    const Send* send = nullptr;
    std::string label;
    Act act = Act::None;
    bool acted = false;
    void Ping();
    void Pong() { heard->push_back(label + ":Pong"); }
};

struct PingOnly : Actor {};   // receives "Ping", not "Pong"
struct Quiet : Behaviour {};  // receives nothing

template <class A = Actor>
Actor& AddActor(GameObject& go, std::vector<std::string>& heard, const Send& send,
                std::string label, Act act) {
    auto& a = go.AddComponent<A>();
    a.heard = &heard;
    a.send = &send;
    a.label = std::move(label);
    a.act = act;
    return a;
}

void Actor::Ping() {
    heard->push_back(label);
    if (acted) return;
    acted = true;
    GameObject& go = gameObject();
    switch (act) {
        case Act::None:
            break;
        case Act::AddReceiver:
            AddActor(go, *heard, *send, label + "+", Act::None);
            break;
        case Act::AddRemoveResend:
            AddActor(go, *heard, *send, label + "+", Act::None);
            [[fallthrough]];
        case Act::RemoveNext: {
            const auto& cs = go.components();
            for (size_t i = 0; i + 1 < cs.size(); ++i)
                if (cs[i].get() == this) {
                    DestroyImmediate(cs[i + 1].get());
                    break;
                }
            if (act == Act::AddRemoveResend) (*send)(go, MessageId::Of("Ping"));
            break;
        }
        case Act::RemoveSelf:
            DestroyImmediate(this);
            break;
        case Act::Disable:
            SetEnabled(false);
            break;
        case Act::Deactivate:
            go.SetActive(false);
            break;
        case Act::SendOther:
            (*send)(go, MessageId::Of("Pong"));
            break;
        case Act::Replace: {
            const auto& cs = go.components();
            for (size_t i = 1; i < cs.size(); ++i)
                if (cs[i].get() == this) {
                    DestroyImmediate(cs[i - 1].get());
                    break;
                }
            AddActor(go, *heard, *send, label + "+", Act::None);
            break;
        }
    }
}

void DescribeActors(Registry& r) {
    r.Component<Actor>("MsgActor")
        .Base<Behaviour>()
        .Op("Ping", &Actor::Ping)
        .Op("Pong", &Actor::Pong);
    r.Component<PingOnly>("MsgPingOnly").Base<Behaviour>().Op("Ping", &PingOnly::Ping);
    r.Component<Quiet>("MsgQuiet").Base<Behaviour>();
}

// The walk a message makes: every component after the transform, by index, re-checked each
// time; it stops when the object dies or goes inactive.
void PlainWalk(GameObject& go, MessageId message) {
    if (!go.activeInHierarchy()) return;
    const size_t count = go.components().size();
    for (size_t i = 1; i < count && i < go.components().size(); ++i) {
        Component* c = go.components()[i].get();
        const OpInfo* op = c->typeInfo() ? c->typeInfo()->FindNoArgumentOp(message) : nullptr;
        if (!op) continue;
        go.world().RunOperation(*c, *op);
        if (!go.alive() || !go.activeInHierarchy()) return;
    }
}

// One component of a case: a receiver with what it does, or a component that receives nothing.
struct Part {
    char kind = 'R';  // 'R' receiver, 'P' receiver of "Ping" only, 'Q' no receiver
    Act act = Act::None;
};
constexpr Part Q{'Q', Act::None};
constexpr Part P{'P', Act::None};
constexpr Part R(Act act = Act::None) { return {'R', act}; }

// Builds the object, sends "Ping" three times (reactivating it in between) and returns what
// was heard, each send's part closed by "|".
std::vector<std::string> Deliver(World& world, const std::vector<Part>& parts, const Send& send) {
    std::vector<std::string> heard;
    GameObject& go = world.CreateGameObject("G");
    int n = 0;
    for (const Part& p : parts) {
        if (p.kind == 'R')
            AddActor(go, heard, send, "r" + std::to_string(n++), p.act);
        else if (p.kind == 'P')
            AddActor<PingOnly>(go, heard, send, "p" + std::to_string(n++), p.act);
        else
            go.AddComponent<Quiet>();
    }
    const MessageId ping = MessageId::Of("Ping");
    for (int round = 0; round < 3; ++round) {
        if (!go.activeSelf()) go.SetActive(true);
        send(go, ping);
        heard.push_back("|");
    }
    return heard;
}

class MessageReceiversTest : public ::testing::Test {
protected:
    void SetUp() override { DescribeActors(Registry::Instance()); }
    World world;
};

TEST_F(MessageReceiversTest, ARepeatedMessageReachesWhatThePlainWalkReaches) {
    const std::vector<std::vector<Part>> cases = {
        {},
        {Q, Q},
        {R()},
        {Q, R(), Q, R(), Q},
        {R(Act::AddReceiver)},
        {Q, R(Act::AddReceiver), Q},
        {R(Act::RemoveNext), R(), R()},
        {R(Act::RemoveNext), Q, R()},
        {R(), R(Act::RemoveNext), Q},
        {R(Act::RemoveSelf), R(), Q, R()},
        {R(Act::RemoveSelf)},
        {R(Act::Disable), R()},
        {R(), R(Act::Deactivate), R()},
        {R(Act::SendOther), Q, R()},
        {Q, R(Act::SendOther)},
        {R(Act::SendOther), Q, P},
        {R(), R(Act::SendOther), Q, P},
        {Q, R(Act::Replace), Q},
        {R(Act::RemoveNext), R(Act::AddReceiver), R()},
        {R(Act::RemoveNext), Q, R(Act::AddReceiver)},
        {R(Act::AddRemoveResend), Q},
        {Q, R(Act::AddRemoveResend), Q, Q},
    };
    const Send engine = [](GameObject& go, MessageId m) { go.SendMessage(m); };
    const Send plain = [](GameObject& go, MessageId m) { PlainWalk(go, m); };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(Deliver(world, cases[i], engine), Deliver(world, cases[i], plain));
    }
}

TEST_F(MessageReceiversTest, ReceiversChangedBetweenMessagesAreReachedInComponentOrder) {
    std::vector<std::string> heard;
    const Send engine = [](GameObject& go, MessageId m) { go.SendMessage(m); };
    GameObject& go = world.CreateGameObject("G");
    AddActor(go, heard, engine, "a", Act::None);
    auto& quiet = go.AddComponent<Quiet>();
    Actor& b = AddActor(go, heard, engine, "b", Act::AddReceiver);
    const MessageId ping = MessageId::Of("Ping");
    go.SendMessage(ping);  // "b+" is added during the message: not reached by it
    go.SendMessage(ping);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a", "b", "b+"}));
    heard.clear();
    DestroyImmediate(&b);
    DestroyImmediate(&quiet);
    AddActor(go, heard, engine, "c", Act::None);
    go.SendMessage(MessageId::Of("Pong"));
    go.SendMessage(ping);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:Pong", "b+:Pong", "c:Pong", "a", "b+", "c"}));
}

}  // namespace
}  // namespace sg
