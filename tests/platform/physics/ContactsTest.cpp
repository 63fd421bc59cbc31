// Trigger entries and exits, collision entries, and which pairs report them.
#include "PhysicsFixture.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

using ContactsTest = PhysicsTest;

// Moves its controller each fixed step.
struct Walker : Behaviour {
    Vector3 velocity;
    void FixedUpdate() override {
        // Move takes a distance, so the speed is scaled by the step's time. The object must carry
        // a CharacterController, since the pointer is used directly.
        GetComponent<CharacterController>()->Move(velocity * Time::deltaTime());
    }
};

TEST_F(ContactsTest, MovingThroughATriggerReportsOneEntryAndOneExitToBothSides) {
    enum class Mover { DynamicBody, KinematicBody, Controller };
    for (Mover kind : {Mover::DynamicBody, Mover::KinematicBody, Mover::Controller}) {
        World fresh;
        // The events list belongs to the fixture and outlives each fresh world, so the previous
        // kind's entries have to go.
        events.clear();
        GameObject& volume = fresh.CreateGameObject("Volume");
        volume.AddComponent<BoxCollider>().isTrigger = true;
        Log(volume);
        GameObject& mover = fresh.CreateGameObject("Mover");
        mover.transform().SetPosition(Vector3(-3, 0, 0));
        Log(mover);
        Rigidbody* rb = nullptr;
        if (kind == Mover::Controller) {
            mover.AddComponent<CharacterController>().height = 1;
            mover.AddComponent<Walker>().velocity = Vector3(5, 0, 0);
        } else {
            mover.AddComponent<SphereCollider>().radius = 0.25f;
            rb = &mover.AddComponent<Rigidbody>();
            rb->useGravity = false;
            rb->isKinematic = kind == Mover::KinematicBody;
            rb->velocity = Vector3(5, 0, 0);
        }
        // 70 steps of 0.1 carry the mover from x = -3 to about 4. It passes right through the unit
        // volume around the origin, so both an entry and an exit must occur.
        for (int i = 0; i < 70; ++i) {
            // A kinematic body is driven by MovePosition here. Its 0.1 per step matches the 5
            // units/s of the other two kinds, so the same number of steps suits all three.
            if (kind == Mover::KinematicBody)
                rb->MovePosition(mover.transform().position() + Vector3(0.1f, 0, 0));
            fresh.Step(kStep);
        }
        EXPECT_GT(mover.transform().position().x, 3) << int(kind);
        // The order counts too: the volume hears of each change before the mover. The steps spent
        // inside must add nothing.
        EXPECT_EQ(events, (std::vector<std::string>{"Volume enter Mover", "Mover enter Volume",
                                                    "Volume exit Mover", "Mover exit Volume"}))
            << int(kind);
    }
}

// None of the three has a Rigidbody or a CharacterController, and a pair needs one on at least one
// side to report, even when a trigger is involved.
TEST_F(ContactsTest, StaticCollidersNeverReportEvenWhenOverlapping) {
    auto& a = Box("A", Vector3::zero, Vector3::one, true);
    auto& b = Box("B", Vector3(0.5f, 0, 0), Vector3::one);
    auto& c = Box("C", Vector3(-0.5f, 0, 0), Vector3::one);
    Log(a.gameObject());
    Log(b.gameObject());
    Log(c.gameObject());
    Steps(5);
    // Moving a collider through its transform does not turn it into a body, so the changed overlap
    // stays silent as well.
    b.transform().SetPosition(Vector3(0.2f, 0, 0));
    Steps(5);
    EXPECT_TRUE(events.empty());
}

TEST_F(ContactsTest, DeactivatingInsideATriggerForgetsThePairWithoutAnExit) {
    Log(Box("Volume", Vector3::zero, Vector3(4, 4, 4), true).gameObject());
    GameObject& body = Object("Body", Vector3::zero);
    body.AddComponent<SphereCollider>();
    body.AddComponent<Rigidbody>().useGravity = false;
    Log(body);
    Steps(2);
    EXPECT_EQ(events, (std::vector<std::string>{"Volume enter Body", "Body enter Volume"}));
    // Clearing here means the check after deactivation sees just what deactivation caused, which
    // must be nothing, not even an exit.
    events.clear();
    body.SetActive(false);
    Steps(2);
    EXPECT_TRUE(events.empty());
    body.SetActive(true);
    Steps(2);
    // Since the pair was forgotten, coming back in the same place counts as a new entry for both
    // sides.
    EXPECT_EQ(events, (std::vector<std::string>{"Volume enter Body", "Body enter Volume"}));
}

