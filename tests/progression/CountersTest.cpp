// The clue and note counters: their text, the way out, and the dump.
#include <nlohmann/json.hpp>

#include "platform/ui/Text.h"
#include "progression/Counters.h"
#include "progression/ProgressionWorld.h"

namespace sg::test {
namespace {

// Runs the clue and note counters in one scene and checks their shared text, the four objects of
// the way out, and the dump. Build loads the scene, Collect sends clues through the same named
// operation that scene events use, and Way reports which of the four objects are active. Both
// counters write to the one Count text, so tests that read it deactivate the other counter before
// the first frame.
class CountersTest : public ProgressionTest {
protected:
    // `fields` is spliced in after the last SetClues field, so it must be empty or begin with a
    // comma.
    void Build(const std::string& fields) {
        LoadScene(R"({ "objects": [ { "name": "Count", "components": [ { "component": "Text" } ] },
            { "name": "Locked" }, { "name": "LockedUI" }, { "name": "Open", "active": false }, { "name": "OpenUI", "active": false },
            { "name": "Clues", "components": [ { "component": "SetClues", "clueCountText": { "ref": "Count", "component": "Text" },
              "locked": { "ref": "Locked" }, "lockedUI": { "ref": "LockedUI" }, "unlock": { "ref": "Open" }, "unlockUI": { "ref": "OpenUI" } )" +
                  fields + R"( } ] },
            { "name": "Notes", "components": [ { "component": "SetNotes", "clueCountText": { "ref": "Count", "component": "Text" }, "cluesToCollect": 2 } ] } ] })");
    }
    void Collect(const std::string& path, int times) {
        // Looking up SetNotes also has to find the SetClues component on "Clues"; a null result
        // would be dereferenced below.
        Component* c = Object(path).GetComponent<SetNotes>();
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(world.CallOperation(*c, "ClueCollected", Value::None(), true));
    }
    std::string Way() { return ActiveOf({"Locked", "LockedUI", "Open", "OpenUI"}); }
};

TEST_F(CountersTest, TheTenthClueOpensTheWayOutAndTheCountGoesOn) {
    Build("");
    Object("Notes").SetActive(false);
    Frames(1);
    // No cluesToCollect was given, so the 10 is the component's default.
    EXPECT_EQ(Get<Text>("Count").text, "Mysteries solved 0 / 10");
    Collect("Clues", 9);
    EXPECT_EQ(Get<Text>("Count").text, "Mysteries solved 9 / 10");
    EXPECT_EQ(Way(), "Locked,LockedUI");
    Collect("Clues", 1);
    EXPECT_EQ(Get<Text>("Count").text, "Mysteries solved 10 / 10");
    EXPECT_EQ(Way(), "Open,OpenUI");
    Object("Locked").SetActive(true);  // the way out is opened again on every further clue
    Collect("Clues", 1);
    EXPECT_EQ(Get<Text>("Count").text, "Mysteries solved 11 / 10");
    EXPECT_EQ(Way(), "Open,OpenUI");
}

TEST_F(CountersTest, NothingToCollectOpensAtTheFirstClueNotAtTheStart) {
    Build(R"(, "cluesToCollect": 0)");
    Object("Notes").SetActive(false);
    // A need of 0 is already met by a count of 0, but the comparison is made only when a clue
    // arrives, so idle frames open nothing.
    Frames(3);
    EXPECT_EQ(Way(), "Locked,LockedUI");
    Collect("Clues", 1);
    EXPECT_EQ(Way(), "Open,OpenUI");
}

TEST_F(CountersTest, NotesCountPastTheirNeedAndUnlockNothing) {
    Build("");
    Object("Clues").SetActive(false);
    Frames(1);
    EXPECT_EQ(Get<Text>("Count").text, "Notes found: 0 / 2");
    Collect("Notes", 3);
    EXPECT_EQ(Get<Text>("Count").text, "Notes found: 3 / 2");
    EXPECT_EQ(Way(), "Locked,LockedUI");
}

TEST_F(CountersTest, TheCountersSectionListsFoundAndNeeded) {
    Build(R"(, "cluesToCollect": 3)");
    Frames(1);
    Collect("Clues", 2);
    nlohmann::json dump;
    world.Dump(dump);
    ASSERT_TRUE(dump.contains("counters"));
    // The arrays are compared in order, Clues before Notes, and an extra key in an entry would
    // fail the test too.
    EXPECT_EQ(dump["counters"], nlohmann::json::parse(R"([
        { "path": "Clues", "type": "SetClues", "found": 2, "needed": 3 },
        { "path": "Notes", "type": "SetNotes", "found": 0, "needed": 2 } ])"));
}

}  // namespace
}  // namespace sg::test
