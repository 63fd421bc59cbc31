/*
 * Draws one number, maps it to one of three spots and writes the chosen object to the transcript.
 * Start and the Randomplace operation run the same code, so a later call simply draws again.
 */
#include "progression/SetActiveRandom.h"

#include "progression/Shown.h"

namespace sg {

// Shared by all instances; while it is empty the real random draw is used.
std::function<int()> SetActiveRandom::drawOverride;

void SetActiveRandom::Randomplace() {
    // 0..99 inclusive: the platform's integer range leaves out its maximum.
    int r = drawOverride ? drawOverride() : Random::Range(0, 100);
    // Both limits are inclusive: 30 gives spot 0, 31 and 60 give spot 1, 61 gives spot 2. An
    // override is not range-checked, so -5 counts as spot 0 and 500 as spot 2.
    int spot = r <= 30 ? 0 : (r <= 60 ? 1 : 2);
    // All three are required.
    muncul->SetActive(spot == 0);
    muncul2->SetActive(spot == 1);
    muncul3->SetActive(spot == 2);
    progression::Report("switch", spot == 0 ? *muncul : (spot == 1 ? *muncul2 : *muncul3), true);
}

void SetActiveRandom::Describe(Registry& r) {
    r.Component<SetActiveRandom>("SetActiveRandom")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts and on Randomplace: draws 0..99 and shows one of three "
            "objects, hiding the other two: 0-30 muncul, 31-60 muncul2, 61-99 muncul3.")
        .Field("muncul", &SetActiveRandom::muncul, "shown on 0..30 (required)")
        .Field("muncul2", &SetActiveRandom::muncul2, "shown on 31..60 (required)")
        .Field("muncul3", &SetActiveRandom::muncul3, "shown on 61..99 (required)")
        .Op("Randomplace", &SetActiveRandom::Randomplace);
}

}  // namespace sg
