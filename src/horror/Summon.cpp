/*
 * Spawns copies of a template around this object and later gives that template up. There is no
 * per-frame update: a pending release is only a time in releaseAt_, and it is carried out by the
 * next call that asks about the template. Spawning and removal therefore both settle a due release
 * before they look at objectTemplate.
 */
#include "horror/Summon.h"

#include <algorithm>
#include <cstdio>

namespace sg {

namespace {
// Waits due within a microsecond count as due, as the platform's timers do.
constexpr double kDueSlack = 1e-6;

std::string Coordinate(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}
}  // namespace

// With DestroySpawnObject called at 10 s and a delay of 5 s, a spawn at 14 s still copies the
// template, while one at 15 s drops it first and then reports it unset.
void Summon::ReleaseDueTemplate() {
    if (releaseAt_ < 0 || Time::timeAsDouble() + kDueSlack < releaseAt_) return;
    objectTemplate.prefab = nullptr;
    releaseAt_ = -1;
}

bool Summon::hasTemplate() {
    ReleaseDueTemplate();
    return objectTemplate.present();
}

void Summon::SpawnObjectNearPlayer() {
    if (!hasTemplate()) throw UnsetReferenceError("objectTemplate");
    // Drawn in the ball and then flattened: offsets near the centre come up more often.
    Vector3 p = Random::insideUnitSphere();
    Vector3 o = transform().position();
    // Only x and z of the drawn point are used: an object at (10, 3, 4) with spawnDistance 2 and a
    // draw of (0.5, 0.8, -0.25) puts the copy at (11, 0, 3.5).
    Vector3 at(o.x + p.x * spawnDistance, 0, o.z + p.z * spawnDistance);
    GameObject* copy = objectTemplate.Spawn(at, Quaternion::identity());
    if (!copy) return;
    AddTranscriptLine("horror", gameObject().Path() + " summons " + copy->name + " at (" +
                                    Coordinate(at.x) + ", 0, " + Coordinate(at.z) + ")");
}

void Summon::DestroySpawnObject() {
    ReleaseDueTemplate();
    // A scene object is tried first and goes to the platform's delayed destruction, so releaseAt_
    // is used for shared templates alone.
    if (GameObject* original = objectTemplate.object.Get()) {
        Destroy(*original, destroyDelay);
        return;
    }
    if (!objectTemplate.prefab) throw UnsetReferenceError("objectTemplate");
    double at = Time::timeAsDouble() + std::max(0.0f, destroyDelay);
    // The earliest release wins: with a delay of 5 s, calls at 10 s and 12 s still release at 15
    // s, so repeated calls cannot postpone it. A negative delay counts as zero.
    releaseAt_ = releaseAt_ < 0 ? at : std::min(releaseAt_, at);
}

void Summon::Describe(Registry& r) {
    r.Component<Summon>("Summon")
        .Base<Behaviour>()
        .Doc(
            "Copies a presence beside this object: SpawnObjectNearPlayer spawns objectTemplate at "
            "a random point within spawnDistance horizontally, at height 0, unrotated. "
            "DestroySpawnObject removes what objectTemplate names after destroyDelay: a scene "
            "object is destroyed; a shared template is not destroyed but this Summon lets go of "
            "it. Copies are never affected.")
        .Field("objectTemplate", &Summon::objectTemplate,
               "the presence to copy: { \"template\": id } or a scene object { \"ref\": id }")
        .Field("spawnDistance", &Summon::spawnDistance, "largest horizontal offset, world units")
        .Field("destroyDelay", &Summon::destroyDelay,
               "seconds of game time from DestroySpawnObject to the removal")
        .Op("SpawnObjectNearPlayer", &Summon::SpawnObjectNearPlayer)
        .Op("DestroySpawnObject", &Summon::DestroySpawnObject);
}

}  // namespace sg
