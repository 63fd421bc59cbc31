#pragma once
// The door kit's audio, one for the whole game: gives every Sound of its table an audio source
// on its own object and plays a sound after an optional delay, with a small random spread of
// volume and pitch. A new play of a sound cancels its play still waiting for its delay. The
// first one created stays and survives scene loads; a later one discards its own object.
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Sound;

class DoorAudioManager : public Behaviour {
public:
    // The most recent delayed play of a sound; kept when it has finished.
    struct Pending {
        AssetRef<Sound> sound;
        Coroutine play;
        double dueAt = 0;  // game time it sounds at
    };

    std::vector<AssetRef<Sound>> sounds;   // the table; a sound not listed here never plays
    AssetRef<AudioMixerGroup> mixerGroup;  // output of every source it makes
    std::vector<Pending> soundDelays;      // one entry per sound ever played

    static Ref<DoorAudioManager> instance;
    // The live door audio; a platform error when there is none.
    static DoorAudioManager& Instance();

    void Awake() override;

    void Play(const AssetRef<Sound>& sound, float delay);
    Routine PlayDelayed(AssetRef<Sound> sound, float delay);
    void StopPlaying(const AssetRef<Sound>& sound);
    void PausePlaying(const AssetRef<Sound>& sound);

    // The table's entry for `sound`, or nullptr with the "not found" warning.
    Sound* Lookup(const AssetRef<Sound>& sound) const;
    bool discarded() const { return discarded_; }

    static void Describe(Registry& r);

private:
    bool Given(const AssetRef<Sound>& sound, const char* what) const;
    bool discarded_ = false;
};

}  // namespace sg
