#pragma once
// The gacha: Reward asks the ads package for a rewarded video; its completion draws one value
// 0..99 from the watched table (watched to the end) or the skipped table (skipped or
// unavailable: a draw all the same), shows the drawn kind's reward object and hides it again
// `waktu` seconds of game time later. Granting is the reward objects' own affair.
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "wardrobe/GachaTable.h"

namespace sg {

class Gacha : public Behaviour {
public:
    int waktu = 2;
    Ref<GameObject> Exp, Dress, Swimsuit, Sport, Bikini, Maid, Casual, Tanktop, Towel, Sweater,
        Ninja, Underwear, Jacket, Glass, Stocking, Hair, Hair2;

    void Reward();

    // The reward object field of a kind.
    Ref<GameObject>& RewardObject(GachaKind kind);
    const Ref<GameObject>& RewardObject(GachaKind kind) const;

    // What the run drew, in order (for the dump; the draws do not depend on it).
    struct DrawRecord {
        bool completed = false;
        std::string_view table;
        int value = 0;
        GachaKind kind = GachaKind::Exp;
    };
    const std::vector<DrawRecord>& draws() const { return draws_; }

    static void Describe(Registry& r);

private:
    void CompleteMethod(bool completed);
    Routine RewardSequence(GachaKind kind);

    std::vector<DrawRecord> draws_;
};

}  // namespace sg
