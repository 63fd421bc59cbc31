#pragma once
// A fresh world per test with the core and physics types registered, and helpers that build
// colliders in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/RegisterCore.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sg {

// Writes every contact callback of its object to a shared list: "<object> <event> <other>".
struct ContactLog : Behaviour {
    std::vector<std::string>* out = nullptr;
    void Note(const char* what, const Collider& other) {
        if (out) out->push_back(gameObject().name + " " + what + " " + other.gameObject().name);
    }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(Collision& c) override {
        Note("collide", *c.collider);
        collisions.push_back(c);
    }
    void OnControllerColliderHit(ControllerColliderHit& hit) override { hits.push_back(hit); }
    std::vector<Collision> collisions;
    std::vector<ControllerColliderHit> hits;
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCore(Registry::Instance());
        RegisterPhysics(Registry::Instance());
    }

    static constexpr float kStep = 0.02f;  // one fixed step per frame
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }

    GameObject& Object(const std::string& name, const Vector3& position) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        return go;
    }
    BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size,
                     bool trigger = false) {
        BoxCollider& box = Object(name, position).AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    // A floor whose top face is at y = 0.
    BoxCollider& Floor() { return Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40)); }
    // A controller whose feet are at `feet` (capsule radius 0.5, height 2).
    CharacterController& Controller(const Vector3& feet) {
        GameObject& go = Object("Player", feet);
        auto& cc = go.AddComponent<CharacterController>();
        cc.center = Vector3(0, 1, 0);
        return cc;
    }
    ContactLog& Log(GameObject& go) {
        auto& log = go.AddComponent<ContactLog>();
        log.out = &events;
        return log;
    }

    World world;
    std::vector<std::string> events;
};

}  // namespace sg
