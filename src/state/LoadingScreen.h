#pragma once
// The loading scene's behaviour. Takes the scene to open from the key `sceneToLoad` (deleting
// it), shows a progress bar or a spinner over a loading picture, optionally waits for a tap,
// plays "Fader In" on the object named "Fader" and opens the scene one second later.
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Animator;
class GameObject;
class Image;
class Registry;
class Slider;
class Sprite;

// A picture for one target scene; shown instead of the cycle.
struct SceneSpecificLoading {
    std::string sceneName;
    AssetRef<Sprite> loadingImage;
};

class LoadingScreen : public Behaviour {
public:
    std::string sceneToLoad;           // filled from the store
    std::string scenery = "MainMenu";  // opened when the store names no scene
    Ref<Slider> loadingBar;
    bool showLoadingBar = false;        // bar mode (true) or spinner mode (false)
    float fillDelay = 0.5f;             // seconds before the first bar step
    float fillSpeed = 0.5f;             // seconds between bar steps
    Ref<GameObject> circularIndicator;  // spinner, with an Animator
    float circularLoadDelay = 6;        // spinner mode: seconds before the scene change starts
    float circularIndicatorAnimSpeed = 1;
    Ref<Image> defaultLoadingScreenImage;   // the loading picture
    bool showImageTransition = true;        // cycle through LoadingScreenImages
    bool showRandomImageTransition = true;  // while cycling, draw pictures at random
    std::vector<AssetRef<Sprite>> LoadingScreenImages;
    float transitionDuration = 0;           // seconds between pictures
    Ref<Animator> transitionFader;          // plays "Transition" between pictures
    bool showContinueText = false;          // wait for a tap once the bar is full
    Ref<GameObject> PressAnyKeyToContinue;  // shown while waiting for the tap
    Ref<GameObject> LoadingText;            // hidden while waiting for the tap
    std::vector<SceneSpecificLoading> sceneSpecificLoading;
    int i = 0;              // next picture when cycling
    int lastSprite = 0;     // last random picture
    int cacheSprite = 0;    // the one before it
    bool tapInput = false;  // a tap now opens the scene

    void Start() override;
    void Update() override;

    // Adds 0..9 to the bar; a full bar starts the opening (or the tap wait).
    void BarStep();
    // Shows the next picture and schedules the transition animation.
    void PictureCycle();
    void PlayTransition();
    // Plays "Fader In" on the object named "Fader"; the scene opens one second later.
    void Opening();

    float barValue() const { return bar_; }

    static void Describe(Registry& r);

private:
    void ReadTarget();
    void ChoosePicture();
    void ShowPicture(int index);
    void WarnUnset(const char* field, const char* consequence);
    Routine OpenAfterFade();

    float bar_ = 0;
};

}  // namespace sg
