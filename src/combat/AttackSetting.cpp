/*
 * Holds the helpers shared by fighters that spawn attacks: a spawn point made on demand, a sum
 * that can't wrap, and the registration of the attack's settings.
 */
#include "combat/AttackSetting.h"

#include <cstdint>
#include <limits>

#include "platform/json/Json.h"

namespace sg {

namespace {
// An object description with a name and nothing else: the spawn point a fighter makes itself.
const Template& EmptyPointTemplate() {
    // Built on the first call and reused afterwards. The template keeps the document in a shared
    // pointer because node points into it.
    static const std::shared_ptr<Template> point = [] {
        auto doc = std::make_shared<json::Document>();
        json::ParseError error;
        json::Document::Parse(R"({ "name": "AttackPoint" })", "AttackPoint", *doc, error);
        auto t = std::make_shared<Template>();
        t->id = t->name = "AttackPoint";
        t->document = doc;
        t->node = &doc->root();
        return t;
    }();
    return *point;
}
}  // namespace

// The addition is done in 64 bits, so two int values can't overflow before the clamp: 2147483647 +
// 5 returns 2147483647.
int ClampedSum(long long a, long long b) {
    long long s = a + b;
    if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(s);
}

// Does nothing when a point is already set, so repeated calls don't add further children. If the
// spawn yields nothing, attackPoint stays empty, and callers have to allow for that.
void EnsureAttackPoint(AttackSetting& attack, GameObject& owner) {
    if (attack.attackPoint) return;
    GameObject* point = Instantiate(EmptyPointTemplate(), Vector3::zero, Quaternion::identity());
    if (!point) return;
    // Parented with its world position kept, the point starts at the origin and from then on moves
    // with the owner.
    point->transform().SetParent(&owner.transform(), true);
    attack.attackPoint = &point->transform();
}

void AttackSetting::Describe(Registry& r) {
    r.Record<AttackSetting>("AttackSetting")
        .Doc("A fighter's attack: the object it spawns, where, and the timing of the combo.")
        .Field("attackPrefab", &AttackSetting::attackPrefab,
               "template copied at each attack; a copy with BulletStatus is given the fighter's "
               "side and damage")
        .Field("attackPoint", &AttackSetting::attackPoint,
               "where the copy spawns (position and rotation); empty: an empty child made at the "
               "world origin")
        .Field("preAttackDelay", &AttackSetting::preAttackDelay,
               "seconds of wind-up before the spawn")
        .Field("attackDelay", &AttackSetting::attackDelay,
               "seconds from the spawn to the end of the attack; the player's next attack waits "
               "this long")
        .Field("lastComboDelay", &AttackSetting::lastComboDelay,
               "extra seconds of rest after the player's last combo step")
        .Field("maxCombo", &AttackSetting::maxCombo,
               "combo steps before the player's count starts again at 0");
}

}  // namespace sg
