/*
 * Eases a filled image toward the player's share of health, a limited step per frame. Start finds
 * the player if none was assigned, and Update reads its Status afresh each frame.
 */
#include "combat/HealthBar.h"

#include <algorithm>

#include "combat/Status.h"

namespace sg {

float HealthBar::Ratio(int health, int maxHealth) {
    // A fighter whose maximum was taken down to 0 has no bar to fill.
    if (maxHealth <= 0) return 0;
    // Integer division would drop the fraction: 30 of 40 must give 0.75, not 0.
    return static_cast<float>(static_cast<double>(health) / static_cast<double>(maxHealth));
}

void HealthBar::Start() {
    if (!player) player = GameObject::FindWithTag("Player");
}

void HealthBar::Update() {
    GameObject* p = player.Get();
    if (!p) {
        Destroy(gameObject());
        return;
    }
    Status* s = p->GetComponent<Status>();
    if (!s) return;
    Image& bar = *hpBar;
    float r = Ratio(s->health, s->maxHealth);
    // Unscaled time keeps the bar moving while the game's time scale is 0.
    float step = Time::unscaledDeltaTime();
    // The min stops the rise exactly at r: from 0.50 toward 0.52 with a step of 0.05 it lands on
    // 0.52, so the next test does not pull it back.
    if (bar.fillAmount < r) bar.fillAmount = std::min(r, bar.fillAmount + step);
    if (bar.fillAmount > r) bar.fillAmount = std::max(r, bar.fillAmount - step);
}

void HealthBar::Describe(Registry& r) {
    r.Component<HealthBar>("HealthBar")
        .Base<Behaviour>()
        .Doc(
            "Fills hpBar toward the player's health / maxHealth by the real frame time (one full "
            "bar per second; 0 when maxHealth is 0). player is the first object tagged \"Player\" "
            "when empty; once it is gone the bar destroys its own object.")
        .Field("hpBar", &HealthBar::hpBar, "the filled Image")
        .Field("player", &HealthBar::player, "the fighter shown; its Status is read");
}

}  // namespace sg
