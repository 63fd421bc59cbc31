/*
 * Moves whole numbers between behaviours and PlayerPrefs keys: one shows a key and overwrites it
 * from a private counter, the other two add to or subtract from the stored value. Those two apply
 * their amount in Start as well as in AddExp, so the key changes even when no operation is called.
 * The text is written in Start alone.
 */
#include "wardrobe/Experience.h"

#include <cstdint>

#include "platform/ui/Text.h"

namespace sg {

namespace {
// a - b with the 32-bit wrap-around (signed overflow is undefined in C++).
constexpr int WrappingSub(int a, int b) {
    // Unsigned subtraction wraps by definition, and the cast back gives the signed value:
    // -2147483648 minus 1 becomes 2147483647.
    return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Reads the key afresh on each call, so amounts from several behaviours on one key add up: 5
// stored and an amount of 3 leave 8. A negative amount lowers the value.
void AddToKey(const std::string& key, int amount) {
    PlayerPrefs::SetInt(key, Mathf::WrappingAdd(PlayerPrefs::GetInt(key), amount));
}
}  // namespace

// ---- Experience ----

void Experience::Start() { exps->text = std::to_string(PlayerPrefs::GetInt(prefs)); }

void Experience::AddExp() {
    // Overwrites the stored value with this behaviour's own count, and says "saved" without
    // flushing: kept as the game has always done it.
    exp = Mathf::WrappingAdd(exp, 1);
    // With 50 stored, the first call in a scene writes 1 and the second writes 2.
    PlayerPrefs::SetInt(prefs, exp);
    Debug::Log("Game saved!");
    Debug::Log("Game normally saved ");
}

void Experience::Describe(Registry& r) {
    r.Component<Experience>("Experience")
        .Base<Behaviour>()
        .Doc(
            "Shows its key's value in exps before its first frame. AddExp adds 1 to a counter of "
            "its own (0 at every scene load), overwrites the key with it (the stored value is not "
            "read) and logs \"Game saved!\" and \"Game normally saved \", without flushing; exps "
            "is not refreshed.")
        .KeyField("prefs", &Experience::prefs, "the key shown and overwritten")
        .Field("exps", &Experience::exps, "the text that shows the value")
        .Op("AddExp", &Experience::AddExp);
}

// ---- AddExperience ----

void AddExperience::Start() { AddToKey(prefs, addexp); }

// Comes on top of what Start added: with 20 stored and addexp 5, Start leaves 25 and the first
// call 30.
void AddExperience::AddExp() { AddToKey(prefs, addexp); }

void AddExperience::Describe(Registry& r) {
    r.Component<AddExperience>("AddExperience")
        .Base<Behaviour>()
        .Doc(
            "Adds addexp to its key before its first frame (once per scene load, however often its "
            "object is shown again) and on each AddExp; wraps in 32 bits.")
        .KeyField("prefs", &AddExperience::prefs, "the key raised")
        .Field("addexp", &AddExperience::addexp, "the amount added")
        .Op("AddExp", &AddExperience::AddExp);
}

// ---- BuySomething ----

void BuySomething::Start() {
    // With 10 stored and a price of 15, the key holds -5 after Start and -20 after one AddExp.
    PlayerPrefs::SetInt(prefs, WrappingSub(PlayerPrefs::GetInt(prefs), addexp));
}

void BuySomething::AddExp() {
    PlayerPrefs::SetInt(prefs, WrappingSub(PlayerPrefs::GetInt(prefs), addexp));
}

void BuySomething::Describe(Registry& r) {
    r.Component<BuySomething>("BuySomething")
        .Base<Behaviour>()
        .Doc(
            "Charges addexp from its key before its first frame and on each AddExp. The balance is "
            "not checked: the key may go below zero (wrapping in 32 bits); whether a purchase is "
            "offered is the scene's affair.")
        .KeyField("prefs", &BuySomething::prefs, "the key charged")
        .Field("addexp", &BuySomething::addexp, "the price")
        .Op("AddExp", &BuySomething::AddExp);
}

}  // namespace sg
