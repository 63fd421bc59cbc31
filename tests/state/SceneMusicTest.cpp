// The scene music manager: per-scene music, the option volume, the loading scene's fade.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "state/SceneMusicManager.h"
#include "state/StateWorld.h"

namespace sg::test {
namespace {

// Drives the scene music manager through scene changes and reads the outcome off the AudioSource
// on the manager's own object. SetUp puts four scenes into the build, and only Menu's text holds a
// manager, so one found after a later load must have been kept from Menu. The volume option and
// the load target travel through PlayerPrefs, written before the scene that needs them opens.
const char* kMenu = R"({
  "assets": { "menuSong": { "asset": "AudioClip", "length": 30 }, "homeSong": { "asset": "AudioClip", "length": 30 } },
  "objects": [ { "name": "Music", "components": [
      { "component": "AudioSource", "playOnAwake": false },
      { "component": "SceneMusicManager", "sceneMusic": [
          { "sceneName": "Menu", "clip": { "asset": "menuSong" } },
          { "sceneName": "Home", "clip": { "asset": "homeSong" } } ] } ] } ] })";

const char* kLoading = R"({
  "assets": { "fade": { "asset": "AnimatorController", "states": [ { "name": "Fader In" } ] } },
  "objects": [
    { "name": "Loading", "components": [ { "component": "LoadingScreen", "circularLoadDelay": 2 } ] },
    { "name": "Fader", "components": [ { "component": "Animator", "controller": { "asset": "fade" } } ] } ] })";

class SceneMusicTest : public StateTest {
protected:
    void SetUp() override {
        SetScenes({{"Menu", kMenu},
                   {"LoadingScreen", kLoading},
                   {"Home", EmptyScene()},
                   {"School", EmptyScene()}});
    }
    AudioSource& Source() {
        return *FindObjectOfType<SceneMusicManager>()->GetComponent<AudioSource>();
    }
    // Gives an empty string both for a stopped source and for one without a clip, so a test
    // compares a single value.
    std::string Playing() {
        AudioSource& s = Source();
        return s.isPlaying() && s.clip ? s.clip->id : "";
    }
};

TEST_F(SceneMusicTest, PlaysTheSceneMusicAtTheOptionVolume) {
    PlayerPrefs::SetFloat("musicValue", 0.4f);
    Open("Menu");
    Frames(1);
    EXPECT_EQ(Playing(), "menuSong");
    EXPECT_FLOAT_EQ(Source().volume, 0.4f);
}

TEST_F(SceneMusicTest, WithoutTheOptionTheVolumeIsFull) {
    Open("Menu");
    Frames(1);
    EXPECT_FLOAT_EQ(Source().volume, 1.0f);
}

TEST_F(SceneMusicTest, LoadingSceneFadesTheMusicOutAndSwitchesToTheTargetsMusic) {
    PlayerPrefs::SetFloat("musicValue", 0.8f);
    Open("Menu");
    Frames(1);
    PlayerPrefs::SetString("sceneToLoad", "Home");
    SceneManager::LoadScene("LoadingScreen");
    Frames(1);
    ASSERT_EQ(ActiveScene(), "LoadingScreen");
    Frames(1);  // the loading scene's Start
    // 25 frames halve the volume from 0.8 to 0.4, which puts the whole fade at about one second;
    // the tolerance of 0.05 spans roughly three frames.
    RunFor(0.5f);
    EXPECT_NEAR(Source().volume, 0.4f, 0.05f);
    // 1.1 s in total: past the end of the fade yet short of the 2 s load delay, so the old clip
    // still plays, silently.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(Source().volume, 0.0f);
    EXPECT_EQ(Playing(), "menuSong");
    RunFor(2);
    ASSERT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(Playing(), "homeSong");
    EXPECT_FLOAT_EQ(Source().volume, 0.8f);
    EXPECT_EQ(FindObjectsOfType<SceneMusicManager>().size(), 1u);
}

TEST_F(SceneMusicTest, ASceneWithoutMusicStopsIt) {
    Open("Menu");
    Frames(1);
    FindObjectOfType<SceneMusicManager>()->ChangeSceneMusic("School");
    EXPECT_EQ(Playing(), "");
}

TEST_F(SceneMusicTest, AManagerOfAReopenedSceneHandsOverToTheKeptOne) {
    Open("Menu");
    Frames(1);
    SceneMusicManager* kept = FindObjectOfType<SceneMusicManager>();
    // Moves to the other song first; otherwise menuSong would still be playing from the first open
    // and the last check would prove nothing.
    FindObjectOfType<SceneMusicManager>()->ChangeSceneMusic("Home");
    SceneManager::LoadScene("Menu");
    Frames(2);
    EXPECT_EQ(FindObjectsOfType<SceneMusicManager>().size(), 1u);
    EXPECT_EQ(FindObjectOfType<SceneMusicManager>(), kept);
    EXPECT_EQ(Playing(), "menuSong");
}

TEST_F(SceneMusicTest, AManagerWithoutASourceWarnsOnceAndStaysSilent) {
    ASSERT_TRUE(world.scenes().OpenFromText(
        R"({ "objects": [ { "name": "Music", "components": [ { "component": "SceneMusicManager" } ] } ] })",
        "Menu"));
    Frames(1);
    // The fade request and the extra frames give the manager more chances to complain, so a count
    // of one shows the warning is not repeated.
    FindObjectOfType<SceneMusicManager>()->FadeVolume(0);
    Frames(3);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace sg::test
