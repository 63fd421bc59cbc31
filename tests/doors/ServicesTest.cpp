// The kit's single-instance services: one of each across scene loads, the door audio's delayed
// and spread plays, the prompt's fade, and the key inventory with its slots.
#include <nlohmann/json.hpp>

#include "DoorsTest.h"
#include "doors/KeyCollectable.h"
#include "platform/audio/AudioSource.h"

namespace sg::test {
namespace {

// Adds ways to get at sound and key assets, which tests need in order to call the services
// directly instead of through the look ray.
class ServicesTest : public DoorsTest {
protected:
    // Searches the door audio's own table, so it cannot return s_unlisted; asking for that throws.
    // Empty entries are skipped before their id is read.
    AssetRef<Sound> SoundAsset(const std::string& id) {
        for (const auto& s : DoorAudioManager::Instance().sounds)
            if (s && s->id == id) return s;
        throw std::runtime_error("no sound " + id);
    }
    // Takes the key from a KeyCollectable in the scene, so `path` must name an object that has
    // one, as both objects in KeyObjects do.
    AssetRef<Key> KeyAsset(const std::string& path) {
        return Get<KeyCollectable>(path).keyScriptable;
    }
    DoorAudioManager& Audio() { return DoorAudioManager::Instance(); }
};

// Two different key assets with the same key name, to show that keys are told apart by asset. The
// objects have no collider or DoorItem, so the look ray does not pick them up.
std::string KeyObjects() {
    return R"(
      { "name": "RedKey", "components": [ { "component": "KeyCollectable", "keyScriptable": { "asset": "k_red" }, "pickupSound": { "asset": "s_pick" } } ] },
      { "name": "OtherRedKey", "components": [ { "component": "KeyCollectable", "keyScriptable": { "asset": "k_red2" } } ] })";
}

TEST_F(ServicesTest, TheFirstServicesStayAcrossALoadAndLaterCopiesDiscardTheirObjects) {
    // Both scenes bring their own kit root, so opening the second creates a rival for each
    // service.
    SetScenes({{"One", KitScene(KeyObjects())}, {"Two", KitScene("")}});
    Open("One");
    Frames(1);
    Ref<DoorInventory> inventory = &Inventory();
    Ref<DoorUIManager> ui = &Ui();
    Ref<DoorAudioManager> audio = &DoorAudioManager::Instance();
    // Called directly, without ray or use key, so that the first inventory holds something that
    // could be lost in the load.
    Get<KeyCollectable>("RedKey").KeyPickup();
    ASSERT_EQ(SlotCount(), 1);

    Open("Two");
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Two");
    // Compared with the Refs taken before the load: still being set is not enough, it must be the
    // same object.
    EXPECT_EQ(DoorInventory::instance.Get(), inventory.Get());
    EXPECT_EQ(DoorUIManager::instance.Get(), ui.Get());
    EXPECT_EQ(DoorAudioManager::instance.Get(), audio.Get());
    // The second scene's kit root is gone; the first one's keys and slots are as they were.
    EXPECT_EQ(FindObjectsOfType<DoorInventory>(true).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<DoorUIManager>(true).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<DoorAudioManager>(true).size(), 1u);
    EXPECT_TRUE(Held("k_red"));
    EXPECT_EQ(SlotCount(), 1);
    // Sounds still play through the first door audio's sources.
    Audio().Play(SoundAsset("s_pick"), 0);
    // Even a play with no delay is given a frame before its source is checked.
    Frames(1);
    EXPECT_TRUE(SoundAsset("s_pick")->source->isPlaying());
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

TEST_F(ServicesTest, InstanceReadsEmptyOnceItsObjectIsGone) {
    LoadScene(KitScene(""));
    Frames(1);
    ASSERT_TRUE(DoorInventory::instance);
    Destroy(Object("DoorKit"));
    // Lets the destruction take effect before the instances are read.
    Frames(1);
    EXPECT_FALSE(DoorInventory::instance);
    EXPECT_FALSE(DoorUIManager::instance);
    EXPECT_FALSE(DoorAudioManager::instance);
    // Instance() throws when there is no service, whereas the `instance` field can be tested for
    // one. Code that may run without the kit should test the field first.
    EXPECT_THROW(DoorInventory::Instance(), UnsetReferenceError);
}

TEST_F(ServicesTest, AddingAndRemovingKeysKeepsOneEntryAndOneSlotPerKeyAsset) {
    LoadScene(KitScene(KeyObjects()));
    Frames(1);
    AssetRef<Key> red = KeyAsset("RedKey");
    AssetRef<Key> red2 = KeyAsset("OtherRedKey");
    // Four calls, two entries: the repeated key and the null one are dropped, while k_red2 is kept
    // despite its equal name.
    Inventory().AddKey(red);
    Inventory().AddKey(red);
    Inventory().AddKey(red2);  // same name, another key
    Inventory().AddKey(nullptr);
    ASSERT_EQ(Inventory()._keyList.size(), 2u);
    EXPECT_EQ(Inventory()._keyList[0], red);
    EXPECT_EQ(Inventory()._keyList[1], red2);
    EXPECT_EQ(SlotCount(), 2);
    // Slots are looked up by key asset, so the two "Red Key" slots stay distinct.
    GameObject* slot = Ui().SlotOf(red.get());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->transform().parent(), &Object("DoorKit/Canvas/Panel").transform());
    EXPECT_EQ(Get<RichText>(slot->Path() + "/SlotText").text, "Red Key");

    Inventory().RemoveKey(red);
    // Removing a key that is no longer held must leave k_red2 and its slot alone.
    Inventory().RemoveKey(red);
    // The slot count reads the panel's children, so the removed slot is given a frame to go.
    Frames(1);
    EXPECT_EQ(Inventory()._keyList.size(), 1u);
    EXPECT_EQ(SlotCount(), 1);
    EXPECT_EQ(Ui().SlotOf(red.get()), nullptr);
    EXPECT_NE(Ui().SlotOf(red2.get()), nullptr);
}

TEST_F(ServicesTest, TheInventoryKeyTogglesThePanel) {
    LoadScene(KitScene(""));
    Frames(1);
    ASSERT_TRUE(Object("DoorKit/Canvas/Panel").activeSelf());
    Press(KeyCode::I);
    EXPECT_FALSE(Object("DoorKit/Canvas/Panel").activeSelf());
    Press(KeyCode::I);
    EXPECT_TRUE(Object("DoorKit/Canvas/Panel").activeSelf());
}

TEST_F(ServicesTest, APlayOfTheSameSoundCancelsTheOneStillWaitingForItsDelay) {
    LoadScene(KitScene(""));
    Frames(1);
    AssetRef<Sound> close = SoundAsset("s_close");
    // Drops earlier lines, so the counts below begin at zero.
    world.transcript().Clear();
    // The first play would be due at 0.8 s. The second call comes at 0.5 s and moves that to 1.3
    // s, so there is silence at 1.25 s and one sound by 1.35 s.
    Audio().Play(close, 0.8f);
    RunFor(0.5f);
    Audio().Play(close, 0.8f);
    RunFor(0.75f);  // 1.25 s after the first call: the first play would have sounded by now
    EXPECT_EQ(SoundsPlayed(), 0);
    RunFor(0.1f);
    EXPECT_EQ(SoundsPlayed(), 1);
    // Another second shows that the cancelled play does not turn up late.
    RunFor(1.0f);
    EXPECT_EQ(SoundsPlayed(), 1);
}

// The volume limits are 0.75 less and plus 5 percent: 0.75 * 0.95 = 0.7125 and 0.75 * 1.05 =
// 0.7875. Pitch spreads by the same share around 1. The 1e-6 allows for float rounding.
TEST_F(ServicesTest, VolumeAndPitchAreDrawnWithinHalfTheVarianceEitherSide) {
    LoadScene(KitScene(""));
    Frames(1);
    AssetRef<Sound> pick = SoundAsset("s_pick");
    // Start at the wrong ends, so the first draw replaces both.
    float lowVolume = 1, highVolume = 0;
    for (int i = 0; i < 200; ++i) {
        Audio().Play(pick, 0);
        Frames(1);
        AudioSource& source = *pick->source;
        EXPECT_GE(source.volume, 0.7125f - 1e-6f);
        EXPECT_LE(source.volume, 0.7875f + 1e-6f);
        EXPECT_GE(source.pitch, 0.95f - 1e-6f);
        EXPECT_LE(source.pitch, 1.05f + 1e-6f);
        lowVolume = std::min(lowVolume, source.volume);
        highVolume = std::max(highVolume, source.volume);
    }
    // The spread is used, not just a fixed value inside it.
    EXPECT_LT(lowVolume, 0.72f);
    EXPECT_GT(highVolume, 0.78f);
    // Every source sits on the door audio's object, one per listed sound.
    EXPECT_EQ(Object("DoorKit").GetComponents<AudioSource>().size(), 6u);
}

TEST_F(ServicesTest, UnlistedAndUnsetSoundsWarnAndDoNothing) {
    LoadScene(KitScene(""));
    Frames(1);
    Audio().Play(nullptr, 0);
    Audio().StopPlaying(nullptr);
    Audio().PausePlaying(nullptr);
    Frames(2);
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{
                  "DoorAudioManager on 'DoorKit': Play without a sound; nothing changes",
                  "DoorAudioManager on 'DoorKit': StopPlaying without a sound; nothing changes",
                  "DoorAudioManager on 'DoorKit': PausePlaying without a sound; nothing changes"}));
    // A play without a sound must not leave a delay behind that would come due later.
    EXPECT_TRUE(Audio().soundDelays.empty());
}

