/*
 * Plays a fade and opens a scene one second after the request. FadeIntoLevel starts a background
 * load, keeps the name in sceneToLoad for the coroutine and plays the animation.
 */
#include "state/Fader.h"

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"

namespace sg {

void Fader::FadeIntoLevel(std::string sceneName) {
    // Activation is held back so that the scene does not appear before the fade is over.
    SceneManager::LoadSceneAsync(sceneName)->allowSceneActivation = false;
    // Has to follow the load request, because the move leaves sceneName without a dependable
    // value.
    sceneToLoad = std::move(sceneName);
    // The fade is only the look of the change: without an Animator the scene still opens.
    if (Animator* animator = GetComponent<Animator>())
        animator->Play("Fader In");
    else
        Debug::LogWarning(LogPrefix() + ": no Animator on the object; no fade is shown");
    StartCoroutine(OpenAfterFade());
}

Routine Fader::OpenAfterFade() {
    // A fixed wait, whatever the length of the animation.
    co_await Seconds(1);
    SceneManager::LoadScene(sceneToLoad);
}

void Fader::Describe(Registry& r) {
    r.Component<Fader>("Fader")
        .Base<Behaviour>()
        .Doc(
            "FadeIntoLevel(name): plays \"Fader In\" on the object's Animator and opens name one "
            "second later.")
        .Field("sceneToLoad", &Fader::sceneToLoad, "set at run time: the scene being faded into")
        .Op("FadeIntoLevel", &Fader::FadeIntoLevel);
}

}  // namespace sg
