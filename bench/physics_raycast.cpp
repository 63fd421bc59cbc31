// Ray casts against 10,000 static colliders (boxes, some turned, spheres and capsules): our layer
// (Physics::Raycast, closest hit, default layers) against Bullet's own btCollisionWorld::rayTest
// with its closest-hit callback, on an equivalent collision world built from the same shapes.
// Each iteration casts the same 1,000 random rays of length 50. The "Ratio" case times both in
// the same loop and reports ours / Bullet's.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace sg;

constexpr int kColliders = 10000;
constexpr int kRays = 1000;
constexpr float kRayLength = 50;

// Holds one random scene twice, as engine colliders in world and as Bullet objects in bulletWorld.
// The constructor fills both from the same drawn values, and the two passes then cast the same
// stored rays without changing either, so their hit counts can be compared.
struct RayScene {
    RayScene() {
        // The fixed seed makes repeated runs of one build measure the same scene and rays.
        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> x(-100, 100), y(0, 20), size(0.5f, 3), angle(0, 360);
        for (int i = 0; i < kColliders; ++i) {
            GameObject& go = world.CreateGameObject("Collider");
            Vector3 p(x(rng), y(rng), x(rng));
            // Every third collider is turned. As 3 and 4 share no factor, the turns fall on all
            // shapes: among indices 0 to 11, the turned ones are 0 (box), 3 (capsule), 6 (sphere)
            // and 9 (box).
            Quaternion r = i % 3 == 0 ? Quaternion::Euler(angle(rng), angle(rng), angle(rng))
                                      : Quaternion::identity();
            go.transform().SetPosition(p);
            go.transform().SetRotation(r);
            btTransform t(btQuaternion(r.x, r.y, r.z, r.w), btVector3(p.x, p.y, p.z));
            std::unique_ptr<btCollisionShape> shape;
            float a = size(rng), b = size(rng), c = size(rng);
            switch (i % 4) {
                // Two of the four cases are boxes, giving 5,000 boxes, 2,500 spheres and 2,500
                // capsules.
                case 0:
                case 1: {
                    go.AddComponent<BoxCollider>().size = Vector3(a, b, c);
                    // Bullet takes half extents, so each full size is halved.
                    shape = std::make_unique<btBoxShape>(btVector3(a / 2, b / 2, c / 2));
                    break;
                }
                case 2: {
                    go.AddComponent<SphereCollider>().radius = a / 2;
                    shape = std::make_unique<btSphereShape>(a / 2);
                    break;
                }
                default: {
                    auto& capsule = go.AddComponent<CapsuleCollider>();
                    capsule.radius = a / 4;
                    capsule.height = a / 2 + b;
                    // Bullet's capsule height leaves out the round caps, while the height set
                    // above includes them. With a = 2 and b = 1, the radius is 0.5 and the full
                    // height 2, which is Bullet's 1 plus two caps of 0.5.
                    shape = std::make_unique<btCapsuleShape>(a / 4, b);
                    break;
                }
            }
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setWorldTransform(t);
            // Shape and transform must be set by now, because adding the object computes its
            // bounding box from them.
            bulletWorld.addCollisionObject(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        Physics::SyncTransforms();
        bulletWorld.updateAabbs();
        broadphase
            .optimize();  // our layer rebuilds its tree after a large load; give Bullet the same

        std::uniform_real_distribution<float> unit(-1, 1);
        for (int i = 0; i < kRays; ++i) {
            Vector3 d;
            // Draws again while the direction is shorter than 0.1, since a near-zero vector gives
            // no dependable direction. The 0.3 keeps rays fairly flat, as the scene is 200 wide
            // but only 20 high.
            do d = Vector3(unit(rng), unit(rng) * 0.3f, unit(rng));
            while (d.sqrMagnitude() < 0.01f);
            rays.push_back(Ray(Vector3(x(rng), y(rng), x(rng)), d));
        }
    }

    int OurPass() {
        int hits = 0;
        RaycastHit hit;
        for (const Ray& ray : rays) hits += Physics::Raycast(ray, &hit, kRayLength);
        return hits;
    }

    int BulletPass() {
        int hits = 0;
        for (const Ray& ray : rays) {
            Vector3 o = ray.origin(), e = ray.GetPoint(kRayLength);
            btVector3 from(o.x, o.y, o.z), to(e.x, e.y, e.z);
            // A new callback for each ray, because it keeps the closest hit fraction found so far,
            // and a reused one would cut the next ray short.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            bulletWorld.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        return hits;
    }

    World world;
    // Bullet's world is built from pointers to the three members before it, so they must stay
    // declared ahead of it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld bulletWorld{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<Ray> rays;
};

RayScene& TheRayScene() {
    // Built on the first call and shared by the benchmarks, which fetch it before their timed
    // loops, so building is never timed.
    static RayScene scene;
    return scene;
}

void BM_OurRaycast(benchmark::State& state) {
    RayScene& s = TheRayScene();
    int hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hits = s.OurPass());
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_OurRaycast)->Unit(benchmark::kMicrosecond);

void BM_BulletRayTest(benchmark::State& state) {
    RayScene& s = TheRayScene();
    int hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hits = s.BulletPass());
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_BulletRayTest)->Unit(benchmark::kMicrosecond);

void BM_Ratio(benchmark::State& state) {
    RayScene& s = TheRayScene();
    using Clock = std::chrono::steady_clock;
    double ours = 0, bullet = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(s.OurPass());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(s.BulletPass());
        auto t2 = Clock::now();
        // Sums both sides over all iterations and divides once at the end, so a slow spell of the
        // machine tends to weigh on both.
        ours += std::chrono::duration<double>(t1 - t0).count();
        bullet += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ours_over_bullet"] = ours / bullet;
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