TEST_F(ServicesTest, ASoundMissingFromTheTableWarnsWhenDueNotWhenAsked) {
    LoadScene(KitScene(R"(
      { "name": "Lock", "components": [ { "component": "DoorInteractable", "doorLockedSound": { "asset": "s_unlisted" } } ] })"));
    Frames(1);
    AssetRef<Sound> unlisted = Get<DoorInteractable>("Lock").doorLockedSound;
    Audio().Play(unlisted, 0.5f);
    // This single warning is the door's, about its unset transform. The unlisted sound has not
    // been looked up yet.
    EXPECT_EQ(Warnings().size(), 1u);
    RunFor(0.6f);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Door Transform not set in the DoorController",
                                                    "Sound: 's_unlisted' (Sound) not found!"}));
    // Stopping looks the sound up at once, so the third warning needs no frame.
    Audio().StopPlaying(unlisted);
    EXPECT_EQ(Warnings().size(), 3u);
}

TEST_F(ServicesTest, ThePromptFadesInHoldsAndFadesOut) {
    LoadScene(KitScene(""));
    Frames(1);
    EXPECT_EQ(PromptAlpha(), 0.0f);
    EXPECT_EQ(NameAlpha(), 0.0f);
    Ui().ShowDoorText("Locked");
    EXPECT_EQ(Prompt(), "Locked");
    RunFor(0.5f);
    EXPECT_NEAR(PromptAlpha(), 0.5f, 0.03f);
    RunFor(1.0f);  // 1.5 s
    EXPECT_EQ(PromptAlpha(), 1.0f);
    RunFor(1.0f);  // 2.5 s: half way out
    EXPECT_NEAR(PromptAlpha(), 0.5f, 0.03f);
    RunFor(0.6f);  // 3.1 s
    EXPECT_EQ(PromptAlpha(), 0.0f);
    // The timer flag is cleared at the end, so an ended prompt does not go on running.
    EXPECT_FALSE(Ui().startTimer);
}

