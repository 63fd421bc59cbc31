#pragma once
// A legacy-animation door toggled by Interact, with an open and a close sound.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Animation;

class Pintu : public Behaviour {
public:
    Ref<Animation> m_doorAnimation;
    std::string m_openDoorAnimationName;
    std::string m_closeDoorAnimationName;
    bool m_isOpen = false;
    AssetRef<AudioClip> openSound;
    AssetRef<AudioClip> closeSound;
    AssetRef<AudioClip> unlockSound;  // carried; not used

    void Interact();

    static void Describe(Registry& r);
};

}  // namespace sg
