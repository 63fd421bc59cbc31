/*
 * Runs the loading scene: it settles a target, shows a bar or a spinner with an optional picture,
 * fades and opens the target. Start reads the target first, since the read-ahead, the picture
 * choice and the opening all use sceneToLoad. Progress comes from timers and not from the load
 * itself: repeated BarStep calls in bar mode, one delayed call in spinner mode. Both lead to
 * Opening, in bar mode after a key press if so configured, and OpenAfterFade then changes the
 * music and loads the scene.
 */
#include "state/LoadingScreen.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "state/SceneFlow.h"
#include "state/SceneMusicManager.h"

namespace sg {

namespace {
// Serves as both the slider's maximum and the stop value in BarStep, so the two stay equal.
constexpr float kBarFull = 100;
}  // namespace

// The caller supplies the effect as text, so the log tells what the player will notice and not
// just which field is empty.
void LoadingScreen::WarnUnset(const char* field, const char* consequence) {
    Debug::LogWarning(LogPrefix() + ": " + field + " is not set; " + consequence);
}

void LoadingScreen::Start() {
    if (Canvas* canvas = GetComponent<Canvas>())
        canvas->renderMode = RenderMode::ScreenSpaceOverlay;

    ReadTarget();
    // Only the file is read ahead; the scene is opened normally at the end.
    SceneManager::LoadSceneAsync(sceneToLoad)->allowSceneActivation = false;

    if (showLoadingBar) {
        if (Slider* bar = loadingBar.Get()) {
            bar->minValue = 0;
            // The range is set here so that bar_, which counts from 0 to 100, can be passed to the
            // slider unchanged, whatever range the scene gave it.
            bar->maxValue = kBarFull;
            bar->SetValue(0);
            bar->gameObject().SetActive(true);
        } else {
            // Only the display is lost: BarStep still counts bar_ up and goes on to the opening.
            WarnUnset("loadingBar", "the bar fills unseen");
        }
        if (GameObject* spinner = circularIndicator.Get()) spinner->SetActive(false);
    } else {
        if (Slider* bar = loadingBar.Get())
            bar->gameObject().SetActive(false);
        else
            WarnUnset("loadingBar", "no bar is hidden");
        if (GameObject* spinner = circularIndicator.Get()) {
            spinner->SetActive(true);
            if (Animator* animator = spinner->GetComponent<Animator>())
                animator->speed = circularIndicatorAnimSpeed;
        } else {
            WarnUnset("circularIndicator", "no spinner is shown");
        }
        // The delay alone decides when the scene opens. showContinueText plays no part in this
        // mode, because it is read in BarStep, which Start does not schedule here.
        Invoke("Opening", circularLoadDelay);
    }

    // The music manager is optional; loading goes on the same way without one.
    if (SceneMusicManager* music = SceneMusicManager::Find()) music->FadeVolume(0);

    ChoosePicture();

    // Scheduled last, so the bar has been reset and the picture chosen before the first step, even
    // with a fillDelay of 0.
    if (showLoadingBar) InvokeRepeating("BarStep", fillDelay, fillSpeed);
}

// Settles the target in order: the stored name, then scenery if that is empty or not in the build.
// scenery has no further fallback, so it has to name a scene in the build.
void LoadingScreen::ReadTarget() {
    sceneToLoad = PlayerPrefs::GetString(sceneflow::kSceneToLoad);
    if (sceneToLoad.empty()) sceneToLoad = scenery;
    // One reading uses the key up: coming here again without a newly stored target opens scenery
    // and does not repeat the last one.
    PlayerPrefs::DeleteKey(sceneflow::kSceneToLoad);
    // A stale or mistyped name would hold the player on a full bar for good.
    if (!SceneManager::IsInBuild(sceneToLoad)) {
        Debug::LogWarning(LogPrefix() + ": scene '" + sceneToLoad +
                          "' is not in the build; opening '" + scenery + "' instead");
        sceneToLoad = scenery;
    }
}

// Picks one source in order of priority: a picture for this target, then the cycle, then a single
// random picture. Of several entries for the same scene the first is used. When no source applies,
// the image keeps its authored look.
void LoadingScreen::ChoosePicture() {
    Image* image = defaultLoadingScreenImage.Get();
    auto specific =
        std::find_if(sceneSpecificLoading.begin(), sceneSpecificLoading.end(),
                     [&](const SceneSpecificLoading& s) { return s.sceneName == sceneToLoad; });
    // Worked out before the image is tested, so a missing Image is reported only when there was
    // something to show on it.
    bool wantsPicture = specific != sceneSpecificLoading.end() || showImageTransition ||
                        !LoadingScreenImages.empty();
    if (!image) {
        if (wantsPicture) WarnUnset("defaultLoadingScreenImage", "no loading picture is shown");
        return;
    }
    if (specific != sceneSpecificLoading.end()) {
        // White is the neutral tint, so the sprite appears in its own colours.
        image->color = Color::white;
        image->sprite = specific->loadingImage;
    } else if (showImageTransition) {
        image->color = Color::white;
        // With a delay of 0 the first picture does not wait for a full transitionDuration.
        InvokeRepeating("PictureCycle", 0, transitionDuration);
    } else if (!LoadingScreenImages.empty()) {
        image->color = Color::white;
        // The upper bound is exclusive, so the list size fits as it is: three pictures give 0, 1
        // or 2.
        ShowPicture(Random::Range(0, static_cast<int>(LoadingScreenImages.size())));
    }
}

// at() throws for an index outside the list, so callers must pass 0 to size - 1; with an Image
// set, an empty list has no valid index.
void LoadingScreen::ShowPicture(int index) {
    if (Image* image = defaultLoadingScreenImage.Get())
        image->sprite = LoadingScreenImages.at(static_cast<size_t>(index));
}

void LoadingScreen::PictureCycle() {
    int count = static_cast<int>(LoadingScreenImages.size());
    if (count == 0) return;  // nothing to cycle through; the picture stays as authored
    // Wraps the counter and also brings an out-of-range value back to the start: with three
    // pictures i runs 0, 1, 2, and the 3 left by the last increment becomes 0.
    if (i < 0 || i >= count) i = 0;
    ShowPicture(i);
    // Random mode replaces the picture shown just above within the same call. i still advances but
    // does not decide which picture stays.
    if (showRandomImageTransition) {
        cacheSprite = lastSprite;
        lastSprite = Random::Range(0, count);
        // One redraw makes a repeat rarer without ruling it out: with four pictures the chance
        // falls from 1 in 4 to 1 in 16, and with one picture a repeat is certain.
        if (lastSprite == cacheSprite) lastSprite = Random::Range(0, count);
        ShowPicture(lastSprite);
    }
    // Drops a transition still waiting from the previous cycle, so they do not pile up.
    CancelInvoke("PlayTransition");
    // Starts the transition half a second before the next picture is due: with a
    // transitionDuration of 3 it plays after 2.5 seconds.
    Invoke("PlayTransition", transitionDuration - 0.5f);
    ++i;
}

void LoadingScreen::PlayTransition() {
    if (Animator* fader = transitionFader.Get()) fader->Play("Transition");
}

void LoadingScreen::BarStep() {
    // Each step adds 0 to 9, so the bar can stand still for a step. The minimum makes it land on
    // exactly 100 (96 plus 7 gives 100, not 103), and the equality test below depends on that.
    bar_ = std::min(kBarFull, bar_ + static_cast<float>(Random::Range(0, 10)));
    if (Slider* bar = loadingBar.Get()) bar->SetValue(bar_);
    if (bar_ != kBarFull) return;
    Debug::Log("load scene");
    if (showContinueText) {
        // Hands over to Update, which calls Opening on a key press.
        tapInput = true;
        if (GameObject* prompt = PressAnyKeyToContinue.Get()) prompt->SetActive(true);
        if (GameObject* text = LoadingText.Get()) text->SetActive(false);
    } else {
        Opening();
    }
    // Reached once the bar is full. Without it the repeating call would go on and, with no prompt
    // configured, call Opening at every step.
    CancelInvoke("BarStep");
}

void LoadingScreen::Update() {
    // tapInput is tested first, so a key pressed while the bar is still filling does not skip
    // ahead.
    if (tapInput && Input::anyKeyDown()) Opening();
}

// Looks for an object by the name "Fader" and needs an Animator on it, not the Fader component.
// Unlike Fader itself, it does not go on without an Animator: neither the fade nor the scene
// change follows.
void LoadingScreen::Opening() {
    GameObject* fader = GameObject::Find("Fader");
    Animator* animator = fader ? fader->GetComponent<Animator>() : nullptr;
    if (!animator) {
        Debug::LogError(LogPrefix() +
                        ": the scene has no object named \"Fader\" with an Animator; '" +
                        sceneToLoad + "' cannot be opened");
        return;
    }
    animator->Play("Fader In");
    StartCoroutine(OpenAfterFade());
}

Routine LoadingScreen::OpenAfterFade() {
    // Gives the fade a fixed second, as Fader does; the animation's own length is not consulted.
    co_await Seconds(1);
    // Looked up afresh rather than kept from Start, so a manager that has gone in the meantime is
    // skipped. It is told the target before the load is requested.
    if (SceneMusicManager* music = SceneMusicManager::Find()) music->ChangeSceneMusic(sceneToLoad);
    SceneManager::LoadScene(sceneToLoad);
}

void LoadingScreen::Describe(Registry& r) {
    r.Record<SceneSpecificLoading>("SceneSpecificLoading")
        .Field("sceneName", &SceneSpecificLoading::sceneName, "target scene")
        .Names(FieldRole::Scene)
        .Field("loadingImage", &SceneSpecificLoading::loadingImage, "picture shown while it loads");
    // Run-time state such as i and tapInput is registered beside the settings. The four operations
    // carry the same names that Invoke, InvokeRepeating and CancelInvoke are given as strings, so
    // a rename has to cover both.
    r.Component<LoadingScreen>("LoadingScreen")
        .Base<Behaviour>()
        .Doc(
            "The loading scene: opens the scene named by 'sceneToLoad' after a bar or spinner and "
            "the \"Fader\".")
        .Field("sceneToLoad", &LoadingScreen::sceneToLoad, "set at run time from the store")
        .Field("scenery", &LoadingScreen::scenery, "opened when the store names no scene")
        .Names(FieldRole::Scene)
        .Field("loadingBar", &LoadingScreen::loadingBar, "progress bar (Slider)")
        .Field("showLoadingBar", &LoadingScreen::showLoadingBar,
               "true: bar mode; false: spinner mode")
        .Field("fillDelay", &LoadingScreen::fillDelay, "seconds before the first bar step")
        .Field("fillSpeed", &LoadingScreen::fillSpeed, "seconds between bar steps")
        .Field("circularIndicator", &LoadingScreen::circularIndicator,
               "spinner object with an Animator")
        .Field("circularLoadDelay", &LoadingScreen::circularLoadDelay,
               "spinner mode: seconds until the opening")
        .Field("circularIndicatorAnimSpeed", &LoadingScreen::circularIndicatorAnimSpeed,
               "spinner animator speed")
        .Field("defaultLoadingScreenImage", &LoadingScreen::defaultLoadingScreenImage,
               "the loading picture (Image)")
        .Field("showImageTransition", &LoadingScreen::showImageTransition,
               "cycle through LoadingScreenImages")
        .Field("showRandomImageTransition", &LoadingScreen::showRandomImageTransition,
               "cycle at random")
        .Field("LoadingScreenImages", &LoadingScreen::LoadingScreenImages,
               "pictures (Sprite assets)")
        .Field("transitionDuration", &LoadingScreen::transitionDuration, "seconds between pictures")
        .Field("transitionFader", &LoadingScreen::transitionFader,
               "Animator that plays \"Transition\"")
        .Field("showContinueText", &LoadingScreen::showContinueText, "wait for a tap at a full bar")
        .Field("PressAnyKeyToContinue", &LoadingScreen::PressAnyKeyToContinue,
               "shown while waiting for the tap")
        .Field("LoadingText", &LoadingScreen::LoadingText, "hidden while waiting for the tap")
        .Field("sceneSpecificLoading", &LoadingScreen::sceneSpecificLoading,
               "pictures for particular targets")
        .Field("i", &LoadingScreen::i, "next picture index when cycling")
        .Field("lastSprite", &LoadingScreen::lastSprite, "last random picture index")
        .Names(FieldRole::State)
        .Field("cacheSprite", &LoadingScreen::cacheSprite, "previous random picture index")
        .Field("tapInput", &LoadingScreen::tapInput, "a tap now opens the scene")
        .Op("BarStep", &LoadingScreen::BarStep)
        .Op("PictureCycle", &LoadingScreen::PictureCycle)
        .Op("PlayTransition", &LoadingScreen::PlayTransition)
        .Op("Opening", &LoadingScreen::Opening);
}

}  // namespace sg
