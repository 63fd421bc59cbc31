// The dressers: each key value against the slots shown when the scene starts, the Set
// operations and toggles, and the keys they write.
#include <map>
#include <nlohmann/json.hpp>

#include "wardrobe/Accessories.h"
#include "wardrobe/WardrobeTestSupport.h"

namespace sg::test {
namespace {

// Runs the wardrobe components on small generated scenes and checks which child slots are active
// and which PlayerPrefs value is left behind. A case writes its key first, then builds the scene
// and steps a frame, because the components read the key as the scene starts; an operation called
// after that is judged by the slots it shows and the number it writes. Start-up is tried with
// values inside and outside the accepted ranges. The slot lists serve twice, as the fields wired
// into a scene and as the names looked up in the result.
const std::vector<std::string> kCostumeSlots = {
    "seragam",  "blazer", "dress",   "casual", "maid",    "sport", "legacy",
    "swimsuit", "bikini", "tanktop", "towel",  "sweater", "ninja", "naked"};
// These five are a separate set from the slots above, yet Costumes reads the same "Outfit" key as
// Costume, which is why its start-up cases go past 4.
const std::vector<std::string> kCostumesSlots = {"costume", "costume1", "costume2", "costume3",
                                                 "costume4"};
const std::vector<std::string> kHairSlots = {"rambut", "rambut1", "rambut2", "rambut3", "rambut4"};
const std::vector<std::string> kShoeSlots = {"shoe", "shoe1"};
// Two groups in one list: Accessories switches the acc slots for values 0 to 3 and the shoes slots
// for 0 and 4, so a case has to name both groups in what it expects.
const std::vector<std::string> kAccessorySlots = {"acc",  "acc1",   "acc2",
                                                  "acc3", "shoes1", "shoes2"};
const std::vector<std::string> kLookSlots = {"outfitsatu", "outfitdua"};

// Every other slot active, so that both "only this one" and "left as authored" show.
Names Alternate(const std::vector<std::string>& slots) {
    Names out;
    // Takes indexes 0, 2, 4 and so on: the five hair slots give rambut, rambut2 and rambut4, and
    // the fourteen costume slots give seven names. An empty list gives an empty set.
    for (size_t i = 0; i < slots.size(); i += 2) out.insert(slots[i]);
    return out;
}

// One start-up check: `value` goes into the component's key before the scene is built, `authored`
// names the children active in the scene data, and `expected` names those active after the first
// frame. When `expected` equals `authored`, the value is one that set-up must ignore. `slots`
// points at one of the lists above, which outlive the cases.
struct StartCase {
    const char* component;
    const std::vector<std::string>* slots;
    int value;
    Names authored;
    Names expected;
};

// Adds the common opening of the operation tests to the wardrobe fixture: a key value, a model
// with one dresser, and one frame so that the dresser's set-up has already run when the operation
// is called.
class DresserTest : public WardrobeTest {
protected:
    void Dress(const std::string& component, const std::vector<std::string>& slots,
               const Names& authored, const std::string& key, int value) {
        // The key has to be set before Build and Frames, since set-up reads it; written later, it
        // would leave the slots showing whatever an earlier value chose.
        PlayerPrefs::SetInt(key, value);
        Build(ModelScene(component, slots, authored));
        Frames(1);
    }
};

TEST_F(DresserTest, EachDresserShowsTheSlotsItsKeyNamesWhenTheSceneStarts) {
    const Names costumeAuthored = Alternate(kCostumeSlots);
    // Shared by the hair cases only; the costume lists get their own sets because their slot names
    // differ.
    const Names fiveAuthored = Alternate(kHairSlots);  // slots 0, 2, 4
    const Names costumesAuthored = Alternate(kCostumesSlots);
    std::vector<StartCase> cases = {
        // Costume: outfit numbers 0..12 and 14; 13 and anything outside leave the slots as
        // authored.
        {"Costume", &kCostumeSlots, 0, costumeAuthored, {"seragam"}},
        {"Costume", &kCostumeSlots, 1, costumeAuthored, {"blazer"}},
        {"Costume", &kCostumeSlots, 2, costumeAuthored, {"dress"}},
        {"Costume", &kCostumeSlots, 3, costumeAuthored, {"casual"}},
        {"Costume", &kCostumeSlots, 4, costumeAuthored, {"maid"}},
        {"Costume", &kCostumeSlots, 5, costumeAuthored, {"sport"}},
        {"Costume", &kCostumeSlots, 6, costumeAuthored, {"legacy"}},
        {"Costume", &kCostumeSlots, 7, costumeAuthored, {"swimsuit"}},
        {"Costume", &kCostumeSlots, 8, costumeAuthored, {"tanktop"}},
        {"Costume", &kCostumeSlots, 9, costumeAuthored, {"bikini"}},
        {"Costume", &kCostumeSlots, 10, costumeAuthored, {"towel"}},
        {"Costume", &kCostumeSlots, 11, costumeAuthored, {"sweater"}},
        {"Costume", &kCostumeSlots, 12, costumeAuthored, {"ninja"}},
        {"Costume", &kCostumeSlots, 13, costumeAuthored, costumeAuthored},
        {"Costume", &kCostumeSlots, 14, costumeAuthored, {"naked"}},
        {"Costume", &kCostumeSlots, 15, costumeAuthored, costumeAuthored},
        {"Costume", &kCostumeSlots, -1, costumeAuthored, costumeAuthored},
        // Costumes: 0..4 pick one, 5..10 hide all five, anything else changes nothing.
        {"Costumes", &kCostumesSlots, 0, costumesAuthored, {"costume"}},
        {"Costumes", &kCostumesSlots, 1, costumesAuthored, {"costume1"}},
        {"Costumes", &kCostumesSlots, 4, costumesAuthored, {"costume4"}},
        {"Costumes", &kCostumesSlots, 5, costumesAuthored, {}},
        {"Costumes", &kCostumesSlots, 7, costumesAuthored, {}},
        {"Costumes", &kCostumesSlots, 10, costumesAuthored, {}},
        {"Costumes", &kCostumesSlots, 11, costumesAuthored, costumesAuthored},
        {"Costumes", &kCostumesSlots, 12, costumesAuthored, costumesAuthored},
        {"Costumes", &kCostumesSlots, 14, costumesAuthored, costumesAuthored},
        {"Costumes", &kCostumesSlots, -1, costumesAuthored, costumesAuthored},
        // Hair: 0..4.
        {"Hair", &kHairSlots, 0, fiveAuthored, {"rambut"}},
        {"Hair", &kHairSlots, 1, fiveAuthored, {"rambut1"}},
        {"Hair", &kHairSlots, 2, fiveAuthored, {"rambut2"}},
        {"Hair", &kHairSlots, 3, fiveAuthored, {"rambut3"}},
        {"Hair", &kHairSlots, 4, fiveAuthored, {"rambut4"}},
        {"Hair", &kHairSlots, 5, fiveAuthored, fiveAuthored},
        {"Hair", &kHairSlots, -1, fiveAuthored, fiveAuthored},
        // Shoes: 0 and 1.
        {"Shoes", &kShoeSlots, 0, {"shoe1"}, {"shoe"}},
        {"Shoes", &kShoeSlots, 1, {"shoe"}, {"shoe1"}},
        {"Shoes", &kShoeSlots, 2, {"shoe1"}, {"shoe1"}},
        // Accessories: each value changes only its own objects.
        {"Accessories", &kAccessorySlots, 0, {"acc1", "acc2", "acc3", "shoes2"}, {"acc", "shoes1"}},
        {"Accessories", &kAccessorySlots, 1, {"shoes1"}, {"acc1", "shoes1"}},
        {"Accessories", &kAccessorySlots, 2, {"shoes1"}, {"acc2", "shoes1"}},
        {"Accessories", &kAccessorySlots, 3, {"shoes1"}, {"acc3", "shoes1"}},
        {"Accessories", &kAccessorySlots, 4, {"acc", "shoes1"}, {"acc", "shoes2"}},
        {"Accessories", &kAccessorySlots, 5, {"acc2", "shoes1"}, {"acc2", "shoes1"}},
        // Accs: 0 off, 1 on.
        {"Accs", &kAccessorySlots, 0, {"acc"}, {}},
        {"Accs", &kAccessorySlots, 1, {}, {"acc"}},
        {"Accs", &kAccessorySlots, 2, {"acc"}, {"acc"}},
        // GetCostume: 0 the first look, above 0 the second, negative nothing.
        {"GetCostume", &kLookSlots, 0, {"outfitdua"}, {"outfitsatu"}},
        {"GetCostume", &kLookSlots, 1, {"outfitsatu"}, {"outfitdua"}},
        {"GetCostume", &kLookSlots, 3, {"outfitsatu"}, {"outfitdua"}},
        {"GetCostume", &kLookSlots, -1, {"outfitdua"}, {"outfitdua"}},
    };
    // Costume and Costumes share "Outfit", and Accessories and Accs share "Acc", so the same
    // stored number can mean different things to two components. A component added to the cases
    // needs an entry here too, because `at` throws for a missing name.
    const std::map<std::string, std::string> keys = {
        {"Costume", "Outfit"},    {"Costumes", "Outfit"}, {"Hair", "Hair"},
        {"Shoes", "Shoes"},       {"Accessories", "Acc"}, {"Accs", "Acc"},
        {"GetCostume", "Outfit2"}};
    for (const StartCase& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " at " + std::to_string(c.value));
        // Accs has only `acc`; the other children are there but not its fields.
        std::vector<std::string> fields =
            std::string(c.component) == "Accs" ? std::vector<std::string>{"acc"} : *c.slots;
        // Each case overwrites its own key, so a value left by the case before it does not decide
        // the result.
        PlayerPrefs::SetInt(keys.at(c.component), c.value);
        std::string scene = ModelScene(c.component, fields, c.authored);
        Build(scene);
        Frames(1);
        // Only the names in `fields` are looked up, so for Accs the answer can hold nothing but
        // `acc`. The comparison is of whole sets: a slot wrongly left on fails as surely as one
        // wrongly left off.
        EXPECT_EQ(Shown(fields), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt(keys.at(c.component)), c.value);  // set-up never writes
        EXPECT_TRUE(Errors().empty());
    }
}

// An operation, the one slot it must leave showing, and the number it must leave in the key. The
// number is the one set-up maps back to the same slot on the next load.
struct SetCase {
    const char* op;
    const char* slot;
    int written;
};

TEST_F(DresserTest, CostumeSetOperationsShowTheirSlotOnlyAndWriteTheirNumber) {
    // The numbers follow the outfit key and not the order of kCostumeSlots: tanktop is 8 and
    // bikini 9 although bikini comes first in the list, and naked is 14 because 13 is unused.
    const std::vector<SetCase> cases = {
        {"SetUniform", "seragam", 0}, {"SetBlazer", "blazer", 1},     {"SetDress", "dress", 2},
        {"SetCasual", "casual", 3},   {"SetMaid", "maid", 4},         {"SetSport", "sport", 5},
        {"SetLegacy", "legacy", 6},   {"SetSwimsuit", "swimsuit", 7}, {"SetTanktop", "tanktop", 8},
        {"SetBikini", "bikini", 9},   {"SetTowel", "towel", 10},      {"SetSweater", "sweater", 11},
        {"SetNinja", "ninja", 12},    {"SetNaked", "naked", 14}};
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.op);
        // Starting at 13 leaves the seven alternate slots active, so the operation has others to
        // hide as well as its own to show. No operation writes 13, so an operation that failed to
        // write would be caught, SetUniform with its 0 included.
        Dress("Costume", kCostumeSlots, Alternate(kCostumeSlots), "Outfit", 13);
        Call("Costume", c.op);
        EXPECT_EQ(Shown(kCostumeSlots), Names{c.slot});
        EXPECT_EQ(PlayerPrefs::GetInt("Outfit"), c.written);
    }
}

