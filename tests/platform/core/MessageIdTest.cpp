// Messages and operation calls by interned id: the same receivers as by name, and tables that
// follow re-registration.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

struct Receiver : Behaviour {
    std::vector<std::string> heard;
    void Ping() { heard.push_back("Ping"); }
    void Pong() { heard.push_back("Pong"); }
    void Amount(int x) { heard.push_back("Amount " + std::to_string(x)); }
};

struct LoudReceiver : Receiver {
    void LoudPing() { heard.push_back("LoudPing"); }
};

// Records which behaviour the world names as the running callback, before and after it sends
// "Ping" to `next` (another object), and throws on its second message.
struct Relay : Behaviour {
    GameObject* next = nullptr;
    int calls = 0;
    std::vector<const Component*> seen;
    void Ping() {
        seen.push_back(gameObject().world().currentCallback());
        if (next) next->SendMessage(MessageId::Of("Ping"));
        seen.push_back(gameObject().world().currentCallback());
        if (++calls == 2) throw std::runtime_error("relay broke");
    }
};

void DescribeReceivers(Registry& r) {
    r.Component<Relay>("IdRelay").Base<Behaviour>().Op("Ping", &Relay::Ping);
    r.Component<Receiver>("IdReceiver")
        .Base<Behaviour>()
        .Op("Ping", &Receiver::Ping)
        .Op("Amount", &Receiver::Amount);
    // Its own "Ping" comes before the base's.
    r.Component<LoudReceiver>("IdLoudReceiver")
        .Base<Receiver>()
        .Op("Ping", &LoudReceiver::LoudPing);
}

class MessageIdTest : public ::testing::Test {
protected:
    void SetUp() override { DescribeReceivers(Registry::Instance()); }
    World world;
};

TEST_F(MessageIdTest, InterningGivesOneIdPerNameAndFindInternsNothing) {
    const MessageId ping = MessageId::Of("Ping");
    EXPECT_TRUE(ping.valid());
    EXPECT_EQ(MessageId::Of(std::string("Ping")), ping);
    EXPECT_EQ(MessageId::Find("Ping"), ping);
    EXPECT_EQ(ping.name(), "Ping");
    EXPECT_FALSE(MessageId::Find("NameThatNothingInterned").valid());
    EXPECT_FALSE(MessageId::Find("NameThatNothingInterned").valid());
    EXPECT_EQ(MessageId().name(), "");
}

TEST_F(MessageIdTest, AMessageByIdReachesWhatTheSameMessageByNameReaches) {
    GameObject& go = world.CreateGameObject("R");
    auto& plain = go.AddComponent<Receiver>();
    auto& loud = go.AddComponent<LoudReceiver>();
    go.SendMessage(MessageId::Of("Ping"));
    go.SendMessage("Ping");
    EXPECT_EQ(plain.heard, (std::vector<std::string>{"Ping", "Ping"}));
    EXPECT_EQ(loud.heard, (std::vector<std::string>{"LoudPing", "LoudPing"}));
    // An operation with an argument is not a message receiver; by id it still takes a call.
    go.SendMessage(MessageId::Of("Amount"));
    EXPECT_EQ(plain.heard.size(), 2u);
    EXPECT_TRUE(world.CallOperation(plain, MessageId::Of("Amount"), Value::Int(3), true));
    EXPECT_EQ(plain.heard.back(), "Amount 3");
}

TEST_F(MessageIdTest, MissingOperationsByIdLogWithTheirName) {
    ScopedLogCapture log;
    auto& r = world.CreateGameObject("R").AddComponent<Receiver>();
    EXPECT_FALSE(world.CallNoArgumentOperation(r, MessageId::Of("Amount"), true));
    EXPECT_FALSE(world.CallOperation(r, MessageId::Of("Vanish"), Value::None(), true));
    EXPECT_FALSE(world.CallOperation(r, "NeverInternedOperation", Value::None(), true));
    r.gameObject().SendMessage(MessageId::Of("Vanish"));  // no receiver: no error
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "IdReceiver on 'R' has no operation 'Amount' that takes no argument",
                  "IdReceiver on 'R' has no operation 'Vanish'",
                  "IdReceiver on 'R' has no operation 'NeverInternedOperation'"}));
}

