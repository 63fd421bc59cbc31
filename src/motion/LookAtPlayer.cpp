/*
 * Turns an object toward the player on each physics step, optionally riding above a former parent.
 * Start stores the parent and the player, and FixedUpdate works from those two references. The
 * ride comes before the player test, so it goes on in a scene without a player.
 */
#include "motion/LookAtPlayer.h"

namespace sg {

void LookAtPlayer::Start() {
    if (detachOnStart) {
        // Must be read before SetParent(nullptr), after which the link to the parent is gone.
        parent = transform().parent();
        transform().SetParent(nullptr);
    }
    // Looked up once: a scene without a player makes every step a no-op, not a search.
    cameraMain = GameObject::FindWithTag("Player");
}

void LookAtPlayer::FixedUpdate() {
    Transform& self = transform();
    // Moves first, so the direction below is taken from the new position. The offset is along
    // world y, whatever the parent's tilt.
    if (alignUp && parent) self.SetPosition(parent->position() + Vector3(0, height, 0));
    GameObject* player = cameraMain.Get();
    if (!player) return;
    Vector3 own = self.position();
    Vector3 target = player->transform().position();
    // Dropping the height difference keeps the look level: a player 3 to the right, 4 ahead and 10
    // above gives (3, 0, 4), a yaw of about 37 degrees.
    Quaternion look =
        Quaternion::LookRotation(Vector3(target.x - own.x, 0, target.z - own.z), Vector3::up);
    if (useSmothRotation) {
        // With a 0.02 s step this covers 0.08 of the remaining turn, so the motion slows as it
        // nears the target.
        self.SetRotation(Quaternion::Slerp(self.rotation(), look, Time::deltaTime() * 4));
        // Read back after the blend because the object's earlier tilt may still be in it; roll is
        // dropped, and pitch too with justY.
        Vector3 e = self.eulerAngles();
        self.SetEulerAngles(Vector3(justY ? 0 : e.x, e.y, 0));
    } else {
        Vector3 e = look.eulerAngles();
        self.SetEulerAngles(Vector3(justY ? 0 : e.x, e.y, 0));
    }
}

void LookAtPlayer::Describe(Registry& r) {
    r.Component<LookAtPlayer>("LookAtPlayer")
        .Base<Behaviour>()
        .Doc(
            "Turns its object toward the object tagged \"Player\" (found once, before the first "
            "frame) about the vertical axis, every physics step; roll is always 0. Without a "
            "player it does nothing (but still follows its former parent when alignUp).")
        .Field("alignUp", &LookAtPlayer::alignUp,
               "keep the object height units above its former parent")
        .Field("height", &LookAtPlayer::height, "units above the former parent, with alignUp")
        .Field("detachOnStart", &LookAtPlayer::detachOnStart,
               "leave the parent before the first frame, keeping the world placement")
        .Field("useSmothRotation", &LookAtPlayer::useSmothRotation,
               "turn gradually (a fraction of 4 × the step each step) instead of at once")
        .Field("parent", &LookAtPlayer::parent,
               "set at run time: the former parent, when detaching")
        .Field("justY", &LookAtPlayer::justY, "force the pitch to 0")
        .Field("cameraMain", &LookAtPlayer::cameraMain, "set at run time: the player object");
}

}  // namespace sg