TEST_F(DresserTest, SetNakedWritesFourteenAndTheNextLoadShowsOnlyNaked) {
    // Starts from outfit 0 with no slot authored active, so the 14 read below can only come from
    // the operation.
    Dress("Costume", kCostumeSlots, {}, "Outfit", 0);
    Call("Costume", "SetNaked");
    EXPECT_EQ(PlayerPrefs::GetInt("Outfit"), 14);
    // The key is not set again before this second build, so set-up works from what SetNaked
    // stored. All fourteen slots are authored active this time, which means that set-up must hide
    // thirteen of them to pass.
    Build(ModelScene("Costume", kCostumeSlots, Names(kCostumeSlots.begin(), kCostumeSlots.end())));
    Frames(1);
    EXPECT_EQ(Shown(kCostumeSlots), Names{"naked"});
}

TEST_F(DresserTest, CostumesAndHairSetOperationsShowTheirOneAndWriteTheirNumber) {
    // A SetCase with its component, slot list and key, since this test covers two components that
    // differ in all three.
    struct Case {
        const char* component;
        const std::vector<std::string>* slots;
        const char* key;
        SetCase set;
    };
    const std::vector<Case> cases = {
        {"Costumes", &kCostumesSlots, "Outfit", {"SetCostume", "costume", 0}},
        {"Costumes", &kCostumesSlots, "Outfit", {"SetCostume1", "costume1", 1}},
        {"Costumes", &kCostumesSlots, "Outfit", {"SetCostume2", "costume2", 2}},
        {"Costumes", &kCostumesSlots, "Outfit", {"SetCostume3", "costume3", 3}},
        {"Costumes", &kCostumesSlots, "Outfit", {"SetCostume4", "costume4", 4}},
        {"Hair", &kHairSlots, "Hair", {"SetHair0", "rambut", 0}},
        {"Hair", &kHairSlots, "Hair", {"SetHair1", "rambut1", 1}},
        {"Hair", &kHairSlots, "Hair", {"SetHair2", "rambut2", 2}},
        {"Hair", &kHairSlots, "Hair", {"SetHair3", "rambut3", 3}},
        {"Hair", &kHairSlots, "Hair", {"SetHair4", "rambut4", 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set.op);
        // 99 is outside the values either component acts on at start-up. For Costumes a number
        // such as 7 would not do, because 5 to 10 hide all five slots before the operation runs.
        Dress(c.component, *c.slots, Alternate(*c.slots), c.key, 99);
        Call(c.component, c.set.op);
        EXPECT_EQ(Shown(*c.slots), Names{c.set.slot});
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.set.written);
    }
}

