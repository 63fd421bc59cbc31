/*
 * Carries a draw from the end of a video to the hiding of its prize. Reward hands the ads service
 * a callback; CompleteMethod picks a table by the completion flag, draws a number, looks up its
 * kind, records it, shows the object and starts a coroutine that hides it later. One array of
 * member pointers in GachaKind order ties each kind to its field, both for the draw and for the
 * registration of the fields.
 */
#include "wardrobe/Gacha.h"

#include <exception>

#include "platform/packages/AdsService.h"

namespace sg {

namespace {
using Member = Ref<GameObject> Gacha::*;
// In the order of GachaKind.
constexpr Member kRewardObjects[kGachaKindCount] = {
    &Gacha::Exp,   &Gacha::Dress,     &Gacha::Swimsuit, &Gacha::Sport, &Gacha::Bikini,
    &Gacha::Maid,  &Gacha::Casual,    &Gacha::Tanktop,  &Gacha::Towel, &Gacha::Sweater,
    &Gacha::Ninja, &Gacha::Underwear, &Gacha::Jacket,   &Gacha::Glass, &Gacha::Stocking,
    &Gacha::Hair,  &Gacha::Hair2};
}  // namespace

// The enum's number is the index, so `kind` must be one of the declared kinds: Dress is 1 and
// selects &Gacha::Dress. The result refers to the field itself, not to a copy.
Ref<GameObject>& Gacha::RewardObject(GachaKind kind) {
    return this->*kRewardObjects[static_cast<int>(kind)];
}

const Ref<GameObject>& Gacha::RewardObject(GachaKind kind) const {
    return this->*kRewardObjects[static_cast<int>(kind)];
}

void Gacha::Reward() {
    // Tied to this behaviour: a completion that arrives after it was destroyed is dropped.
    Ads::Get().ShowRewardedVideo(*this, [this](bool completed) {
        // A standard exception, such as one from an unset reward object, ends here as a log line
        // and does not travel into the ads service that made the call.
        try {
            CompleteMethod(completed);
        } catch (const std::exception& e) {
            Debug::LogError(LogPrefix() + " (CompleteMethod): " + e.what());
        }
    });
}

// The flag decides only the table, and the same value can then mean different things: 50 is Hair
// after a completed video and Exp after a skipped one.
void Gacha::CompleteMethod(bool completed) {
    Debug::Log(completed ? "Give reward" : "Ad skipped -> no reward for you");
    const GachaTable& table = TableFor(completed);
    int value = GachaDraw::Next();
    GachaKind kind = table.Lookup(value);
    // Recorded before the object is touched, so a draw whose object cannot be shown still stands
    // in draws_. The record's table name is a view of a string literal and stays valid.
    draws_.push_back({completed, table.name, value, kind});
    AddTranscriptLine("gacha", gameObject().Path() + ": " + GachaKindName(kind) + " (" +
                                   std::string(table.name) + " " + std::to_string(value) + ")");
    // Shown before the coroutine starts: if this throws, no hiding is scheduled.
    RewardObject(kind)->SetActive(true);
    StartCoroutine(RewardSequence(kind));
}

// The kind is passed by value, so it lives in the coroutine's frame across the wait. With waktu 2
// and the same kind drawn at 0 s and 1 s, the object is hidden at 2 s, and the second draw is seen
// for one second.
Routine Gacha::RewardSequence(GachaKind kind) {
    co_await Seconds(static_cast<double>(waktu));
    // An earlier draw of the same kind hides the object at its own time, cutting a later one
    // short: the sequences are independent.
    RewardObject(kind)->SetActive(false);
}

void Gacha::Describe(Registry& r) {
    auto t = r.Component<Gacha>("Gacha");
    t.Base<Behaviour>()
        .Doc(
            "The gacha: Reward shows a rewarded video; when it closes, a value 0..99 is drawn from "
            "the watched table (watched to the end: 81 % items, 19 % Exp) or the skipped table "
            "(skipped or unavailable: 41 % items, 59 % Exp), the drawn kind's reward object is "
            "shown and hidden again waktu seconds of game time later. Logs \"Give reward\" or \"Ad "
            "skipped -> no reward for you\". Writes no key: each reward object carries its own "
            "granting behaviours and must be inactive until drawn.")
        .Field("waktu", &Gacha::waktu, "seconds of game time a drawn reward object stays shown");
    // Matched to the kinds by position: a kind inserted in the enum needs its text at the same
    // place, and a text left out at the end would leave a null pointer.
    static constexpr const char* kDocs[kGachaKindCount] = {"reward object for experience",
                                                           "reward object: dress",
                                                           "reward object: swimsuit",
                                                           "reward object: sport outfit",
                                                           "reward object: bikini",
                                                           "reward object: maid outfit",
                                                           "reward object: casual outfit",
                                                           "reward object: tank top",
                                                           "reward object: towel",
                                                           "reward object: sweater",
                                                           "reward object: ninja outfit",
                                                           "reward object: underwear",
                                                           "reward object: jacket",
                                                           "reward object: glasses",
                                                           "reward object: stockings",
                                                           "reward object: hair style",
                                                           "reward object: second hair style"};
    // Each field is registered under its kind's name, so GachaKindName fixes both the transcript's
    // wording and the registry's field names.
    for (int k = 0; k < kGachaKindCount; ++k)
        t.Field(GachaKindName(static_cast<GachaKind>(k)), kRewardObjects[k], kDocs[k]);
    t.Op("Reward", &Gacha::Reward);
}

}  // namespace sg