TEST_F(ServicesTest, ASecondPromptDuringTheFadeOutStartsAFreshFadeInAndHold) {
    LoadScene(KitScene(""));
    Frames(1);
    Ui().ShowDoorText("Locked");
    // Stops half way through the fade out, when alpha is about 0.5, so a restart from 0 can be
    // told from one that goes on from the current value.
    RunFor(2.5f);
    Ui().ShowDoorText("Blocked by Planks");
    EXPECT_NEAR(PromptAlpha(), 0.0f, 0.02f);  // from 0, one frame's step in
    RunFor(1.2f);                             // the old fade out has ended; the new fade in has too
    EXPECT_EQ(PromptAlpha(), 1.0f);
    EXPECT_EQ(Prompt(), "Blocked by Planks");
    RunFor(0.7f);  // 1.9 s into the second prompt: still held
    EXPECT_EQ(PromptAlpha(), 1.0f);
    // 3.2 s into the second prompt, past its full three seconds.
    RunFor(1.3f);
    EXPECT_EQ(PromptAlpha(), 0.0f);
}

TEST_F(ServicesTest, WithoutAFadeInThePromptShowsAtFullAlphaAtOnce) {
    std::string scene = KitScene("");
    // A length of 0 makes this an insertion. "slotPrefab" appears once in the scene, among the
    // DoorUIManager's fields, so the setting lands on that component.
    scene.replace(scene.find("\"slotPrefab\""), 0, "\"fadeInDuration\": 0, ");
    LoadScene(scene);
    Frames(1);
    Ui().ShowDoorText("Locked");
    // No frame runs after the call, so full alpha must be set by ShowDoorText itself.
    EXPECT_EQ(PromptAlpha(), 1.0f);
}

