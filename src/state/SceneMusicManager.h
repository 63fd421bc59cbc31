#pragma once
// Background music that follows the scenes: one manager, kept across loads, plays the clip
// listed for the open scene through an AudioSource. The loading scene fades it out and, when it
// opens the next scene, switches it to that scene's music. The volume comes from the option
// `musicValue` (0..1; 1 when the option was never set).
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class AudioClip;
class AudioSource;
class Registry;

struct SceneMusic {
    std::string sceneName;
    AssetRef<AudioClip> clip;
};

class SceneMusicManager : public Behaviour {
public:
    std::vector<SceneMusic> sceneMusic;  // first entry of a scene's name wins
    Ref<AudioSource> musicSource;        // unset: the AudioSource on this object
    float fadeDuration = 1;              // seconds of unscaled time per volume fade
    bool keepAcrossLoads = true;         // one manager lives on; later ones hand over and go

    void Awake() override;
    void Start() override;

    // Fades the volume to `target` (0..1) over fadeDuration.
    void FadeVolume(float target);
    // Plays the music listed for `sceneName` at the stored volume (stops when none is listed);
    // a clip already playing goes on without restarting.
    void ChangeSceneMusic(std::string sceneName);

    // The volume the option asks for.
    static float StoredVolume();
    // The manager of the loaded scenes, or nullptr.
    static SceneMusicManager* Find();

    static void Describe(Registry& r);

private:
    AudioSource* Source();
    Routine Fade(float target);

    Coroutine fade_;
    bool handedOver_ = false;
    bool warned_ = false;
};

}  // namespace sg
