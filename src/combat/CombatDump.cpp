/*
 * Builds the combat part of a JSON state snapshot by scanning for one component type at a time and
 * turning each object found into a small JSON record. Every record is keyed by its object's path,
 * and the helpers convert vectors, references and animator parameters into JSON values. A
 * reference that is not set becomes JSON null, so a reader can tell "none" from a real value. All
 * six arrays are built first and moved into the section at the end.
 */
#include "combat/CombatDump.h"

#include <nlohmann/json.hpp>

#include "combat/AiEnemy.h"
#include "combat/BulletStatus.h"
#include "combat/OrbitCamera.h"
#include "combat/PlayerController.h"
#include "combat/Status.h"

namespace sg {

namespace {
nlohmann::json VectorJson(const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

template <class T>
nlohmann::json PathOf(const Ref<T>& ref) {
    // An empty reference gives JSON null, so the key still appears in the record.
    T* o = ref.Get();
    if (!o) return nullptr;
    // A GameObject has Path itself, while a component reaches it through its object. The branch
    // not taken is discarded at compile time, so T needs only the members its own branch uses.
    if constexpr (std::is_same_v<T, GameObject>)
        return o->Path();
    else
        return o->gameObject().Path();
}

nlohmann::json AnimatorParameters(Animator& a) {
    // Starting from an explicit object makes an animator without a controller or parameters dump
    // as {} instead of null.
    nlohmann::json params = nlohmann::json::object();
    if (!a.controller) return params;
    for (const AnimatorParameter& p : a.controller->parameters) {
        // The getter has to match the declared type; the JSON value is then a number or a boolean
        // accordingly.
        switch (p.type) {
            case AnimatorControllerParameterType::Float:
                params[p.name] = a.GetFloat(p.name);
                break;
            case AnimatorControllerParameterType::Int:
                params[p.name] = a.GetInteger(p.name);
                break;
            case AnimatorControllerParameterType::Bool:
            case AnimatorControllerParameterType::Trigger:
                params[p.name] = a.GetBool(p.name);
                break;
        }
    }
    return params;
}
}  // namespace

void DumpCombat(const World&, nlohmann::json& section) {
    // Explicit arrays keep a kind with no objects as [] in the output, where a default json value
    // would be null.
    nlohmann::json fighters = nlohmann::json::array();
    for (Status* s : FindObjectsOfType<Status>(true))
        fighters.push_back({{"path", s->gameObject().Path()},
                            {"health", s->health},
                            {"maxHealth", s->maxHealth},
                            {"attack", s->attack},
                            {"dead", s->dead},
                            {"freeze", s->freeze},
                            {"flinch", s->flinch}});
    nlohmann::json enemies = nlohmann::json::array();
    for (AiEnemy* e : FindObjectsOfType<AiEnemy>(true))
        enemies.push_back({{"path", e->gameObject().Path()},
                           {"state", AIStateName(e->followState)},
                           {"target", PathOf(e->followTarget)},
                           {"distance", e->distance},
                           {"attacking", e->attacking}});
    nlohmann::json players = nlohmann::json::array();
    for (PlayerController* p : FindObjectsOfType<PlayerController>(true)) {
        CharMotor* m = p->motor.Get();
        // Without a motor the last two values are null and the rest of the record is still
        // written. Both arms of each conditional are wrapped in json because they need a common
        // type.
        players.push_back(
            {{"path", p->gameObject().Path()},
             {"combo", p->c},
             {"onAttack", p->onAttack},
             {"nextFire", p->nextFire},
             {"lockTarget", PathOf(p->autoLockTarget.lockTarget)},
             {"target", PathOf(p->autoLockTarget.target)},
             {"grounded", m ? nlohmann::json(m->grounded) : nlohmann::json(nullptr)},
             {"velocity", m ? VectorJson(m->movement.velocity) : nlohmann::json(nullptr)}});
    }
    nlohmann::json cameras = nlohmann::json::array();
    for (OrbitCamera* c : FindObjectsOfType<OrbitCamera>(true)) {
        Transform* t = c->target.Get();
        // Here distance is the zoom setting and targetDistance is measured between the positions.
        // They differ when a wall pulls the camera in: with distance 5 and a wall hit 3 units from
        // the target, targetDistance is 2.72.
        cameras.push_back({{"path", c->gameObject().Path()},
                           {"x", c->x},
                           {"y", c->y},
                           {"distance", c->distance},
                           {"targetDistance", t ? nlohmann::json(Vector3::Distance(
                                                      t->position(), c->transform().position()))
                                                : nlohmann::json(nullptr)},
                           {"freeze", c->freeze}});
    }
    nlohmann::json attacks = nlohmann::json::array();
    for (BulletStatus* b : FindObjectsOfType<BulletStatus>(true))
        attacks.push_back({{"path", b->gameObject().Path()},
                           {"shooterTag", b->shooterTag},
                           {"totalDamage", b->totalDamage},
                           {"timeLeft", b->TimeLeft()}});
    nlohmann::json animators = nlohmann::json::array();
    for (Animator* a : FindObjectsOfType<Animator>(true))
        animators.push_back(
            {{"path", a->gameObject().Path()}, {"parameters", AnimatorParameters(*a)}});

    // Assigning by key replaces an earlier value of the same name and leaves other keys alone. The
    // section must be an object or null, since json throws on string keys for other types.
    section["fighters"] = std::move(fighters);
    section["enemies"] = std::move(enemies);
    section["players"] = std::move(players);
    section["orbitCameras"] = std::move(cameras);
    section["attacks"] = std::move(attacks);
    section["animators"] = std::move(animators);
}

}  // namespace sg