TEST_F(ServicesTest, NamesAndCrosshairSwitchWithoutFade) {
    LoadScene(KitScene(""));
    Frames(1);
    // No frame runs between the calls and the checks in this test, so each change must happen
    // within the call.
    Ui().ShowName("Door", true);
    Ui().HighlightCrosshair(true);
    EXPECT_EQ(NameAlpha(), 1.0f);
    EXPECT_EQ(Name(), "Door");
    EXPECT_EQ(Crosshair(), Color(1, 0, 0, 1));
    Ui().ShowName("Door", false);
    Ui().HighlightCrosshair(false);
    EXPECT_EQ(NameAlpha(), 0.0f);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(Crosshair(), Color(1, 1, 1, 1));
    // The prompt takes the display's text settings; the name keeps its own.
    auto& prompt = Get<RichText>("DoorKit/Canvas/PromptBG/Prompt");
    EXPECT_EQ(prompt.fontStyle, 1);
    EXPECT_EQ(prompt.fontSize, 36.0f);
    EXPECT_EQ(Get<RichText>("DoorKit/Canvas/NameBG/Name").fontStyle, 0);
}

TEST_F(ServicesTest, TheDumpListsKeysSlotsAndPendingSounds) {
    LoadScene(KitScene(KeyObjects()));
    Frames(1);
    // Keys are added in the reverse of their order in the scene, so the dump must follow the order
    // of adding.
    Inventory().AddKey(KeyAsset("OtherRedKey"));
    Inventory().AddKey(KeyAsset("RedKey"));
    // No frame runs before the dump, so the play is still waiting for its 0.8 s and must be listed
    // as pending.
    Audio().Play(SoundAsset("s_close"), 0.8f);
    nlohmann::json dump;
    world.Dump(dump);
    const nlohmann::json& doors = dump["doors"];
    EXPECT_EQ(doors["keys"], nlohmann::json::array({"k_red2", "k_red"}));
    ASSERT_EQ(doors["slots"].size(), 2u);
    EXPECT_EQ(doors["slots"][0]["key"], "k_red2");
    ASSERT_EQ(doors["pendingSounds"].size(), 1u);
    EXPECT_EQ(doors["pendingSounds"][0]["sound"], "s_close");
    // Nothing in this scene can be looked at, and the item is then written as null.
    EXPECT_TRUE(doors["item"].is_null());
}

}  // namespace
}  // namespace sg::test
