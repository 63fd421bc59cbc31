/*
 * Keeps music playing across scene loads and matches clip and volume to the open scene. With
 * keepAcrossLoads set, a new manager either passes the scene's name to one already kept and
 * destroys itself, or becomes the kept one. Start and outside callers go through ChangeSceneMusic,
 * while FadeVolume moves the volume in a coroutine that the next fade or music change cancels.
 */
#include "state/SceneMusicManager.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "state/SceneFlow.h"

namespace sg {

float SceneMusicManager::StoredVolume() {
    // Tells an unset option from a stored 0, which means silence.
    if (!PlayerPrefs::HasKey(sceneflow::kMusicValue)) return 1;
    return std::clamp(PlayerPrefs::GetFloat(sceneflow::kMusicValue), 0.0f, 1.0f);
}

SceneMusicManager* SceneMusicManager::Find() {
    // The one kept across loads comes first: a newcomer of the same scene hands over to it.
    SceneMusicManager* any = nullptr;
    for (SceneMusicManager* m : FindObjectsOfType<SceneMusicManager>()) {
        if (m->handedOver_) continue;
        if (m->gameObject().keptAcrossLoads()) return m;
        if (!any) any = m;
    }
    return any;
}

void SceneMusicManager::Awake() {
    if (!keepAcrossLoads) return;
    for (SceneMusicManager* m : FindObjectsOfType<SceneMusicManager>()) {
        if (m == this || m->handedOver_ || !m->gameObject().keptAcrossLoads()) continue;
        // Set before Destroy so that Start and Find pass over this manager while it still exists.
        handedOver_ = true;
        m->ChangeSceneMusic(sceneflow::ActiveSceneName());
        Destroy(&gameObject());
        return;
    }
    DontDestroyOnLoad(gameObject());
}

void SceneMusicManager::Start() {
    if (handedOver_) return;
    ChangeSceneMusic(sceneflow::ActiveSceneName());
}

// Looks the source up on each call, so one added later is used; warned_ limits the warning to one.
AudioSource* SceneMusicManager::Source() {
    AudioSource* source = musicSource.Get();
    if (!source) source = GetComponent<AudioSource>();
    if (!source && !warned_) {
        warned_ = true;
        Debug::LogWarning(
            LogPrefix() +
            ": no AudioSource (musicSource is unset and the object has none); no music plays");
    }
    return source;
}

void SceneMusicManager::FadeVolume(float target) {
    if (!Source()) return;
    // Two fades would both write the volume. The new one starts from the level the old one
    // reached.
    StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(std::clamp(target, 0.0f, 1.0f)));
}

Routine SceneMusicManager::Fade(float target) {
    AudioSource* source = Source();
    Ref<AudioSource> keep(source);
    float from = source->volume;
    float t = 0;
    while (t < 1) {
        co_await NextFrame();
        // The source may be destroyed while the coroutine waits, so it is tested again after each
        // frame.
        if (!keep) co_return;
        // With fadeDuration 2, a 0.5 s frame adds 0.25 to t, taking a fade from 0.8 to 0 down to
        // 0.6. A duration of 0 or less finishes on the first frame.
        t = fadeDuration > 0 ? std::min(1.0f, t + Time::unscaledDeltaTime() / fadeDuration) : 1.0f;
        keep->volume = from + (target - from) * t;
    }
}

void SceneMusicManager::ChangeSceneMusic(std::string sceneName) {
    AudioSource* source = Source();
    if (!source) return;
    StopCoroutine(fade_);
    // Comes before the check for a playing clip, so a clip that was faded out and goes on in the
    // next scene is heard again.
    source->volume = StoredVolume();
    auto entry = std::find_if(sceneMusic.begin(), sceneMusic.end(),
                              [&](const SceneMusic& m) { return m.sceneName == sceneName; });
    if (entry == sceneMusic.end() || !entry->clip) {
        source->Stop();
        return;
    }
    if (source->clip == entry->clip && source->isPlaying()) return;
    source->clip = entry->clip;
    source->loop = true;
    source->Play();
}

void SceneMusicManager::Describe(Registry& r) {
    r.Record<SceneMusic>("SceneMusic")
        .Field("sceneName", &SceneMusic::sceneName, "scene the music belongs to")
        .Names(FieldRole::Scene)
        .Field("clip", &SceneMusic::clip, "music clip (looped)");
    r.Component<SceneMusicManager>("SceneMusicManager")
        .Base<Behaviour>()
        .Doc(
            "Plays each scene's music; the loading scene fades it out and switches it. Volume: "
            "option musicValue.")
        .Field("sceneMusic", &SceneMusicManager::sceneMusic, "music per scene name")
        .Field("musicSource", &SceneMusicManager::musicSource,
               "source to play through (unset: this object's)")
        .Field("fadeDuration", &SceneMusicManager::fadeDuration,
               "seconds of unscaled time per fade")
        .Field("keepAcrossLoads", &SceneMusicManager::keepAcrossLoads,
               "one manager lives on across loads")
        .Op("FadeVolume", &SceneMusicManager::FadeVolume)
        .Op("ChangeSceneMusic", &SceneMusicManager::ChangeSceneMusic);
}

}  // namespace sg
