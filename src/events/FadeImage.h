#pragma once
// Fades the colour of the Image on its object from startColor to endColor over lerpSpeed seconds
// of scaled time; the FadeImage step configures it.
#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

class FadeImage : public Behaviour {
public:
    bool fading = false;
    Color startColor{1, 1, 1, 1};
    Color endColor{0, 0, 0, 1};
    float lerpSpeed = 1;  // duration of the fade in seconds; 0 completes it at once
    float t = 0;          // progress 0..1

    void SetFirstColor(const Color& c);
    void Update() override;

    static void Describe(Registry& r);
};

}  // namespace sg
