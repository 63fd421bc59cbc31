/*
 * Describes the physics enums and components to the registry, pairing each text name with an
 * enumerator or a member pointer. The chained calls add a base, a description and fields to the
 * component just named. Collider carries the settings common to the shapes, which name it as their
 * base, while Rigidbody sits directly on Behaviour. The types and defaults in the field texts are
 * plain strings that nothing ties to the member initialisers, so a changed default has to be
 * edited in both places.
 */
#include "platform/physics/RegisterPhysics.h"

#include "platform/core/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sg {

void RegisterPhysics(Registry& r) {
    // The last three names are sums of the single bits: FreezePosition is 2 + 4 + 8 = 14,
    // FreezeRotation is 16 + 32 + 64 = 112 and FreezeAll is 14 + 112 = 126.
    r.Enum<RigidbodyConstraints>("RigidbodyConstraints", {{"None", None},
                                                          {"FreezePositionX", FreezePositionX},
                                                          {"FreezePositionY", FreezePositionY},
                                                          {"FreezePositionZ", FreezePositionZ},
                                                          {"FreezeRotationX", FreezeRotationX},
                                                          {"FreezeRotationY", FreezeRotationY},
                                                          {"FreezeRotationZ", FreezeRotationZ},
                                                          {"FreezePosition", FreezePosition},
                                                          {"FreezeRotation", FreezeRotation},
                                                          {"FreezeAll", FreezeAll}});
    r.Enum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                    {"Acceleration", ForceMode::Acceleration},
                                    {"Impulse", ForceMode::Impulse},
                                    {"VelocityChange", ForceMode::VelocityChange}});
    // The registered names differ from the enumerators here: "Sides" stands for CollidedSides, so
    // renaming one side does not rename the other.
    r.Enum<CollisionFlags>("CollisionFlags", {{"None", CollisionNone},
                                              {"Sides", CollidedSides},
                                              {"Above", CollidedAbove},
                                              {"Below", CollidedBelow}});
    r.Enum<QueryTriggerInteraction>("QueryTriggerInteraction",
                                    {{"UseGlobal", QueryTriggerInteraction::UseGlobal},
                                     {"Ignore", QueryTriggerInteraction::Ignore},
                                     {"Collide", QueryTriggerInteraction::Collide}});

    // isTrigger and center are bound here once, through Collider's own members; the shapes below
    // add just their dimensions.
    r.Component<Collider>("Collider")
        .Base<Behaviour>()
        .Doc("Base of the colliders; \"enabled\" (default true) takes it in and out of physics.")
        .Field("isTrigger", &Collider::isTrigger,
               "bool, false: a volume reporting entries and exits, blocking nothing")
        .Field("center", &Collider::center,
               "3-vector, (0, 0, 0): shape centre in the object's local space");
    r.Component<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("size", &BoxCollider::size,
               "3-vector, (1, 1, 1): edge lengths in local units, all positive");
    // With radius 0.5, an object scaled (1, 3, 2) gets a sphere of radius 1.5, since a sphere
    // cannot stretch along one axis.
    r.Component<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("radius", &SphereCollider::radius,
               "float, 0.5: local units, scaled by the largest scale axis");
    r.Component<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius, "float, 0.5: local units")
        .Field("height", &CapsuleCollider::height,
               "float, 2: end to end, caps included; below 2 x radius a sphere")
        .Field("direction", &CapsuleCollider::direction,
               "int, 1: the local axis it lies along (0 x, 1 y, 2 z)");
    // Having Collider as base also brings in isTrigger, but IsTrigger answers false for a body
    // marked as controller, so setting it does not turn a controller into a volume.
    r.Component<CharacterController>("CharacterController")
        .Base<Collider>()
        .Doc(
            "An upright capsule moved by script (Move, SimpleMove) that slides, steps and reports "
            "hits.")
        .Field("radius", &CharacterController::radius, "float, 0.5: local units")
        .Field("height", &CharacterController::height, "float, 2: end to end, caps included")
        .Field("slopeLimit", &CharacterController::slopeLimit,
               "float, 45: degrees; steeper ground is a wall")
        .Field("stepOffset", &CharacterController::stepOffset,
               "float, 0.3: units; obstacles this high are stepped onto")
        .Field("skinWidth", &CharacterController::skinWidth,
               "float, 0.08: kept for scenes; the gap is a fixed 1 mm");
    // constraints is bound as an int rather than as the enum because it holds combinations:
    // FreezePositionX with FreezeRotationY is 2 + 32 = 34, which has no enumerator of its own. A
    // mass that is not positive is accepted as a value, and AddForce and AddTorque then divide by
    // 1.
    r.Component<Rigidbody>("Rigidbody")
        .Base<Behaviour>()
        .Doc(
            "A body moved by the physics step: gravity, velocity, drag; stopped by solid "
            "colliders.")
        .Field("mass", &Rigidbody::mass, "float, 1: kg")
        .Field("useGravity", &Rigidbody::useGravity, "bool, true")
        .Field("isKinematic", &Rigidbody::isKinematic,
               "bool, false: moved only by MovePosition and scripts")
        .Field("constraints", &Rigidbody::constraints,
               "int, 0: RigidbodyConstraints bits of frozen world axes")
        .Field("velocity", &Rigidbody::velocity, "3-vector, (0, 0, 0): units per second")
        .Field("angularVelocity", &Rigidbody::angularVelocity,
               "3-vector, (0, 0, 0): radians per second")
        .Field("drag", &Rigidbody::drag, "float, 0: per second")
        .Field("angularDrag", &Rigidbody::angularDrag, "float, 0.05: per second");
}

}  // namespace sg
