// The door kit played in the old house through the real program: the locked classroom door, the
// drawer's key, the planked storeroom door and the automatic doors on the way out.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Line {
    double time = 0;
    std::string kind;
    std::string text;
};

class DoorsPlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sg-doors-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(fs::exists(SG_STORYGAME_EXE)) << "the storygame program is not built: " << SG_STORYGAME_EXE;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    void Play() {
        fs::path content = fs::path(SG_SOURCE_DIR) / "game";
        fs::path out = dir_ / "transcript.txt";
        fs::path dump = dir_ / "dump.json";
        std::string command = std::string("\"") + SG_STORYGAME_EXE + "\" play --content \"" + content.string() +
                              "\" --from OldHouse --prefs \"" + (dir_ / "prefs.json").string() + "\" --script \"" +
                              (content / "scripts/doors.script").string() + "\" --dump-state \"" + dump.string() +
                              "\" > \"" + out.string() + "\" 2>&1";
        int status = std::system(command.c_str());
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(out);
        std::regex pattern(R"(^\[\s*([0-9.]+)\] ([a-z]+): (.*)$)");
        for (std::string text; std::getline(in, text);) {
            std::smatch m;
            if (std::regex_match(text, m, pattern)) lines_.push_back({std::stod(m[1]), m[2], m[3]});
        }
        std::ifstream dumpIn(dump);
        if (dumpIn) dump_ = nlohmann::json::parse(dumpIn, nullptr, false);
    }
    // The texts of `kind` in order.
    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const Line& l : lines_)
            if (l.kind == kind) out.push_back(l.text);
        return out;
    }
    // Index of the first line of `kind` with `text` at or after `from`; -1 when there is none.
    int Find(const std::string& kind, const std::string& text, int from = 0) const {
        for (size_t i = static_cast<size_t>(from); i < lines_.size(); ++i)
            if (lines_[i].kind == kind && lines_[i].text == text) return static_cast<int>(i);
        return -1;
    }
    const nlohmann::json& Door(const std::string& path) const {
        for (const nlohmann::json& d : dump_["doors"]["doors"])
            if (d["path"] == path) return d;
        throw std::runtime_error("no door " + path);
    }

    fs::path dir_;
    int exitCode_ = -1;
    std::vector<Line> lines_;
    nlohmann::json dump_;
};

TEST_F(DoorsPlaythroughTest, TheKeyFromTheDrawerOpensTheClassroomAndThePlanksComeOffTheStoreroom) {
    Play();
    ASSERT_EQ(exitCode_, 0);
    EXPECT_TRUE(Texts("error").empty()) << Texts("error").front();
    EXPECT_TRUE(Texts("warning").empty()) << Texts("warning").front();

    // What the player did, in order.
    EXPECT_EQ(Texts("door"), (std::vector<std::string>{
                                 "Drawer opening", "picked up Classroom Key", "ClassroomDoor unlocked",
                                 "ClassroomDoor opening", "plank pulled from StoreroomDoor (1 left)",
                                 "plank pulled from StoreroomDoor (0 left)", "StoreroomDoor opening",
                                 "AutoDoor opened from side A", "AutoDoor closed"}));
    // The classroom door refused before the key was found, then used the key up.
    const std::string prompt = "DoorKit/Canvas/Prompt/Text: ";
    int locked = Find("text", prompt + "Locked");
    int drawer = Find("door", "Drawer opening");
    int removed = Find("text", prompt + "Classroom Key Removed");
    int unlocked = Find("door", "ClassroomDoor unlocked");
    ASSERT_GE(locked, 0);
    EXPECT_LT(locked, drawer);
    EXPECT_GT(removed, drawer);
    EXPECT_GT(unlocked, removed);
    // The unlock took as long as the unlock clip (1.2 s).
    EXPECT_NEAR(lines_[static_cast<size_t>(unlocked)].time - lines_[static_cast<size_t>(removed)].time, 1.2, 0.02);
    // The storeroom door said it was blocked between the two planks.
    int blocked = Find("text", prompt + "Blocked by Planks");
    EXPECT_GT(blocked, Find("door", "plank pulled from StoreroomDoor (1 left)"));
    EXPECT_LT(blocked, Find("door", "plank pulled from StoreroomDoor (0 left)"));
    // The key had its slot in the panel while it was held.
    EXPECT_GE(Find("text", "DoorKit/Canvas/Keys/KeySlot/Name: Classroom Key"), 0);
    // The wardrobe ignored the call that came while its clip still played.
    std::vector<std::string> wardrobe;
    for (const std::string& a : Texts("animation"))
        if (a.rfind("Wardrobe ", 0) == 0) wardrobe.push_back(a);
    EXPECT_EQ(wardrobe, (std::vector<std::string>{"Wardrobe plays WardrobeOpen", "Wardrobe plays WardrobeClose"}));
    // The shop door parted for the player.
    EXPECT_GE(Find("trigger", "GameController/Player left ShopDoor"), 0);

    ASSERT_TRUE(dump_.is_object());
    EXPECT_EQ(dump_["scene"], "OldHouse");
    const nlohmann::json& doors = dump_["doors"];
    EXPECT_EQ(doors["keys"], nlohmann::json::array());
    EXPECT_EQ(doors["slots"], nlohmann::json::array());
    EXPECT_EQ(Door("ClassroomDoor")["isLocked"], false);
    EXPECT_EQ(Door("ClassroomDoor")["doorOpen"], true);
    EXPECT_EQ(Door("ClassroomDoor")["angle"], 90.0);
    EXPECT_EQ(Door("StoreroomDoor")["plankCount"], 0);
    EXPECT_EQ(Door("StoreroomDoor")["angle"], 90.0);
    EXPECT_EQ(Door("Drawer")["offset"], 0.4);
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
    for (const nlohmann::json& o : dump_["objects"])
        if (o["path"].get<std::string>().rfind("Wall", 0) == 0) wall.push_back(o["path"]);
    EXPECT_EQ(wall, (std::vector<std::string>{"Wall", "Wall/Plaster", "Wall/Skirting"}));
    // Only the plaster uses the rotating-texture shader: it alone carries the quarter turn.
    EXPECT_EQ(doors["textureAngles"], nlohmann::json::parse(R"([{ "path": "Wall/Plaster", "angle": 90.0 }])"));
}

}  // namespace
