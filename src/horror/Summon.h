#pragma once
// Calls a presence: copies its template beside this object, on the ground (height 0).
//
// What DestroySpawnObject removes depends on what `objectTemplate` names:
//   { "ref": id }       a scene object: that object is destroyed after `destroyDelay` seconds
//                       (the platform's delayed destruction), and the field then reads empty.
//   { "template": id }  a template shared by the whole content: it is never destroyed (other
//                       users still copy it); this Summon lets go of it after `destroyDelay`
//                       seconds of game time, so that its later spawns find no template.
// Copies already made are never affected. A spawn without a template reports the unset
// "objectTemplate" and spawns nothing.
#include "events/ObjectOrTemplate.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Summon : public Behaviour {
public:
    ObjectOrTemplate objectTemplate;
    float spawnDistance = 2.0f;  // world units, the largest horizontal offset
    float destroyDelay = 5.0f;   // seconds of game time

    void SpawnObjectNearPlayer();
    void DestroySpawnObject();

    // The template in use, after any release that has come due.
    bool hasTemplate();

    static void Describe(Registry& r);

private:
    void ReleaseDueTemplate();

    // Game time at which a template reference is let go; negative: none pending.
    double releaseAt_ = -1;
};

}  // namespace sg