// The plain toggles turn 0 into 1 and 1 into 0 and leave any other number and its slots alone,
// while the Off operations write 0 whatever was there. SetShoes at 2, for example, keeps shoe1 and
// the 2, but SetShoesOff at 2 shows shoe and writes 0.
TEST_F(DresserTest, TogglesSwitchBetweenZeroAndOneAndIgnoreOtherValues) {
    struct Case {
        const char* component;
        const char* op;
        const std::vector<std::string>* fields;
        const char* key;
        // `before` and `authored` must agree: either set-up at `before` produces exactly the
        // authored slots, or it ignores the value. Shoes at 0 is authored with shoe showing for
        // this reason.
        int before;
        Names authored;
        Names expected;
        int after;
    };
    // Accs has this one field, so its cases use a list of one instead of kAccessorySlots.
    static const std::vector<std::string> kAcc = {"acc"};
    const std::vector<Case> cases = {
        {"Shoes", "SetShoes", &kShoeSlots, "Shoes", 0, {"shoe"}, {"shoe1"}, 1},
        {"Shoes", "SetShoes", &kShoeSlots, "Shoes", 1, {"shoe1"}, {"shoe"}, 0},
        {"Shoes", "SetShoes", &kShoeSlots, "Shoes", 2, {"shoe1"}, {"shoe1"}, 2},
        {"Shoes", "SetShoesOff", &kShoeSlots, "Shoes", 2, {"shoe1"}, {"shoe"}, 0},
        {"Shoes", "SetShoesOff", &kShoeSlots, "Shoes", 1, {"shoe1"}, {"shoe"}, 0},
        {"Accs", "SetAcc", &kAcc, "Acc", 0, {}, {"acc"}, 1},
        {"Accs", "SetAcc", &kAcc, "Acc", 1, {"acc"}, {}, 0},
        {"Accs", "SetAcc", &kAcc, "Acc", 3, {"acc"}, {"acc"}, 3},
        {"Accs", "SetAccOff", &kAcc, "Acc", 3, {"acc"}, {}, 0},
        // SetAccOn shows acc (set-up at 1 would show acc1 instead).
        {"Accessories", "SetAccOn", &kAccessorySlots, "Acc", 7, {}, {"acc"}, 1},
        {"Accessories", "SetAccOff", &kAccessorySlots, "Acc", 7, {"acc", "acc1"}, {"acc1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " from " + std::to_string(c.before));
        Dress(c.component, *c.fields, c.authored, c.key, c.before);
        // Confirms that set-up left the starting slots as the case describes them. Without this, a
        // change made at start-up could pass for the work of the toggle.
        ASSERT_EQ(Shown(*c.fields), c.authored);
        Call(c.component, c.op);
        EXPECT_EQ(Shown(*c.fields), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.after);
    }
}

TEST_F(DresserTest, SetActAccTogglesTheKeyOnlyAndSetNotAccClearsTheOtherFourKeys) {
    // Neither component is given any slot here, as both operations deal with keys alone. The scene
    // is built once for the whole test.
    Build(R"({ "objects": [ { "name": "Model", "components": [
        { "component": "SetActiveAcc" }, { "component": "SetNotActiveAcc" } ] } ] })");
    Frames(1);
    const std::vector<std::pair<int, int>> toggles = {{0, 1}, {1, 0}, {2, 2}, {-1, -1}};
    for (auto [before, after] : toggles) {
        // The key changes after the scene has started, so the operation must read the stored value
        // at each call rather than keep one from start-up.
        PlayerPrefs::SetInt("Acc", before);
        Call("SetActiveAcc", "SetActAcc");
        EXPECT_EQ(PlayerPrefs::GetInt("Acc"), after) << "from " << before;
    }
    // Acc gets a nonzero value so that clearing it by mistake would show, and Shoes gets 1 so that
    // one of the four cleared keys has an old value to overwrite.
    PlayerPrefs::SetInt("Acc", 4);
    PlayerPrefs::SetInt("Shoes", 1);
    ASSERT_FALSE(PlayerPrefs::HasKey("Acc1"));
    Call("SetNotActiveAcc", "SetNotAcc");
    for (const char* key : {"Acc1", "Acc2", "Acc3", "Shoes"}) {
        // Tests for the key itself as well as its value, so that a 0 really written is told apart
        // from a key that was never stored.
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Acc"), 4);
}

