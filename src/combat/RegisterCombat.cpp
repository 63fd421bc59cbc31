/*
 * Enters the combat types into the registry by calling the static Describe of each, then adds the
 * combat dump section to the same registry. A type gets its entry from this function only through
 * its line in the list, so a new combat behaviour needs both a Describe of its own and a call
 * here.
 */
#include "combat/RegisterCombat.h"

#include "combat/AiEnemy.h"
#include "combat/AnimationCurve.h"
#include "combat/AttackSetting.h"
#include "combat/BulletStatus.h"
#include "combat/ChangeMaterial.h"
#include "combat/CharMotor.h"
#include "combat/CombatDump.h"
#include "combat/Death.h"
#include "combat/HealingItem.h"
#include "combat/HealthBar.h"
#include "combat/OrbitCamera.h"
#include "combat/PlayerController.h"
#include "combat/RotateObject.h"
#include "combat/SetParent.h"
#include "combat/SimpleCube.h"
#include "combat/Status.h"
#include "combat/Vignette.h"
#include "platform/core/Behaviour.h"

namespace sg {

void RegisterCombat(Registry& r) {
    // Records first: the behaviours' fields name them.
    AnimationCurve::Describe(r);
    AttackSetting::Describe(r);
    CharMotor::Describe(r);
    PlayerController::Describe(r);
    OrbitCamera::Describe(r);
    Status::Describe(r);
    AiEnemy::Describe(r);
    BulletStatus::Describe(r);
    HealingItem::Describe(r);
    HealthBar::Describe(r);
    Death::Describe(r);
    RotateObject::Describe(r);
    SetParent::Describe(r);
    ChangeMaterial::Describe(r);
    SimpleCube::Describe(r);
    Vignette::Describe(r);

    // DumpCombat is passed as a function, not called at this point.
    r.Module("combat").DumpSection("combat", DumpCombat);
}

}  // namespace sg
