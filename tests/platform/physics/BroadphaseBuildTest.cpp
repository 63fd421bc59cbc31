// Colliders that enter the world in bulk (a scene's open) and those that come one at a time give
// the same answers: equal hits go to the collider registered first, whatever the shape of the
// broadphase tree, and colliders changed or removed before the tree is built are handled.
#include <algorithm>
#include <string>

#include "PhysicsFixture.h"

namespace sg {
namespace {

using BroadphaseBuildTest = PhysicsTest;

BoxCollider& AddBox(World& w, const std::string& name, const Vector3& position,
                    const Vector3& size) {
    GameObject& go = w.CreateGameObject(name);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

// Every tile of a grid twice, at the same place: first all the "A" tiles, then all the "B" ones.
// Each hit on a tile is a tie between its two copies. With `queryEach`, a query follows each new
// collider (the tree grows one leaf at a time); without, a frame passes after the last one.
void BuildTiles(World& w, bool queryEach) {
    for (const char* copy : {"A", "B"}) {
        for (int x = 0; x < 12; ++x) {
            for (int z = 0; z < 12; ++z) {
                AddBox(w, std::string(copy) + std::to_string(x) + "_" + std::to_string(z),
                       Vector3(x * 2.0f, -0.5f, z * 2.0f), Vector3(2, 1, 2));
                if (queryEach) Physics::Raycast(Vector3(0, 5, 0), Vector3::down);
            }
        }
    }
    if (!queryEach) w.Step(0.02f);
}

// What a controller dropping onto the tiles and rays cast down and across report, as text.
std::vector<std::string> Answers(World& w) {
    std::vector<std::string> out;
    GameObject& player = w.CreateGameObject("Player");
    auto& cc = player.AddComponent<CharacterController>();
    cc.center = Vector3(0, 1, 0);
    PhysicsWorld& physics = w.Service<PhysicsWorld>();
    for (float x : {0.0f, 1.0f, 3.0f, 7.5f, 14.0f, 21.0f}) {
        for (float z : {0.0f, 2.0f, 5.0f, 13.0f}) {
            player.transform().SetPosition(Vector3(x, 3, z));
            physics.SyncForQuery();
            PhysicsWorld::ShapeHit hit;
            Vector3 centre = cc.transform().TransformPoint(cc.center);
            if (physics.SweepController(cc, centre, Vector3::down, 5, hit))
                out.push_back("sweep " + hit.collider->gameObject().name + " " +
                              std::to_string(hit.distance));
            RaycastHit ray;
            if (Physics::Raycast(Vector3(x, 5, z), Vector3::down, &ray))
                out.push_back("ray " + ray.collider->gameObject().name + " " +
                              std::to_string(ray.distance));
            for (const RaycastHit& h :
                 Physics::RaycastAll(Ray(Vector3(-5, -0.5f, z), Vector3::right), 100))
                out.push_back("all " + h.collider->gameObject().name);
        }
    }
    return out;
}

TEST_F(BroadphaseBuildTest, EqualHitsGoToTheColliderRegisteredFirstHoweverTheTreeWasBuilt) {
    std::vector<std::string> oneByOne, atOnce;
    {
        World w;
        BuildTiles(w, true);
        oneByOne = Answers(w);
    }
    {
        World w;
        BuildTiles(w, false);
        atOnce = Answers(w);
    }
    ASSERT_FALSE(atOnce.empty());
    EXPECT_EQ(oneByOne, atOnce);
    for (const std::string& line : atOnce) {
        if (line.rfind("all ", 0) == 0) continue;  // lists both copies, in id order
        EXPECT_EQ(line.find(" B"), std::string::npos) << line;
    }
    size_t sweeps = std::count_if(atOnce.begin(), atOnce.end(),
                                  [](const std::string& s) { return s.rfind("sweep ", 0) == 0; });
    EXPECT_EQ(sweeps, 24u);  // every drop lands on a tile
}

TEST_F(BroadphaseBuildTest, CollidersChangedOrRemovedBeforeTheTreeIsBuiltAreAnsweredAsTheyAreNow) {
    {  // a world closed before anything asked about its colliders
        World closing;
        for (int i = 0; i < 100; ++i)
            AddBox(closing, "Loose" + std::to_string(i), Vector3(i * 2.0f, 0, 0), Vector3::one);
        EXPECT_EQ(closing.Service<PhysicsWorld>().colliderCount(), 100);
    }
    // 200 colliders in a row along x (BoxN at x = 2N), none queried yet; some change at once.
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 200; ++i)
        boxes.push_back(&Box("Box" + std::to_string(i), Vector3(i * 2.0f, 0, 0), Vector3::one));
    world.DestroyImmediate(&boxes[30]->gameObject());
    boxes[10]->SetEnabled(false);
    boxes[20]->gameObject().SetActive(false);
    boxes[40]->size = Vector3(1, 1, 5);                      // reaches z = 2.5
    boxes[50]->transform().SetPosition(Vector3(100, 0, 2));  // off the row
    boxes[60]->size = Vector3::zero;                         // no shape: out of the world
    struct Case {
        Vector3 origin;
        Vector3 direction;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {Vector3(20, 5, 0), Vector3::down, {}},          // disabled
        {Vector3(40, 5, 0), Vector3::down, {}},          // inactive
        {Vector3(60, 5, 0), Vector3::down, {}},          // destroyed
        {Vector3(80, 5, 2), Vector3::down, {"Box40"}},   // grown
        {Vector3(100, 5, 2), Vector3::down, {"Box50"}},  // moved here
        {Vector3(100, 5, 0), Vector3::down, {}},         // moved away
        {Vector3(120, 5, 0), Vector3::down, {}},         // no shape
        {Vector3(122, 5, 0), Vector3::down, {"Box61"}},
        {Vector3(15, 0, 0), Vector3::right, {"Box8", "Box9", "Box11", "Box12"}},
        {Vector3(400, 5, 0), Vector3::down, {}},
    };
    for (int round = 0; round < 3; ++round) {  // before the first frame, after it, after a few more
        if (round == 2) Box("Late", Vector3(400, 0, 0), Vector3::one);
        for (const Case& c : cases) {
            std::vector<std::string> want = c.hits;
            if (round == 2 && c.origin.x == 400) want = {"Late"};
            std::vector<std::string> got;
            for (const RaycastHit& h : Physics::RaycastAll(Ray(c.origin, c.direction), 10))
                got.push_back(h.collider->gameObject().name);
            EXPECT_EQ(got, want) << "round " << round << " from " << c.origin.ToString();
        }
        EXPECT_EQ(world.Service<PhysicsWorld>().colliderCount(), round == 2 ? 197 : 196);
        world.Step(kStep);
    }
}

}  // namespace
}  // namespace sg
