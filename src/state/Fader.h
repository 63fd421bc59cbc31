#pragma once
// The fade into the loading scene: FadeIntoLevel plays "Fader In" on this object's Animator and
// opens the scene one second later.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

class Fader : public Behaviour {
public:
    std::string sceneToLoad;  // set by FadeIntoLevel

    void FadeIntoLevel(std::string sceneName);

    static void Describe(Registry& r);

private:
    Routine OpenAfterFade();
};

}  // namespace sg
