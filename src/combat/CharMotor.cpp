/*
 * Drives a CharacterController from a velocity kept between steps. UpdateFunction bends that
 * velocity toward the input, adds gravity and jumps, carries the character along with its
 * platform, moves the controller, and then derives the new velocity from the distance really
 * covered. During the move, OnControllerColliderHit reports the ground normal and the platform
 * underfoot, so both are cleared just before it and read just after. The step runs from Update or
 * FixedUpdate depending on useFixedUpdate, while platform velocity is measured in FixedUpdate
 * either way.
 */
#include "combat/CharMotor.h"

#include <cmath>

#include "platform/physics/Collision.h"

namespace sg {

namespace {
Matrix4x4 LocalToWorld(const Transform& t) {
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}
Vector3 Horizontal(const Vector3& v) { return Vector3(v.x, 0, v.z); }
// Interned once, not looked up by name at every send.
const MessageId kOnFall = MessageId::Of("OnFall");
const MessageId kOnLand = MessageId::Of("OnLand");
const MessageId kOnJump = MessageId::Of("OnJump");
const MessageId kOnExternalVelocity = MessageId::Of("OnExternalVelocity");
}  // namespace

void CharMotor::Awake() {
    tr = &transform();
    controller = GetComponent<CharacterController>();
}

// Warns once per component, then stays quiet, because this is asked at every step.
bool CharMotor::Ready() {
    if (controller && tr) return true;
    if (!warned_) {
        warned_ = true;
        Debug::LogWarning(LogPrefix() +
                          ": no CharacterController on the object; the motor does nothing");
    }
    return false;
}

void CharMotor::Update() {
    if (!useFixedUpdate) UpdateFunction();
}

// The platform is measured before UpdateFunction runs, so a jump or fall in the same step carries
// off an up-to-date platformVelocity.
void CharMotor::FixedUpdate() {
    if (movingPlatform.enabled) {
        if (Transform* platform = movingPlatform.activePlatform.Get()) {
            float dt = Time::deltaTime();
            // A platform just stepped on has its matrix stored by the landing step, not by a
            // physics step, so the first pass only records a fresh matrix and clears newPlatform.
            if (!movingPlatform.newPlatform && dt > 0) {
                Matrix4x4 now = LocalToWorld(*platform);
                // The same local point is mapped through the new and the old matrix, so turning
                // and scaling count as well as travel. A point that moved 0.1 units in 0.02 s
                // gives 5 units/s.
                movingPlatform.platformVelocity =
                    (now.MultiplyPoint3x4(movingPlatform.activeLocalPoint) -
                     movingPlatform.lastMatrix.MultiplyPoint3x4(movingPlatform.activeLocalPoint)) /
                    dt;
            }
            movingPlatform.lastMatrix = LocalToWorld(*platform);
            movingPlatform.newPlatform = false;
        } else {
            movingPlatform.platformVelocity = Vector3::zero;
        }
    }
    if (useFixedUpdate) UpdateFunction();
}

void CharMotor::UpdateFunction() {
    float dt = Time::deltaTime();
    // A step of no time (time scale 0) moves nothing and keeps the velocity: the velocity is the
    // displacement divided by the step.
    if (!(dt > 0) || !Ready()) return;
    Transform& t = *tr;
    CharacterController& cc = *controller;

    // The step works on a copy. ApplyGravityAndJumping still needs the old movement.velocity.y,
    // because the input step zeroes the copy's y in the air.
    Vector3 velocity = movement.velocity;
    velocity = ApplyInputVelocityChange(velocity, dt);
    velocity = ApplyGravityAndJumping(velocity, dt);

    // The point stored at the end of the last step is mapped through the platform's present pose,
    // and the character is moved by the difference.
    if (MoveWithPlatform()) {
        Transform& platform = *movingPlatform.activePlatform;
        Vector3 newGlobalPoint = platform.TransformPoint(movingPlatform.activeLocalPoint);
        Vector3 moveDistance = newGlobalPoint - movingPlatform.activeGlobalPoint;
        if (moveDistance.sqrMagnitude() > 0) cc.Move(moveDistance);
        Quaternion newGlobalRotation = platform.rotation() * movingPlatform.activeLocalRotation;
        Quaternion rotationDiff =
            newGlobalRotation * Quaternion::Inverse(movingPlatform.activeGlobalRotation);
        // Only the turn about the vertical axis is passed on, so a tilting platform doesn't tip
        // the character over.
        float yRotation = rotationDiff.eulerAngles().y;
        if (yRotation != 0) t.Rotate(Vector3(0, yRotation, 0));
    }

    // Taken after the platform has carried the character, so that ride isn't counted as the
    // character's own velocity below.
    Vector3 lastPosition = t.position();
    Vector3 offset = velocity * dt;
    // On the ground the move is pressed down so that steps and downhill slopes don't break
    // contact. With stepOffset 0.3, a horizontal move of 0.1 is pressed down 0.3 and one of 0.5 is
    // pressed down 0.5.
    float pushDown = std::max(cc.stepOffset, Horizontal(offset).magnitude());
    if (grounded) offset -= Vector3::up * pushDown;

    // OnControllerColliderHit fills these in again during cc.Move. If they weren't cleared, ground
    // from the step before would still count after walking off an edge.
    movingPlatform.hitPlatform = nullptr;
    groundNormal = Vector3::zero;
    movement.collisionFlags = cc.Move(offset);
    // Stored after the move, because the hit handler compares new contacts with the previous
    // step's point and normal.
    movement.lastHitPoint = movement.hitPoint;
    lastGroundNormal = groundNormal;

    if (movingPlatform.enabled &&
        movingPlatform.activePlatform.Get() != movingPlatform.hitPlatform.Get()) {
        // With no platform hit, the old one stays active. PermaLocked relies on this to keep
        // following it in the air.
        if (Transform* hit = movingPlatform.hitPlatform.Get()) {
            movingPlatform.activePlatform = hit;
            movingPlatform.lastMatrix = LocalToWorld(*hit);
            movingPlatform.newPlatform = true;
        }
    }

    Vector3 oldH = Horizontal(velocity);
    movement.velocity = (t.position() - lastPosition) / dt;
    Vector3 newH = Horizontal(movement.velocity);
    // Without wanted horizontal motion, any sideways shift came from collisions and is dropped.
    if (oldH.sqrMagnitude() == 0) {
        movement.velocity = Vector3(0, movement.velocity.y, 0);
    } else {
        // Keeps the share of the wanted motion that was achieved along its own direction. Wanting
        // 4 units/s and getting 2 gives 0.5, so 2 remain; the clamp stops a collision from
        // reversing the motion or speeding it up.
        float projected = Vector3::Dot(newH, oldH) / oldH.sqrMagnitude();
        movement.velocity = oldH * Mathf::Clamp01(projected) + Vector3::up * movement.velocity.y;
    }
    // The character ended lower than its velocity asked for. When moving down, that is the effect
    // of pushDown, so the wanted value is restored: asked -0.5, measured -3, kept -0.5.
    if (movement.velocity.y < velocity.y - 0.001f) {
        if (movement.velocity.y < 0)
            movement.velocity.y = velocity.y;
        else
            jumping.holdingJumpButton = false;  // the head hit something
    }

    // Ground was lost without a jump. A jump clears grounded before the move, so it doesn't pass
    // through here or send OnFall.
    if (grounded && !IsGroundedTest()) {
        grounded = false;
        if (movingPlatform.enabled &&
            (movingPlatform.movementTransfer == MovementTransferOnJump::InitTransfer ||
             movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer)) {
            movement.frameVelocity = movingPlatform.platformVelocity;
            movement.velocity += movingPlatform.platformVelocity;
        }
        gameObject().SendMessage(kOnFall);
        // No ground met the downward press, so it is taken back; otherwise walking off an edge
        // would drop the character by pushDown at once.
        t.SetPosition(t.position() + Vector3::up * pushDown);
    } else if (!grounded && IsGroundedTest()) {
        grounded = true;
        jumping.jumping = false;
        StartCoroutine(SubtractNewPlatformVelocity());
        gameObject().SendMessage(kOnLand);
    }

    // Tested again because grounded and activePlatform may have changed during the move.
    if (MoveWithPlatform()) {
        Transform& platform = *movingPlatform.activePlatform;
        // The anchor is the centre of the capsule's lower sphere: with center.y 1, height 2 and
        // radius 0.5 it lies 0.5 above the position. Storing it in platform space lets the next
        // step see how far the platform took it.
        movingPlatform.activeGlobalPoint =
            t.position() + Vector3::up * (cc.center.y - cc.height * 0.5f + cc.radius);
        movingPlatform.activeLocalPoint =
            platform.InverseTransformPoint(movingPlatform.activeGlobalPoint);
        movingPlatform.activeGlobalRotation = t.rotation();
        movingPlatform.activeLocalRotation =
            Quaternion::Inverse(platform.rotation()) * t.rotation();
    }
}

// Brings the horizontal velocity closer to the wanted one by at most one step of acceleration. It
// must run before ApplyGravityAndJumping, which supplies the vertical part in the air.
Vector3 CharMotor::ApplyInputVelocityChange(Vector3 velocity, float dt) {
    if (!canControl) inputMoveDirection = Vector3::zero;

    Vector3 desired;
    if (grounded && TooSteep()) {
        // The horizontal part of the normal points downhill. With speedControl 0.4 and
        // slidingSpeed 10, full input downhill gives 14 units/s and full input uphill gives 6, so
        // input changes the slide but needn't stop it.
        desired = Horizontal(groundNormal).normalized();
        Vector3 projected = Vector3::Project(inputMoveDirection, desired);
        desired = desired + projected * sliding.speedControl +
                  (inputMoveDirection - projected) * sliding.sidewaysControl;
        desired *= sliding.slidingSpeed;
    } else {
        desired = DesiredHorizontalVelocity();
    }

    // The platform's velocity at take-off becomes part of the target, so air control doesn't brake
    // it away.
    if (movingPlatform.enabled &&
        movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer) {
        desired += movement.frameVelocity;
        desired.y = 0;
    }

    // On the ground the target is tilted along the slope. In the air y is zeroed so that the
    // acceleration limit applies to horizontal change alone.
    if (grounded)
        desired = AdjustGroundVelocityToNormal(desired, groundNormal);
    else
        velocity.y = 0;

    // An acceleration of 30 with a step of 0.02 s allows a change of 0.6 units/s; a smaller
    // difference is closed completely.
    float maxChange =
        (grounded ? movement.maxGroundAcceleration : movement.maxAirAcceleration) * dt;
    Vector3 change = desired - velocity;
    if (change.sqrMagnitude() > maxChange * maxChange) change = change.normalized() * maxChange;
    // Without control the wanted input is zero, so the character brakes on the ground, but in the
    // air it keeps its momentum.
    if (grounded || canControl) velocity += change;
    // Uphill, the controller climbs by itself as it is pushed along; adding upward velocity could
    // lift it off the ground. Downward velocity is kept to follow descents.
    if (grounded) velocity.y = std::min(velocity.y, 0.0f);
    return velocity;
}

Vector3 CharMotor::ApplyGravityAndJumping(Vector3 velocity, float dt) {
    // Returns before the button handling, so presses made while gravity is frozen aren't recorded.
    if (freezeGravity) {
        velocity.y = 0;
        return velocity;
    }
    float now = Time::time();
    if (!inputJump || !canControl) {
        jumping.holdingJumpButton = false;
        jumping.lastButtonDownTime = -100;
    }
    // The press time is stored once per hold, with a negative value meaning none. A press at 5.0 s
    // still jumps on a landing before 5.2 s, while a button held longer than that must be released
    // first.
    if (inputJump && jumping.lastButtonDownTime < 0 && canControl) jumping.lastButtonDownTime = now;

    if (grounded) {
        // Gravity is applied even when standing, which keeps the move pointing downward;
        // OnControllerColliderHit accepts ground only in that case.
        velocity.y = std::min(0.0f, velocity.y) - movement.gravity * dt;
    } else {
        // Takes the vertical speed from the last step's result, since the copy's y was zeroed by
        // ApplyInputVelocityChange.
        movement.velocity.y = std::min(movement.velocity.y, limitVelocityY);
        velocity.y = movement.velocity.y - movement.gravity * dt;
        // While the button is held, gravity is cancelled along jumpDir for as long as extraHeight
        // takes at take-off speed. With gravity 10, baseHeight 1.25 and extraHeight 2.5, the speed
        // is 5 and the hold lasts 0.5 s.
        if (jumping.jumping && jumping.holdingJumpButton &&
            now <
                jumping.lastStartTime + jumping.extraHeight / JumpVerticalSpeed(jumping.baseHeight))
            velocity += jumping.jumpDir * movement.gravity * dt;
        velocity.y = std::max(velocity.y, -movement.maxFallSpeed);
    }

    if (grounded) {
        if (jumping.enabled && canControl && now - jumping.lastButtonDownTime < kJumpBufferTime) {
            // Cleared at once so that UpdateFunction neither presses the character down nor treats
            // the take-off as a fall.
            grounded = false;
            jumping.jumping = true;
            jumping.lastStartTime = now;
            // Uses up the press, so one press doesn't start a second jump.
            jumping.lastButtonDownTime = -100;
            jumping.holdingJumpButton = true;
            // An amount of 0 jumps straight up and 1 jumps along the ground normal.
            jumping.jumpDir =
                Vector3::Slerp(Vector3::up, groundNormal,
                               TooSteep() ? jumping.steepPerpAmount : jumping.perpAmount);
            // Removes the gravity added above, so the jump starts with its full speed.
            velocity.y = 0;
            velocity += jumping.jumpDir * JumpVerticalSpeed(jumping.baseHeight);
            if (movingPlatform.enabled &&
                (movingPlatform.movementTransfer == MovementTransferOnJump::InitTransfer ||
                 movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer)) {
                // frameVelocity remembers the platform's share, which PermaTransfer adds to the
                // target velocity until ground is touched.
                movement.frameVelocity = movingPlatform.platformVelocity;
                velocity += movingPlatform.platformVelocity;
            }
            gameObject().SendMessage(kOnJump);
        } else {
            jumping.holdingJumpButton = false;
        }
    }
    return velocity;
}

// The speed that just reaches height under gravity, from v² = 2gh: height 1.25 with gravity 10
// gives 5. The lower bound keeps a negative product from producing NaN.
float CharMotor::JumpVerticalSpeed(float height) const {
    return std::sqrt(std::max(0.0f, 2 * height * movement.gravity));
}

// The input's length scales the result, so an input of length 0.5 asks for half the allowed speed.
Vector3 CharMotor::DesiredHorizontalVelocity() const {
    Vector3 local = tr->InverseTransformDirection(inputMoveDirection);
    float maxSpeed = MaxSpeedInDirection(local);
    if (grounded) {
        // The angle comes from the motion of the last step, positive when climbing: equal forward
        // and upward speed reads as 45 degrees. The clamp keeps rounding from pushing asin out of
        // its range.
        float slope =
            std::asin(Mathf::Clamp(movement.velocity.normalized().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
        maxSpeed *= movement.slopeSpeedMultiplier.Evaluate(slope);
    }
    return tr->TransformDirection(local * maxSpeed);
}

float CharMotor::MaxSpeedInDirection(const Vector3& d) const {
    if (d.sqrMagnitude() == 0) return 0;
    float along = d.z > 0 ? movement.maxForwardSpeed : movement.maxBackwardsSpeed;
    float side = movement.maxSidewaysSpeed;
    // An axis whose speed is 0 allows no movement along it: a direction with a part along such an
    // axis gets no speed, and one without gets the other axis's speed.
    if (side == 0 || along == 0) {
        if ((side == 0 && d.x != 0) || (along == 0 && d.z != 0)) return 0;
        return side == 0 ? along : side;
    }
    // The limits form an ellipse, and the result is its radius in direction d. With along 10 and
    // side 5, a diagonal has k = 2 and gives about 6.32, between the two limits.
    float k = along / side;
    Vector3 u = Vector3(d.x, 0, d.z / k).normalized();
    return Vector3(u.x, 0, u.z * k).magnitude() * side;
}

Vector3 CharMotor::AdjustGroundVelocityToNormal(const Vector3& hVelocity,
                                                const Vector3& normal) const {
    // The first cross product gives the horizontal axis across the motion, the second a direction
    // lying in the slope with the same heading. Length is kept: 4 units/s up a 30 degree slope
    // becomes about 3.46 forward and 2 up.
    Vector3 sideways = Vector3::Cross(Vector3::up, hVelocity);
    return Vector3::Cross(sideways, normal).normalized() * hVelocity.magnitude();
}

bool CharMotor::TooSteep() const {
    float limit = controller ? controller->slopeLimit : 90.0f;
    // The y of a unit normal is the cosine of the slope angle. With a limit of 45 degrees the
    // threshold is about 0.707, so a 50 degree slope (0.643) is too steep, as is one exactly at
    // the limit.
    return groundNormal.y <= std::cos(limit * Mathf::Deg2Rad);
}

bool CharMotor::IsJumping() const { return jumping.jumping; }

bool CharMotor::IsSliding() const { return grounded && sliding.enabled && TooSteep(); }

bool CharMotor::MoveWithPlatform() const {
    return movingPlatform.enabled &&
           (grounded || movingPlatform.movementTransfer == MovementTransferOnJump::PermaLocked) &&
           movingPlatform.activePlatform;
}

// Clearing grounded makes the next step use the air rules; on the ground an upward velocity would
// be cut to 0. The rise is still capped by limitVelocityY.
void CharMotor::SetVelocity(const Vector3& velocity) {
    grounded = false;
    movement.velocity = velocity;
    movement.frameVelocity = Vector3::zero;
    gameObject().SendMessage(kOnExternalVelocity);
}

void CharMotor::OnControllerColliderHit(ControllerColliderHit& hit) {
    // Of the contacts in one move, the most upright surface met while moving down wins, so walls
    // and ceilings don't become ground.
    if (!(hit.normal.y > 0 && hit.normal.y > groundNormal.y && hit.moveDirection.y < 0)) return;
    // A contact within about 0.03 units of the last step's keeps the old normal, so standing still
    // on an edge doesn't make the normal flicker.
    if ((hit.point - movement.lastHitPoint).sqrMagnitude() > 0.001f ||
        lastGroundNormal.sqrMagnitude() == 0)
        groundNormal = hit.normal;
    else
        groundNormal = lastGroundNormal;
    movingPlatform.hitPlatform = hit.collider ? &hit.collider->transform() : nullptr;
    movement.hitPoint = hit.point;
    // Touching ground ends the carry-over of an earlier platform's velocity.
    movement.frameVelocity = Vector3::zero;
}

Routine CharMotor::SubtractNewPlatformVelocity() {
    if (!movingPlatform.enabled ||
        (movingPlatform.movementTransfer != MovementTransferOnJump::InitTransfer &&
         movingPlatform.movementTransfer != MovementTransferOnJump::PermaTransfer))
        co_return;
    // A platform just landed on has no velocity measured yet: wait until it has one.
    if (movingPlatform.newPlatform) {
        Transform* platform = movingPlatform.activePlatform.Get();
        co_await NextFrame();
        co_await NextFrame();
        // The third wait applies only while the character still stands on the platform it landed
        // on.
        if (grounded && platform == movingPlatform.activePlatform.Get()) co_await NextFrame();
    }
    // From here MoveWithPlatform carries the character, so its velocity has to be relative to the
    // platform. Landing at 5 units/s on one moving at 3 the same way leaves 2.
    movement.velocity -= movingPlatform.platformVelocity;
}

// A Names(FieldRole::State) call follows the Field it belongs to, so the two must be moved
// together.
void CharMotor::Describe(Registry& r) {
    r.Enum<MovementTransferOnJump>("MovementTransferOnJump",
                                   {{"None", MovementTransferOnJump::None},
                                    {"InitTransfer", MovementTransferOnJump::InitTransfer},
                                    {"PermaTransfer", MovementTransferOnJump::PermaTransfer},
                                    {"PermaLocked", MovementTransferOnJump::PermaLocked}});
    r.Record<CharacterMotorMovement>("CharacterMotorMovement")
        .Doc("The motor's speeds, accelerations and gravity, and its velocity state.")
        .Field("maxForwardSpeed", &CharacterMotorMovement::maxForwardSpeed,
               "units/s straight ahead")
        .Field("maxSidewaysSpeed", &CharacterMotorMovement::maxSidewaysSpeed, "units/s to the side")
        .Field("maxBackwardsSpeed", &CharacterMotorMovement::maxBackwardsSpeed, "units/s backwards")
        .Field("slopeSpeedMultiplier", &CharacterMotorMovement::slopeSpeedMultiplier,
               "AnimationCurve: speed factor by the slope angle (degrees) of the movement on the "
               "ground; "
               "default 1 down to level, easing to 0 at straight up")
        .Field("maxGroundAcceleration", &CharacterMotorMovement::maxGroundAcceleration,
               "units/s² on the ground")
        .Field("maxAirAcceleration", &CharacterMotorMovement::maxAirAcceleration,
               "units/s² in the air")
        .Field("gravity", &CharacterMotorMovement::gravity, "units/s² downwards")
        .Field("maxFallSpeed", &CharacterMotorMovement::maxFallSpeed,
               "units/s: falling never gets faster")
        .Field("collisionFlags", &CharacterMotorMovement::collisionFlags,
               "state: CollisionFlags of the last move (1 sides, 2 above, 4 below)")
        .Names(FieldRole::State)
        .Field("velocity", &CharacterMotorMovement::velocity, "state: units/s")
        .Names(FieldRole::State)
        .Field("frameVelocity", &CharacterMotorMovement::frameVelocity,
               "state: platform velocity carried off it")
        .Names(FieldRole::State)
        .Field("hitPoint", &CharacterMotorMovement::hitPoint,
               "state: where the ground was last touched")
        .Names(FieldRole::State)
        .Field("lastHitPoint", &CharacterMotorMovement::lastHitPoint,
               "state: the step before's hit point")
        .Names(FieldRole::State);
    r.Record<CharacterMotorJumping>("CharacterMotorJumping")
        .Doc("The jump: a tap rises baseHeight, holding the button adds up to extraHeight.")
        .Field("enabled", &CharacterMotorJumping::enabled, "whether the motor jumps at all")
        .Field("baseHeight", &CharacterMotorJumping::baseHeight, "units reached with a tap")
        .Field("extraHeight", &CharacterMotorJumping::extraHeight,
               "further units while the button is held")
        .Field("perpAmount", &CharacterMotorJumping::perpAmount,
               "0..1: lean of the jump toward the ground normal")
        .Field("steepPerpAmount", &CharacterMotorJumping::steepPerpAmount,
               "the same on ground too steep to walk")
        .Field("jumping", &CharacterMotorJumping::jumping, "state: in a jump")
        .Names(FieldRole::State)
        .Field("holdingJumpButton", &CharacterMotorJumping::holdingJumpButton,
               "state: the hold still adds height")
        .Names(FieldRole::State)
        .Field("lastStartTime", &CharacterMotorJumping::lastStartTime,
               "state: game time the jump began")
        .Names(FieldRole::State)
        .Field("lastButtonDownTime", &CharacterMotorJumping::lastButtonDownTime,
               "state: game time of the press (-100: none)")
        .Names(FieldRole::State)
        .Field("jumpDir", &CharacterMotorJumping::jumpDir, "state: direction of the jump")
        .Names(FieldRole::State);
    r.Record<CharacterMotorMovingPlatform>("CharacterMotorMovingPlatform")
        .Doc("Riding platforms: the character is carried by the platform it stands on.")
        .Field("enabled", &CharacterMotorMovingPlatform::enabled,
               "whether platforms carry the character")
        .Field("movementTransfer", &CharacterMotorMovingPlatform::movementTransfer,
               "MovementTransferOnJump: what a jump keeps of the platform's motion (None, "
               "InitTransfer, "
               "PermaTransfer, PermaLocked)")
        .Field("hitPlatform", &CharacterMotorMovingPlatform::hitPlatform,
               "state: what the last move stood on")
        .Names(FieldRole::State)
        .Field("activePlatform", &CharacterMotorMovingPlatform::activePlatform,
               "state: the platform ridden")
        .Names(FieldRole::State)
        .Field("activeLocalPoint", &CharacterMotorMovingPlatform::activeLocalPoint, "state")
        .Names(FieldRole::State)
        .Field("activeGlobalPoint", &CharacterMotorMovingPlatform::activeGlobalPoint, "state")
        .Names(FieldRole::State)
        .Field("activeLocalRotation", &CharacterMotorMovingPlatform::activeLocalRotation, "state")
        .Names(FieldRole::State)
        .Field("activeGlobalRotation", &CharacterMotorMovingPlatform::activeGlobalRotation, "state")
        .Names(FieldRole::State)
        .Field("platformVelocity", &CharacterMotorMovingPlatform::platformVelocity,
               "state: units/s of the ridden platform at the character's feet")
        .Names(FieldRole::State)
        .Field("newPlatform", &CharacterMotorMovingPlatform::newPlatform, "state: just stepped on")
        .Names(FieldRole::State);
    r.Record<CharacterMotorSliding>("CharacterMotorSliding")
        .Doc("Sliding down ground steeper than the controller's slope limit.")
        .Field("enabled", &CharacterMotorSliding::enabled, "reported by IsSliding")
        .Field("slidingSpeed", &CharacterMotorSliding::slidingSpeed, "units/s down the slope")
        .Field("sidewaysControl", &CharacterMotorSliding::sidewaysControl,
               "share of the input across the slope")
        .Field("speedControl", &CharacterMotorSliding::speedControl,
               "share of the input along the slope");
    r.Component<CharMotor>("CharMotor")
        .Base<Behaviour>()
        .Doc(
            "Moves the CharacterController on its object toward inputMoveDirection × the speed "
            "allowed in that direction, with gravity, jumping (a press up to 0.2 s before landing "
            "still jumps), sliding and moving platforms; on the physics step (useFixedUpdate) or "
            "every frame. A step of no time moves nothing. Sends OnJump, OnLand, OnFall and "
            "OnExternalVelocity to its object.")
        .Field("canControl", &CharMotor::canControl,
               "off: input is ignored and the character coasts")
        .Field("useFixedUpdate", &CharMotor::useFixedUpdate,
               "move on the physics step; off: every frame")
        .Field("freezeGravity", &CharMotor::freezeGravity, "no vertical motion and no jumps")
        .Field("limitVelocityY", &CharMotor::limitVelocityY,
               "units/s: the fastest rise kept in the air")
        .Field("inputMoveDirection", &CharMotor::inputMoveDirection,
               "wanted direction (world), set by the controller")
        .Names(FieldRole::State)
        .Field("inputJump", &CharMotor::inputJump, "the jump button is held")
        .Field("movement", &CharMotor::movement, "CharacterMotorMovement")
        .Field("jumping", &CharMotor::jumping, "CharacterMotorJumping")
        .Field("movingPlatform", &CharMotor::movingPlatform, "CharacterMotorMovingPlatform")
        .Field("sliding", &CharMotor::sliding, "CharacterMotorSliding")
        .Field("grounded", &CharMotor::grounded, "state: standing on ground")
        .Names(FieldRole::State)
        .Field("groundNormal", &CharMotor::groundNormal,
               "state: normal of the ground under the character")
        .Names(FieldRole::State)
        .Field("lastGroundNormal", &CharMotor::lastGroundNormal,
               "state: the step before's ground normal")
        .Names(FieldRole::State)
        .Field("tr", &CharMotor::tr, "the object's own transform, taken at creation")
        .Names(FieldRole::State)
        .Field("controller", &CharMotor::controller,
               "the object's own CharacterController, taken at creation")
        .Names(FieldRole::State)
        .Op("SetControllable", &CharMotor::SetControllable);
}

}  // namespace sg