TEST_F(ContactsTest, DisablingTheTriggerColliderForgetsThePairWithoutAnExit) {
    auto& volume = Box("Volume", Vector3::zero, Vector3(4, 4, 4), true);
    Log(volume.gameObject());
    // The object is placed at y = -1 so that the capsule's centre, one unit up, is in the middle
    // of the volume.
    Controller(Vector3(0, -1, 0));
    Steps(2);
    ASSERT_EQ(events.size(), 1u);  // the controller's object has no listener
    volume.SetEnabled(false);
    Steps(2);
    // The count is still the one entry from before: disabling the trigger produced no exit.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ContactsTest, AFallingBodyReportsOneCollisionWithTheFloorToBoth) {
    Log(Floor().gameObject());
    GameObject& crate = Object("Crate", Vector3(0, 2, 0));
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    ContactLog& log = Log(crate);
    // The crate's underside has 1.5 units to fall, so these two seconds include the landing and a
    // long rest. Resting contact must not be reported as further collisions.
    Steps(100);
    EXPECT_EQ(events, (std::vector<std::string>{"Floor collide Crate", "Crate collide Floor"}));
    // This log belongs to the crate, so the collision is described from its side: the other object
    // is the floor, and the normal and relative velocity are the floor's toward the crate.
    ASSERT_EQ(log.collisions.size(), 1u);
    const Collision& c = log.collisions[0];
    EXPECT_EQ(&c.gameObject(), world.FindByPath("Floor"));
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f);  // from the floor toward the crate
    EXPECT_GT(c.relativeVelocity.y, 4);  // the floor rushing up at the crate at about 6 units/s
}

TEST_F(ContactsTest, ControllerWalkingIntoASolidReportsACollisionToBoth) {
    Floor();
    Log(Box("Event", Vector3(2, 1, 0), Vector3(1, 2, 1)).gameObject());
    CharacterController& cc = Controller(Vector3::zero);
    Log(cc.gameObject());
    // The box's near face is at x = 1.5, so the controller is stopped near x = 1 after about 17 of
    // the 40 steps and goes on pushing. The downward part keeps it on the floor, which gives the
    // floor contact counted below.
    cc.gameObject().AddComponent<Walker>().velocity = Vector3(3, -1, 0);
    Steps(40);
    auto count = [&](const std::string& line) {
        return std::count(events.begin(), events.end(), line);
    };
    // Lines are counted instead of comparing the whole list, so the order in which the floor and
    // the box are met does not matter. Staying pressed against either must still give one report.
    EXPECT_EQ(count("Event collide Player"), 1);
    EXPECT_EQ(count("Player collide Event"), 1);
    EXPECT_EQ(count("Player collide Floor"), 1);
}

TEST_F(ContactsTest, ContactsOfACompoundBodyAlsoReachTheBodysObject) {
    Log(Box("Volume", Vector3::zero, Vector3(4, 4, 4), true).gameObject());
    GameObject& body = Object("Body", Vector3(0, 0, 0));
    body.AddComponent<Rigidbody>().useGravity = false;
    Log(body);
    GameObject& part = world.CreateGameObject("Part", &body.transform());
    part.AddComponent<SphereCollider>();
    Log(part);
    Steps(1);
    // The volume is told about the part that owns the collider, once, and not about the body. On
    // the other side both the part and the object with the Rigidbody are told, the part first.
    EXPECT_EQ(events, (std::vector<std::string>{"Volume enter Part", "Part enter Volume",
                                                "Body enter Volume"}));
}

// Contacts reach behaviours that are switched off, as the mainstream engines do.
TEST_F(ContactsTest, ContactsReachDisabledBehaviours) {
    // This disables the listening behaviour, not the box collider, so the overlap is still
    // detected.
    Log(Box("Volume", Vector3::zero, Vector3(4, 4, 4), true).gameObject()).SetEnabled(false);
    GameObject& body = Object("Body", Vector3::zero);
    body.AddComponent<SphereCollider>();
    body.AddComponent<Rigidbody>().useGravity = false;
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Volume enter Body"}));
}

// A callback that destroys or deactivates its partner must not upset the rest of the step.
struct Deactivator : Behaviour {
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(ContactsTest, ACallbackMayDeactivateTheOtherSide) {
    GameObject& volume = Box("Volume", Vector3::zero, Vector3(4, 4, 4), true).gameObject();
    // The volume is called first and switches its partner off before the partner's own callback is
    // due. The volume has no log, so an event could come only from one of the bodies.
    volume.AddComponent<Deactivator>();
    GameObject& body = Object("Body", Vector3::zero);
    body.AddComponent<SphereCollider>();
    body.AddComponent<Rigidbody>().useGravity = false;
    Log(body);
    // A second body overlaps in the same step, so the step must go on to its pair after the first
    // body was switched off in the middle of the work.
    GameObject& second = Object("Second", Vector3(1, 0, 0));
    second.AddComponent<SphereCollider>();
    second.AddComponent<Rigidbody>().useGravity = false;
    Log(second);
    Steps(3);
    EXPECT_FALSE(body.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_TRUE(events.empty());  // each was switched off before hearing of the volume
}

struct Thrower : Behaviour {
    void OnTriggerEnter(Collider&) override { throw PlatformError("broken volume"); }
};

TEST_F(ContactsTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    ScopedLogCapture log;
    GameObject& volume = Box("Volume", Vector3::zero, Vector3(4, 4, 4), true).gameObject();
    volume.AddComponent<Thrower>();
    // The log is added after the thrower on the same object, so this checks that an exception
    // skips neither the object's later behaviours nor the other side.
    Log(volume);
    GameObject& body = Object("Body", Vector3::zero);
    body.AddComponent<SphereCollider>();
    body.AddComponent<Rigidbody>().useGravity = false;
    Log(body);
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Volume enter Body", "Body enter Volume"}));
    // One exception gives one error, and its text must name the object as well as carry the
    // exception's message.
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("'Volume'"), std::string::npos);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("broken volume"), std::string::npos);
}

}  // namespace
}  // namespace sg