TEST_F(DresserTest, AnUnsetSlotIsReportedAndTheRestOfTheOperationDoesNotRun) {
    // `naked` is left unset: set-up at 0 and SetUniform both stop at it, before the key is written.
    std::vector<std::string> wired(kCostumeSlots.begin(), kCostumeSlots.end() - 1);
    // The wired list drops the last entry of kCostumeSlots, so naked has to stay last there for
    // this test to leave out the right slot.
    PlayerPrefs::SetInt("Outfit", 0);
    Build(ModelScene("Costume", wired, {}));
    Frames(1);
    // The whole list is compared, so set-up must report the missing slot once and nothing else.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Costume on 'Model' (Start): unset reference 'naked'"}));
    // 5 differs from the 0 that SetUniform would write, so finding it afterwards shows that the
    // operation stopped before its write.
    PlayerPrefs::SetInt("Outfit", 5);
    Call("Costume", "SetUniform");
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Costume on 'Model' (SetUniform): unset reference 'naked'"));
    EXPECT_EQ(PlayerPrefs::GetInt("Outfit"), 5);
    // seragam is the slot both set-up at 0 and SetUniform would show, and it was authored
    // inactive; still inactive, it shows that neither got as far as switching it on.
    EXPECT_FALSE(Object("Model/seragam").activeSelf());
}

TEST_F(DresserTest, TheDumpListsEveryDresserWithItsKeyAndTheSlotsShown) {
    PlayerPrefs::SetInt("Hair", 2);
    // No slot is authored active, so the rambut2 in the dump comes from set-up reading the key as
    // 2.
    Build(ModelScene("Hair", kHairSlots, {}));
    Frames(1);
    nlohmann::json dump;
    world.Dump(dump);
    ASSERT_TRUE(dump.contains("wardrobe"));
    // Compares the complete array, so an extra dresser or an extra field in the entry fails too.
    // The order of fields inside the entry does not matter to the JSON comparison.
    EXPECT_EQ(
        dump["wardrobe"]["dressers"],
        nlohmann::json::parse(R"([ { "path": "Model", "type": "Hair", "key": "Hair", "value": 2,
                                          "shown": ["rambut2"] } ])"));
}

}  // namespace
}  // namespace sg::test
