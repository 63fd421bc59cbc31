// Overlapping bodies: N kinematic boxes all at one place against the same boxes spread apart on a
// grid (touching nothing). Reports the mean frame (one physics step each) after a warm-up frame,
// and coincident / apart. At rest that should stay small: contacts that nothing changed are not
// looked for again. The moving case nudges every box each frame: then the coincident boxes make
// N*(N-1)/2 touching pairs, each found with an overlap test ("do they touch"), never with a
// penetration-depth solver.
//
//   bench_physics_overlap            1,000 boxes
//   bench_physics_overlap N [F]      N boxes, F measured frames (default 10)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace sg;

// Counts the trigger-free contacts reported, so the work cannot be skipped unseen.
struct Toucher : Behaviour {
    static inline long long touches = 0;
    void OnCollisionEnter(Collision&) override { ++touches; }
};

// With `moving`, every box is nudged each frame, so every pair is looked at again.
double MeanFrameMs(int count, int frames, bool coincident, bool moving, long long& touches) {
    World world;
    std::vector<Transform*> bodies;
    int side = 1;
    while (side * side < count) ++side;
    for (int i = 0; i < count; ++i) {
        GameObject& go = world.CreateGameObject("Box" + std::to_string(i));
        Vector3 p = coincident ? Vector3::zero : Vector3((i % side) * 3.0f, 0, (i / side) * 3.0f);
        go.transform().SetPosition(p);
        go.AddComponent<BoxCollider>();
        go.AddComponent<Rigidbody>().isKinematic = true;
        if (i == 0) go.AddComponent<Toucher>();
        bodies.push_back(&go.transform());
    }
    const float dt = world.time().fixedDeltaTime;  // one physics step per frame
    Toucher::touches = 0;
    world.Step(dt);  // warm-up: registration, first contacts
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        if (moving) {
            Vector3 nudge(f % 2 ? 0.001f : -0.001f, 0, 0);
            for (Transform* t : bodies) t->SetPosition(t->position() + nudge);
        }
        world.Step(dt);
    }
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    touches = Toucher::touches;
    return took.count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    int frames = argc > 2 ? std::atoi(argv[2]) : 10;
    if (count <= 0 || frames <= 0) {
        std::fprintf(stderr, "usage: bench_physics_overlap [boxes] [frames]\n");
        return 2;
    }
    std::printf("%8s %8s %8s %14s %14s %8s %6s %14s\n", "boxes", "frames", "case", "apart_ms/fr",
                "coincident_ms", "ratio", "aim", "first_touches");
    for (bool moving : {false, true}) {
        long long touchesApart = 0, touchesTogether = 0;
        double apart = MeanFrameMs(count, frames, false, moving, touchesApart);
        double together = MeanFrameMs(count, frames, true, moving, touchesTogether);
        std::printf("%8d %8d %8s %14.3f %14.3f %8.2f %6s %7lld/%-6lld\n", count, frames,
                    moving ? "moving" : "resting", apart, together, together / apart,
                    moving ? "-" : "<= 3", touchesApart, touchesTogether);
    }
    return 0;
}
