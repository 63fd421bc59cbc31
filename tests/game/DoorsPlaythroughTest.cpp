// The door kit played in the old house through the real program: the locked classroom door, the
// drawer's key, the planked storeroom door and the automatic doors on the way out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ProgramRun.h"

namespace {

using sg::test::ProgramRun;

const nlohmann::json& Door(const ProgramRun& run, const std::string& path) {
    for (const nlohmann::json& d : run.dump["doors"]["doors"])
        if (d["path"] == path) return d;
    throw std::runtime_error("no door " + path);
}

class DoorsPlaythroughTest : public sg::test::ProgramTest {
protected:
    ProgramRun Play() const {
        return ProgramTest::Play({"--from", "OldHouse", "--prefs", (Dir() / "prefs.json").string(),
                                  "--script",
                                  (sg::test::Content() / "scripts/doors.script").string()});
    }
};

TEST_F(DoorsPlaythroughTest, TheKeyFromTheDrawerOpensTheClassroomAndThePlanksComeOffTheStoreroom) {
    ProgramRun run = Play();
    ASSERT_EQ(run.exitCode, 0);
    ExpectNoProblems(run);

    // What the player did, in order.
    EXPECT_EQ(run.Texts("door"),
              (std::vector<std::string>{
                  "Drawer opening", "picked up Classroom Key", "ClassroomDoor unlocked",
                  "ClassroomDoor opening", "plank pulled from StoreroomDoor (1 left)",
                  "plank pulled from StoreroomDoor (0 left)", "StoreroomDoor opening",
                  "AutoDoor opened from side A", "AutoDoor closed"}));
    // The classroom door refused before the key was found, then used the key up.
    const std::string prompt = "DoorKit/Canvas/Prompt/Text: ";
    int locked = run.Find("text", prompt + "Locked");
    int drawer = run.Find("door", "Drawer opening");
    int removed = run.Find("text", prompt + "Classroom Key Removed");
    int unlocked = run.Find("door", "ClassroomDoor unlocked");
    ASSERT_GE(locked, 0);
    EXPECT_LT(locked, drawer);
    EXPECT_GT(removed, drawer);
    EXPECT_GT(unlocked, removed);
    // The unlock took as long as the unlock clip (1.2 s).
    EXPECT_NEAR(run.lines[static_cast<size_t>(unlocked)].time -
                    run.lines[static_cast<size_t>(removed)].time,
                1.2, 0.02);
    // The storeroom door said it was blocked between the two planks.
    int blocked = run.Find("text", prompt + "Blocked by Planks");
    EXPECT_GT(blocked, run.Find("door", "plank pulled from StoreroomDoor (1 left)"));
    EXPECT_LT(blocked, run.Find("door", "plank pulled from StoreroomDoor (0 left)"));
    // The key had its slot in the panel while it was held.
    EXPECT_GE(run.Find("text", "DoorKit/Canvas/Keys/KeySlot/Name: Classroom Key"), 0);
    // The wardrobe ignored the call that came while its clip still played.
    std::vector<std::string> wardrobe;
    for (const std::string& a : run.Texts("animation"))
        if (a.rfind("Wardrobe ", 0) == 0) wardrobe.push_back(a);
    EXPECT_EQ(wardrobe, (std::vector<std::string>{"Wardrobe plays WardrobeOpen",
                                                  "Wardrobe plays WardrobeClose"}));
    // The shop door parted for the player.
    EXPECT_GE(run.Find("trigger", "GameController/Player left ShopDoor"), 0);

    ASSERT_TRUE(run.dump.is_object());
    EXPECT_EQ(run.dump["scene"], "OldHouse");
    const nlohmann::json& doors = run.dump["doors"];
    EXPECT_EQ(doors["keys"], nlohmann::json::array());
    EXPECT_EQ(doors["slots"], nlohmann::json::array());
    EXPECT_EQ(Door(run, "ClassroomDoor")["isLocked"], false);
    EXPECT_EQ(Door(run, "ClassroomDoor")["doorOpen"], true);
    EXPECT_EQ(Door(run, "ClassroomDoor")["angle"], 90.0);
    EXPECT_EQ(Door(run, "StoreroomDoor")["plankCount"], 0);
    EXPECT_EQ(Door(run, "StoreroomDoor")["angle"], 90.0);
    EXPECT_EQ(Door(run, "Drawer")["offset"], 0.4);
    for (const nlohmann::json& d : doors["automaticDoors"]) {
        if (d["path"] == "AutoDoor") {
            EXPECT_EQ(d["state"], 0);
        }
        if (d["path"] == "ShopDoor") {
            EXPECT_EQ(d["openDoors"], false);
        }
    }
    EXPECT_EQ(doors["chairs"][0]["isRocking"], false);
    // The modular wall lost its switched-off variant and its own rotator.
    std::vector<std::string> wall;
    for (const nlohmann::json& o : run.dump["objects"])
        if (o["path"].get<std::string>().rfind("Wall", 0) == 0) wall.push_back(o["path"]);
    EXPECT_EQ(wall, (std::vector<std::string>{"Wall", "Wall/Plaster", "Wall/Skirting"}));
    // Only the plaster uses the rotating-texture shader: it alone carries the quarter turn.
    EXPECT_EQ(doors["textureAngles"],
              nlohmann::json::parse(R"([{ "path": "Wall/Plaster", "angle": 90.0 }])"));
}

}  // namespace
