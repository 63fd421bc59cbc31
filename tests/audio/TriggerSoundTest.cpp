// One-time trigger sounds: who sets them off, the collider switched off, the sound played where
// the volume stands, the legacy animation, and the missing-clip error.
#include "audio/RegisterGameAudio.h"
#include "audio/TriggerSound.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Collider.h"
#include "support/WorldTest.h"

namespace sg::test {
namespace {

// Each test loads a small scene, drops a walker into a trigger volume and reads what came of it.
// The outcome shows in three places: whether the volume's collider is still enabled, the audio
// system's record of played sounds, and the logged warnings and errors. Build makes the common
// scene with or without clips, Walk moves a walker and runs frames, and Armed and Played read the
// result. A volume that has fired stays switched off for the rest of its scene unless the test
// enables its collider again.
class TriggerSoundTest : public WorldTest {
protected:
    TriggerSoundTest() : WorldTest({RegisterGameAudio}) {}

    // Two walkers far from the volumes (one named "_FPSPlayer" but untagged, one tagged "Player"
    // under another name) and two volumes; `sound` says whether the volumes have a clip.
    void Build(bool sound) {
        // The text starts with a comma because it is glued on right after the component's name.
        // With an empty string the object still closes properly and m_Sound is simply left out.
        std::string clip = sound ? R"(, "m_Sound": { "asset": "creak" })" : "";
        LoadScene(R"({
          "assets": { "creak": { "asset": "AudioClip", "length": 0.5 },
                      "sag": { "asset": "AnimationClip", "length": 1 } },
          "objects": [
            { "name": "_FPSPlayer", "position": [0, 1, -20], "components": [ { "component": "CharacterController" } ] },
            { "name": "Walker", "tag": "Player", "position": [0, 1, -30], "components": [ { "component": "CharacterController" } ] },
            { "name": "Whisper", "position": [0, 1, 0], "components": [
                { "component": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                { "component": "TriggerSound")" +
                  clip + R"( } ] },
            { "name": "Board", "position": [10, 1, 0], "components": [
                { "component": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                { "component": "Animation", "clip": { "asset": "sag" }, "playAutomatically": false },
                { "component": "TriggerAnimSound")" +
                  clip + R"( } ] } ] })");
        // Both walkers start at least 20 units from a volume, while the boxes reach only 1 unit
        // from their centres, so these frames cannot set anything off.
        Frames(2);
    }
    // The walker jumps straight to the target and touches nothing on the way. The frames
    // afterwards give the contact time to be noticed and handled before the caller checks
    // anything.
    void Walk(const std::string& who, Vector3 to) {
        Object(who).transform().SetPosition(to);
        Frames(3);
    }
    bool Armed(const std::string& volume) {
        return Object(volume).GetComponent<Collider>()->enabled();
    }
    // This is the live record, not a snapshot, so a test that wants a difference has to store the
    // size before it moves a walker.
    const std::vector<PlayedSound>& Played() { return world.Service<AudioSystem>().played(); }
};

TEST_F(TriggerSoundTest, EachVolumeAnswersOnlyItsOwnKindOfVisitor) {
    struct Case {
        const char* who;
        const char* volume;
        bool fires;
    } cases[] = {
        {"Walker", "Whisper", false},    // tagged "Player" but not named "_FPSPlayer"
        {"_FPSPlayer", "Board", false},  // the right name, but not tagged "Player"
        {"_FPSPlayer", "Whisper", true},
        {"Walker", "Board", true},
    };
    for (const Case& c : cases) {
        // Loading the scene again for each case puts the walkers back and gives fresh volumes, so
        // a volume spent in one case cannot hide a failure in the next.
        Build(true);
        size_t before = Played().size();  // the record spans the cases' scenes
        Walk(c.who, Object(c.volume).transform().position());
        // A refused visitor must leave the collider on. If it were switched off here, the wrong
        // walker would use up the volume before the right one arrived.
        EXPECT_EQ(Armed(c.volume), !c.fires) << c.who << " in " << c.volume;
        EXPECT_EQ(Played().size() - before, c.fires ? 1u : 0u) << c.who << " in " << c.volume;
    }
}

TEST_F(TriggerSoundTest, TheFirstPersonRigPlaysTheSoundOnceWhereTheVolumeStands) {
    Build(true);
    Walk("_FPSPlayer", Vector3(0, 1, 0));
    // The check has to stop the test on failure, because the lines below index the first entry.
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip, "creak");
    EXPECT_EQ(Played()[0].position, Vector3(0, 1, 0));
    EXPECT_EQ(Played()[0].source, "") << "a temporary positional source";
    EXPECT_FALSE(Armed("Whisper"));
    // Out and in again: the switched-off collider reports nothing more.
    Walk("_FPSPlayer", Vector3(0, 1, -20));
    // Three frames inside the volume and then a second entry still add up to one sound, since the
    // disabled collider is what blocks the repeat.
    Walk("_FPSPlayer", Vector3(0, 1, 0));
    EXPECT_EQ(Played().size(), 1u);
    // A scene that switches the collider back on arms it again.
    Walk("_FPSPlayer", Vector3(0, 1, -20));
    // The walker is taken out before the collider comes back on, so the next move is a fresh
    // entry. The second sound shows that no other flag keeps the volume spent.
    Object("Whisper").GetComponent<Collider>()->SetEnabled(true);
    Walk("_FPSPlayer", Vector3(0, 1, 0));
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(TriggerSoundTest, TriggerSoundWithoutAClipIsSpentSilently) {
    Build(false);
    Walk("_FPSPlayer", Vector3(0, 1, 0));
    // The volume is used up even though nothing could be heard, and no error is logged.
    // TriggerAnimSound differs here: it reports a missing clip.
    EXPECT_FALSE(Armed("Whisper"));
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TriggerSoundTest, TheFloorboardPlaysItsAnimationAndItsSound) {
    Build(true);
    Walk("Walker", Vector3(10, 1, 0));
    // The scene sets playAutomatically to false, so only the trigger can have started the clip. It
    // lasts one second, far longer than the three frames that Walk runs.
    EXPECT_TRUE(Get<Animation>("Board").IsPlaying("sag"));
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].position, Vector3(10, 1, 0));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TriggerSoundTest, TheFloorboardWithoutAClipStillAnimatesAndNamesItsObjectInTheError) {
    Build(false);
    Walk("Walker", Vector3(10, 1, 0));
    EXPECT_FALSE(Armed("Board"));
    EXPECT_TRUE(Get<Animation>("Board").IsPlaying("sag"));
    EXPECT_TRUE(Played().empty());
    // Comparing the whole list also rules out a second error, for instance one for every frame the
    // walker stands inside.
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"TriggerAnimSound: Sound not specified for - Board"});
    Walk("Walker", Vector3(0, 1, -30));
    Walk("Walker", Vector3(10, 1, 0));
    EXPECT_EQ(Errors().size(), 1u) << "spent: no second contact";
}

TEST_F(TriggerSoundTest, AFloorboardWithoutAnAnimationSaysSoAndStillPlaysItsSound) {
    // Build gives its board an Animation in both variants, so this case needs a scene of its own.
    LoadScene(R"({
      "assets": { "creak": { "asset": "AudioClip", "length": 0.5 } },
      "objects": [
        { "name": "Walker", "tag": "Player", "position": [0, 1, -30], "components": [ { "component": "CharacterController" } ] },
        { "name": "Plank", "position": [0, 1, 0], "components": [
            { "component": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
            { "component": "TriggerAnimSound", "m_Sound": { "asset": "creak" } } ] } ] })");
    Frames(2);
    Walk("Walker", Vector3(0, 1, 0));
    // A missing Animation is a warning, while a missing clip is an error. Neither stops the other
    // half of the work, nor the switching off of the collider.
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{
                  "TriggerAnimSound on 'Plank': no Animation on this object; nothing to animate"});
    EXPECT_EQ(Played().size(), 1u);
    EXPECT_FALSE(Armed("Plank"));
}

}  // namespace
}  // namespace sg::test