// Tests describe types again and again; a table built before must not call what was replaced.
TEST_F(MessageIdTest, DescribingATypeAgainReplacesWhatItsIdsReach) {
    GameObject& go = world.CreateGameObject("R");
    auto& plain = go.AddComponent<Receiver>();
    auto& loud = go.AddComponent<LoudReceiver>();
    const MessageId ping = MessageId::Of("Ping");
    go.SendMessage(ping);  // builds the tables
    Registry& r = Registry::Instance();
    r.Component<Receiver>("IdReceiver").Base<Behaviour>().Op("Ping", &Receiver::Pong);
    go.SendMessage(ping);
    EXPECT_EQ(plain.heard, (std::vector<std::string>{"Ping", "Pong"}));
    EXPECT_EQ(loud.heard, (std::vector<std::string>{"LoudPing", "LoudPing"}));
    r.Component<LoudReceiver>("IdLoudReceiver").Base<Receiver>();  // its own "Ping" is gone
    go.SendMessage(ping);
    EXPECT_EQ(loud.heard.back(), "Pong");
    r.Component<Receiver>("IdReceiver").Base<Behaviour>();  // no "Ping" left anywhere
    go.SendMessage(ping);
    EXPECT_EQ(plain.heard, (std::vector<std::string>{"Ping", "Pong", "Pong"}));
    EXPECT_EQ(loud.heard, (std::vector<std::string>{"LoudPing", "LoudPing", "Pong"}));
}

// Each send after the first goes through the cached single receiver; a throw is logged as any
// callback's, and the running callback is the receiver during its call and restored after it.
TEST_F(MessageIdTest, AThrowingReceiverIsLoggedAndTheRunningCallbackRestored) {
    ScopedLogCapture log;
    GameObject& a = world.CreateGameObject("A");
    GameObject& b = world.CreateGameObject("B");
    auto& outer = a.AddComponent<Relay>();
    auto& inner = b.AddComponent<Relay>();
    outer.next = &b;
    const MessageId ping = MessageId::Of("Ping");
    for (int i = 0; i < 3; ++i) a.SendMessage(ping);
    EXPECT_EQ(outer.calls, 3);
    EXPECT_EQ(inner.calls, 3);
    EXPECT_EQ(outer.seen, std::vector<const Component*>(6, &outer));
    EXPECT_EQ(inner.seen, std::vector<const Component*>(6, &inner));
    EXPECT_EQ(world.currentCallback(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"IdRelay on 'B' (Ping): relay broke",
                                        "IdRelay on 'A' (Ping): relay broke"}));
}

// The unset id names no operation, whatever the object's last message left behind.
TEST_F(MessageIdTest, AnUnsetIdReachesNothing) {
    for (int receivers : {1, 2}) {
        SCOPED_TRACE(receivers);
        GameObject& go = world.CreateGameObject("R");
        auto& plain = go.AddComponent<Receiver>();
        if (receivers == 2) go.AddComponent<Receiver>();
        go.SendMessage(MessageId::Of("Ping"));
        go.SendMessage(MessageId());
        go.SendMessage(MessageId::Of("Ping"));
        go.SendMessage(MessageId());
        EXPECT_EQ(plain.heard, (std::vector<std::string>{"Ping", "Ping"}));
    }
}

TEST_F(MessageIdTest, ScheduledCallsResolvedToIdsAreFoundAndCancelledByName) {
    auto& r = world.CreateGameObject("R").AddComponent<Receiver>();
    world.ScheduleCall(r, MessageId::Of("Ping"), 0.0f, 0.02f);
    EXPECT_TRUE(r.IsInvoking("Ping"));
    EXPECT_FALSE(r.IsInvoking("NeverInternedOperation"));
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(r.heard.size(), 2u);
    r.CancelInvoke("Ping");
    world.Step(0.02f);
    EXPECT_EQ(r.heard.size(), 2u);
    EXPECT_FALSE(r.IsInvoking("Ping"));
}

}  // namespace
}  // namespace sg
