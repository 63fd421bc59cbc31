/*
 * Enters the wardrobe's components in a registry, then declares what belongs to the module as a
 * whole: a reset hook, two dump sections and the integer keys, with 0 as their default. Each
 * component's own fields and operations come from its Describe, called here once.
 */
#include "wardrobe/RegisterWardrobe.h"

#include "platform/core/Behaviour.h"
#include "wardrobe/Accessories.h"
#include "wardrobe/Costume.h"
#include "wardrobe/Experience.h"
#include "wardrobe/Gacha.h"
#include "wardrobe/GachaOdds.h"
#include "wardrobe/GachaTable.h"
#include "wardrobe/Hair.h"
#include "wardrobe/Item.h"
#include "wardrobe/Rewarded.h"
#include "wardrobe/WardrobeDump.h"

namespace sg {

void RegisterWardrobe(Registry& r) {
    // Costume and Costumes follow the same key by default, so a number written by one is what the
    // other reads at its next Start.
    Costume::Describe(r);
    Costumes::Describe(r);
    GetCostume::Describe(r);
    Hair::Describe(r);
    Shoes::Describe(r);
    Accessories::Describe(r);
    Accs::Describe(r);
    SetActiveAcc::Describe(r);
    SetNotActiveAcc::Describe(r);
    Gacha::Describe(r);
    GachaOdds::Describe(r);
    Rewarded::Describe(r);
    Intersitial::Describe(r);
    InternetConnectionDetector::Describe(r);
    // Experience and AddExperience also share a default key: after AddExperience has raised it
    // from 0 to 5, a first Experience.AddExp puts it at 1.
    Experience::Describe(r);
    AddExperience::Describe(r);
    BuySomething::Describe(r);
    Item::Describe(r);

    // Kept in a local because the loop at the end adds more keys to the same module.
    auto module = r.Module("wardrobe");
    // The forced source is static and outlives each Gacha object, so without this a test's fixed
    // draws would carry on after a reset. Clearing it when none is set changes nothing.
    module.OnReset([] { GachaDraw::Unforce(); })
        .DumpSection("wardrobe", DumpWardrobe)
        .DumpSection("gacha", DumpGacha)
        .IntKey("Outfit", 0,
                "the outfit number: 0..12 and 14 (Costume), 0..4 (Costumes); 13 is unused")
        .IntKey("Outfit2", 0, "GetCostume: 0 the first look, above 0 the second")
        .IntKey("Hair", 0, "the hair style 0..4 (Hair)")
        .IntKey("Shoes", 0, "the shoe pair: 0 first, 1 second (Shoes); cleared by SetNotAcc")
        .IntKey("Acc", 0, "accessories: Accessories 0..4, Accs and SetActiveAcc 0 off / 1 on")
        .IntKey("Acc1", 0, "an accessory key a scene may point a dresser at; cleared by SetNotAcc")
        .IntKey("Acc2", 0, "an accessory key a scene may point a dresser at; cleared by SetNotAcc")
        .IntKey("Acc3", 0, "an accessory key a scene may point a dresser at; cleared by SetNotAcc")
        .IntKey("Experience", 0,
                "experience: + addexp by AddExperience, overwritten by Experience.AddExp")
        .IntKey("Exp", 0, "ghosts defeated: +1 on each Hantumati.Mokad")
        .IntKey("Money", 0, "money: - price by BuySomething (may go below 0); set by Orangmati");
    // The unlock keys the content's gacha prizes set to 1 (through SetPref) when they are won.
    static constexpr const char* kUnlocks[][2] = {{"Dress", "the dress"},
                                                  {"Swimsuit", "the swimsuit"},
                                                  {"Sport", "the sport outfit"},
                                                  {"Bikini", "the bikini"},
                                                  {"Maid", "the maid outfit"},
                                                  {"Casual", "the casual outfit"},
                                                  {"Tanktop", "the tank top"},
                                                  {"Towel", "the towel"},
                                                  {"Sweater", "the sweater"},
                                                  {"Ninja", "the ninja outfit"},
                                                  {"Underwear", "the underwear"},
                                                  {"Jacket", "the jacket"},
                                                  {"Glass", "the glasses"},
                                                  {"Stocking", "the stockings"},
                                                  {"Hair1", "the gacha's first hair style"},
                                                  {"Hair2", "the gacha's second hair style"}};
    // The pair {"Dress", "the dress"} registers the key Dress with the text "1 once the dress is
    // won at the gacha". The keys are the kind names with two exceptions: the kind Hair has the
    // key Hair1, as Hair above holds the worn style, and the kind Exp has no unlock, as the key
    // Exp above counts ghosts.
    for (const auto& [key, what] : kUnlocks)
        module.IntKey(key, 0, std::string("1 once ") + what + " is won at the gacha");
}

}  // namespace sg
