/*
 * Plays the game at random from a seed by feeding input, button presses, pauses and service
 * outcomes into the world at the start of each frame. Each kind of action has its own next time,
 * drawn at random around a mean gap and compared with unscaled time. A scan of the scene supplies
 * the buttons, colliders and keys that the actions choose from, and is renewed after a load or a
 * change in the object count. Walking heads for colliders, wanders or stands, and a player that is
 * absent, fallen or still makes menu clicks frequent.
 */
#include "app/SoakPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/InputNames.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Value.h"
#include "platform/core/World.h"
#include "platform/packages/AdsService.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Button.h"

namespace sg {

namespace {

// Mean seconds between taps of each button of the input module: the dialogue and event buttons
// often, the rest now and then.
struct ButtonRate {
    const char* button;
    double mean;
};
constexpr ButtonRate kButtonRates[] = {{"Submit", 1.5}, {"e", 2.5},     {"Fire1", 4}, {"Jump", 8},
                                       {"Fire3", 15},   {"Cancel", 20}, {"Ghost", 20}};
// Keys every player presses sooner or later, beside those the scene listens for.
constexpr KeyCode kCommonKeys[] = {KeyCode::Escape, KeyCode::Return, KeyCode::Space};

constexpr double kClickMeanInMenus = 1.5;  // no player, or the player cannot move
constexpr double kClickMeanInPlay = 30;    // the HUD and pause buttons while walking
constexpr double kStillSeconds = 8;        // a player that has not moved for this long is stuck
constexpr float kStillDistance = 0.25f;
constexpr float kGoalReach = 1.0f;         // across the ground, to the goal's centre
constexpr double kGoalCheckSeconds = 2.5;  // how often a walk toward a goal must have gained
constexpr float kGoalGain = 0.3f;
constexpr float kPropSize = 3.0f;  // solid colliders smaller than this across are goals too

// Distances between flattened points ignore height, so a goal's centre high above the player still
// counts as reached from below.
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z); }

// Climbs the parents from t; root counts as being under itself.
bool IsUnder(const Transform& t, const Transform& root) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// Compares the last three letters without regard to case, so "jumpKey" passes. So does "monkey";
// the caller also requires the field's value to parse as a key.
bool EndsWithKey(const std::string& name) {
    if (name.size() < 3) return false;
    std::string tail = name.substr(name.size() - 3);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == "key";
}

}  // namespace

// Keeps a reference to the press counts, so the caller's map must outlive the player and the
// counts can carry over to the next one. The order of the random draws here and later is part of
// what a seed means: adding or moving one changes the whole run after it.
SoakPlayer::SoakPlayer(World& world, uint64_t seed, std::map<std::string, long long>& pressed)
    : world_(world), rng_(seed), pressed_(pressed) {
    for (const ButtonRate& r : kButtonRates) taps_.push_back({r.button, r.mean});
    double now = world_.time().unscaledTime;
    for (Timed& t : taps_) t.next = After(now, t.mean);
    nextWalk_ = now;
    nextLook_ = After(now, 4);
    nextFire2_ = After(now, 15);
    nextKey_ = After(now, 6);
    nextClick_ = After(now, kClickMeanInMenus);
    nextPointer_ = After(now, 6);
    nextPause_ = After(now, 120);
    nextAd_ = After(now, 30);
    nextNetwork_ = After(now, 90);
    // The hook holds a bare this pointer, which is why the destructor clears it. The world must
    // therefore outlive the player.
    world_.SetFrameStartHook([this] { OnFrameStart(); });
}

SoakPlayer::~SoakPlayer() { world_.SetFrameStartHook(nullptr); }

// Counts from the last scene load that Rescan noticed, so each load starts the wait afresh.
bool SoakPlayer::givenUp() const {
    return world_.time().unscaledTime - sceneSince_ >= kGiveUpSeconds;
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53, giving
// values from 0 up to but not including 1.
double SoakPlayer::Uniform() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }

// Draws an exponentially distributed wait, so events come irregularly but average meanSeconds
// apart. With mean 4 and a draw of 0.5 the wait is 4 * 0.693, about 2.8 seconds. Taking 1 -
// Uniform() keeps the logarithm's argument above 0.
double SoakPlayer::After(double now, double meanSeconds) {
    return now - meanSeconds * std::log(1.0 - Uniform());
}

// Finds keys through reflection: for each behaviour it walks the type and its bases and reads the
// string fields that have the input name role or a name ending in "key".
std::vector<KeyCode> SoakPlayer::KeysListenedFor(World& world) {
    std::vector<KeyCode> keys;
    for (Behaviour* b : world.FindObjectsOfType<Behaviour>(true)) {
        for (const TypeInfo* t = b->typeInfo(); t; t = t->base) {
            if (!t->castComponent) continue;
            const void* self = t->castComponent(b);
            for (const FieldInfo& f : t->fields) {
                if (f.kind != FieldKind::String || !f.write) continue;
                if (f.role != FieldRole::InputName && !EndsWithKey(f.name)) continue;
                // Parsing without exceptions yields a discarded value for bad text, which then
                // fails the is_string test.
                nlohmann::json value = nlohmann::json::parse(f.write(self), nullptr, false);
                KeyCode k = KeyCode::None;
                // Each key is listed once, so one that several behaviours share is not tapped more
                // often than the others.
                if (value.is_string() && ParseKeyCode(value.get<std::string>(), k) &&
                    k != KeyCode::None && std::find(keys.begin(), keys.end(), k) == keys.end())
                    keys.push_back(k);
            }
        }
    }
    return keys;
}

// A new load count rescans at once. Within a scene it takes a changed object count and at least
// one second since the last scan, which keeps the search from running each frame while objects
// come and go. Objects may die between scans, so later users must check each Ref for null.
void SoakPlayer::Rescan(double now) {
    int loads = world_.scenes().loadCount();
    bool newScene = loads != scannedLoads_;
    if (!newScene && (world_.liveObjectCount() == scannedObjects_ || now - scannedAt_ < 1.0))
        return;
    scannedLoads_ = loads;
    scannedObjects_ = world_.liveObjectCount();
    scannedAt_ = now;
    buttons_.clear();
    for (Button* b : world_.FindObjectsOfType<Button>(true)) buttons_.emplace_back(b);
    goals_.clear();
    for (Collider* c : world_.FindObjectsOfType<Collider>(true)) goals_.emplace_back(c);
    GameObject* player = world_.FindWithTag("Player");
    hasLowest_ = false;
    for (const Ref<Collider>& ref : goals_) {
        Collider* c = ref.Get();
        // A collider out of physics has no extent; triggers and the player hold nobody up.
        if (!c->isActiveAndEnabled() || c->isTrigger ||
            (player && IsUnder(c->transform(), *player->transform().root())))
            continue;
        // The lowest underside of the solid colliders stands for the bottom of the scene;
        // CheckFall and PickGoal measure against it.
        float bottom = c->bounds().min().y;
        if (!hasLowest_ || bottom < lowest_) lowest_ = bottom;
        hasLowest_ = true;
    }
    // Only a load resets the fall, the scene clock and the walk; a rescan within a scene leaves
    // the current goal alone. Setting nextWalk_ to now makes Walk choose afresh on the next
    // unpaused frame.
    if (newScene) {
        fall_.Reset();
        sceneSince_ = now;
        keys_ = KeysListenedFor(world_);
        for (KeyCode k : kCommonKeys)
            if (std::find(keys_.begin(), keys_.end(), k) == keys_.end()) keys_.push_back(k);
        recentGoals_.clear();
        goal_ = nullptr;
        mode_ = WalkMode::Still;
        nextWalk_ = now;
    }
}

// The scan comes first so that the actions see current lists, and pausing comes before the paused
// test because it is what ends a pause. A timer that runs out during a pause fires once
// afterwards, not once for each interval missed, since its next time is drawn from now.
void SoakPlayer::OnFrameStart() {
    double now = world_.time().unscaledTime;
    ++frame_;
    Rescan(now);
    PauseAndResume(now);
    // A paused game hears nothing but its resumption.
    if (world_.paused()) return;
    GameObject* player = world_.FindWithTag("Player");
    CheckFall(player);
    Walk(now, player);
    Look(now);
    Buttons(now);
    Keys(now);
    ClickButton(now, player);
    TapPointer(now);
    Services(now);
}

void SoakPlayer::CheckFall(GameObject* player) {
    // Without a solid collider there is no bottom to fall past, so nothing is judged.
    if (!player || !hasLowest_) return;
    // Game time: a paused game does not fall.
    if (!fall_.Frame(world_.time().time, player->transform().position().y, lowest_)) return;
    fellFrame_ = frame_;
    ++stats_.falls;
}

// Keeps an anchor position that moves only when the player is more than kStillDistance from it.
// Slow steps therefore add up to movement, while jumping on the spot does not. An anchor set at 10
// s makes the player still at 18 s.
bool SoakPlayer::PlayerStill(double now, GameObject* player) {
    // Fallen, or long in one scene: the way on is through the menus.
    if (fall_.fallen() || now - sceneSince_ >= kBoredSeconds) return true;
    if (!player) {
        hadPlayer_ = false;
        return true;
    }
    Vector3 at = player->transform().position();
    if (!hadPlayer_ || (Flat(at) - Flat(stillFrom_)).magnitude() > kStillDistance) {
        hadPlayer_ = true;
        stillFrom_ = at;
        stillSince_ = now;
    }
    return now - stillSince_ >= kStillSeconds;
}

// Returns null when nothing qualifies, and the caller then wanders instead.
Collider* SoakPlayer::PickGoal(GameObject* player) {
    // Trigger volumes (doors between scenes, story triggers) count three times; small solid
    // things (people, props) once. Goals chosen lately are left for others.
    std::vector<Collider*> choices;
    for (const Ref<Collider>& ref : goals_) {
        Collider* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (IsUnder(c->transform(), *player->transform().root())) continue;
        if (std::find(recentGoals_.begin(), recentGoals_.end(), c) != recentGoals_.end()) continue;
        // Wholly below the ground (a volume that catches falls): nothing to walk to.
        if (hasLowest_ && c->bounds().max().y < lowest_) continue;
        if (c->isTrigger) {
            // Repeating the pointer gives the weight: with two triggers and four props the list
            // has ten entries, so each trigger has a chance of 3/10 and each prop 1/10.
            choices.insert(choices.end(), 3, c);
            continue;
        }
        Vector3 size = c->bounds().size();
        // Both ground dimensions must be small, so a 2 by 2 crate qualifies but a long thin wall
        // does not. A collider without extent on either axis is left out.
        if (size.x > 0 && size.z > 0 && size.x < kPropSize && size.z < kPropSize)
            choices.push_back(c);
    }
    if (choices.empty()) {
        // Forgetting the recent goals lets the next choice return to them; otherwise a scene with
        // few colliders would run out for good.
        recentGoals_.clear();
        return nullptr;
    }
    Collider* pick = choices[Index(choices.size())];
    recentGoals_.push_back(pick);
    // Only the last four goals are barred.
    if (recentGoals_.size() > 4) recentGoals_.erase(recentGoals_.begin());
    return pick;
}

void SoakPlayer::ChooseWalk(double now, GameObject* player) {
    InputState& in = world_.input();
    double p = Uniform();
    // Gives 55% goal, 25% wander and 20% still, before goals that can't be found turn into
    // wandering.
    mode_ = p < 0.55 ? WalkMode::Goal : p < 0.8 ? WalkMode::Wander : WalkMode::Still;
    goal_ = nullptr;
    if (mode_ == WalkMode::Goal) {
        Collider* goal = player ? PickGoal(player) : nullptr;
        if (goal) {
            goal_ = goal;
            ++stats_.goalsChosen;
            goalCheckAt_ = now + kGoalCheckSeconds;
            // The starting distance is the first mark that Walk's progress check must beat.
            goalBest_ =
                (Flat(goal->bounds().center) - Flat(player->transform().position())).magnitude();
            // Long enough to get across the scene; the checks below end it sooner when stuck.
            nextWalk_ = now + 30;
        } else {
            mode_ = WalkMode::Wander;
        }
    }
    if (mode_ == WalkMode::Wander) {
        // The axes keep these values until the next choice, so one wander is a steady push in one
        // direction.
        in.SetAxis("Horizontal", static_cast<float>(Uniform(-1, 1)));
        in.SetAxis("Vertical", static_cast<float>(Uniform(-1, 1)));
        nextWalk_ = After(now, 2.5);
    } else if (mode_ == WalkMode::Still) {
        in.SetAxis("Horizontal", 0);
        in.SetAxis("Vertical", 0);
        nextWalk_ = After(now, 1.5);
    }
    bool run = Chance(0.3);
    // The button changes only when the draw differs from the current state, so a run can last over
    // several walks.
    if (run != running_) {
        running_ = run;
        run ? in.PressButton("Run") : in.ReleaseButton("Run");
    }
}

// Needs a live goal, which Walk checks before the call. It is called again each frame because the
// player and the camera both move.
void SoakPlayer::Steer(GameObject* player) {
    Collider* goal = goal_.Get();
    Vector3 to = Flat(goal->bounds().center) - Flat(player->transform().position());
    float distance = to.magnitude();
    // Also keeps the division by distance below away from zero. Walk counts the arrival on its
    // next check.
    if (distance < kGoalReach) return;
    // The walking axes are read relative to the main camera, so aim through its basis.
    Vector3 forward = Vector3::forward, right = Vector3::right;
    if (Camera* cam = Camera::main()) {
        Vector3 f = Flat(cam->transform().forward());
        // A camera looking straight down has no forward direction along the ground; its up vector
        // then points to the top of the screen.
        if (f.sqrMagnitude() < 1e-6f) f = Flat(cam->transform().up());
        Vector3 r = Flat(cam->transform().right());
        if (f.sqrMagnitude() > 1e-6f && r.sqrMagnitude() > 1e-6f) {
            forward = f.normalized();
            right = r.normalized();
        }
    }
    // Projects the direction on the two ground axes. With forward (1, 0, 0) and right (0, 0, -1),
    // a goal direction of (0.6, 0, 0.8) gives Horizontal -0.8 and Vertical 0.6.
    Vector3 d = to / distance;
    world_.input().SetAxis("Horizontal", Vector3::Dot(d, right));
    world_.input().SetAxis("Vertical", Vector3::Dot(d, forward));
}

// Ends a goal walk by moving nextWalk_ to now, so the single test further down handles a lost
// goal, an arrival, a blocked way and a timeout alike. A goal chosen there is steered toward in
// the same frame.
void SoakPlayer::Walk(double now, GameObject* player) {
    if (mode_ == WalkMode::Goal) {
        Collider* goal = goal_.Get();
        if (!player || !goal || !goal->isActiveAndEnabled()) {
            nextWalk_ = now;
        } else {
            float distance =
                (Flat(goal->bounds().center) - Flat(player->transform().position())).magnitude();
            if (distance < kGoalReach) {
                ++stats_.goalsReached;
                nextWalk_ = now;
            } else if (now >= goalCheckAt_) {
                // Blocked (a wall, a locked door): give up on it.
                if (distance > goalBest_ - kGoalGain) nextWalk_ = now;
                // Progress is measured against the nearest distance so far, so pacing back and
                // forth gains nothing. From a best of 10, a distance of 9.8 at the check ends the
                // walk, while 9.6 continues it and becomes the new best.
                goalBest_ = std::min(goalBest_, distance);
                goalCheckAt_ = now + kGoalCheckSeconds;
            }
        }
    }
    if (now >= nextWalk_) ChooseWalk(now, player);
    if (mode_ == WalkMode::Goal && goal_.Get() && player) Steer(player);
}

void SoakPlayer::Look(double now) {
    if (now < nextLook_) return;
    nextLook_ = After(now, 4);
    InputState& in = world_.input();
    bool look = Chance(0.5);
    // The look axes hold their values until the next draw; setting them to zero about half the
    // time is what stops the turning.
    in.SetAxis("Mouse X", look ? static_cast<float>(Uniform(-1, 1)) : 0);
    in.SetAxis("Mouse Y", look ? static_cast<float>(Uniform(-0.5, 0.5)) : 0);
    in.SetAxis("Mouse ScrollWheel", Chance(0.1) ? static_cast<float>(Uniform(-1, 1)) : 0);
}

void SoakPlayer::Buttons(double now) {
    InputState& in = world_.input();
    for (Timed& t : taps_) {
        if (now < t.next) continue;
        // Drawn from now, so a late timer gives one tap per frame at most and no burst.
        t.next = After(now, t.mean);
        in.TapButton(t.button);
        ++stats_.buttonTaps;
    }
    // Fire2 is held (aiming, the ghost lamp) rather than tapped.
    if (fire2Until_ >= 0 && now >= fire2Until_) {
        in.ReleaseButton("Fire2");
        fire2Until_ = -1;
    }
    if (fire2Until_ < 0 && now >= nextFire2_) {
        in.PressButton("Fire2");
        fire2Until_ = now + Uniform(0.3, 2.5);
        // Counted from the end of the hold, so the next press can't fall due while the button is
        // still down. A negative fire2Until_ means it is not held.
        nextFire2_ = After(fire2Until_, 15);
        ++stats_.buttonTaps;
    }
}

void SoakPlayer::Keys(double now) {
    if (now < nextKey_) return;
    // The timer is renewed even when there is no key to tap.
    nextKey_ = After(now, 6);
    if (keys_.empty()) return;
    world_.input().TapKey(keys_[Index(keys_.size())]);
    ++stats_.keyTaps;
}

void SoakPlayer::ClickButton(double now, GameObject* player) {
    // Runs before the timer test because PlayerStill must follow the position each frame. Its
    // result only sets the gap after this click; a wait already drawn is not shortened.
    bool stuck = PlayerStill(now, player);
    if (now < nextClick_) return;
    nextClick_ = After(now, stuck ? kClickMeanInMenus : kClickMeanInPlay);
    std::vector<Button*> visible;
    std::vector<double> weights;
    double total = 0;
    for (const Ref<Button>& ref : buttons_) {
        Button* b = ref.Get();
        if (!b || !b->isInteractable()) continue;
        visible.push_back(b);
        auto it = pressed_.find(b->gameObject().Path());
        // Buttons pressed less often are favoured: counts of 0, 1 and 3 give weights 1, 0.5 and
        // 0.25, that is chances of 4/7, 2/7 and 1/7.
        weights.push_back(1.0 / (1.0 + static_cast<double>(it == pressed_.end() ? 0 : it->second)));
        total += weights.back();
    }
    if (visible.empty()) return;
    // Walks along the weights, subtracting each one passed: with those three weights a pick of 1.2
    // leaves 0.2 after the first and lands on the second. The last button is taken without a test,
    // so rounding can't run past the end.
    double pick = Uniform() * total;
    size_t i = 0;
    while (i + 1 < visible.size() && pick >= weights[i]) pick -= weights[i++];
    Button* b = visible[i];
    // Counted before the press, so the button is not read again after game code may have run.
    ++pressed_[b->gameObject().Path()];
    world_.CallOperation(*b, "Press", Value::None(), true);
    ++stats_.clicks;
}

void SoakPlayer::TapPointer(double now) {
    if (now < nextPointer_) return;
    nextPointer_ = After(now, 6);
    Vector2 at(static_cast<float>(Uniform(0, world_.screenSize.x)),
               static_cast<float>(Uniform(0, world_.screenSize.y)));
    // Half the taps aim at something in view, the rest anywhere on the screen.
    Camera* cam = Camera::main();
    if (cam && !goals_.empty() && Chance(0.5)) {
        if (Collider* c = goals_[Index(goals_.size())].Get(); c && c->isActiveAndEnabled()) {
            Vector3 p = cam->WorldToScreenPoint(c->bounds().center);
            // A point behind the camera can also project onto the screen, hence the test for
            // positive depth. A target that fails leaves the random point in place.
            if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= world_.screenSize.x &&
                p.y <= world_.screenSize.y)
                at = Vector2(p.x, p.y);
        }
    }
    world_.input().SetPointer(at);
    world_.input().TapPointer(0);
    ++stats_.pointerTaps;
}

// A resumeAt_ of zero or more means a pause of ours is running, and -1 means none. The pause lasts
// 0.5 to 6 seconds of unscaled time, and no new one starts in the frame that ends it.
void SoakPlayer::PauseAndResume(double now) {
    if (resumeAt_ >= 0) {
        if (now < resumeAt_) return;
        resumeAt_ = -1;
        world_.SetPaused(false);
        return;
    }
    if (now < nextPause_) return;
    nextPause_ = After(now, 120);
    resumeAt_ = now + Uniform(0.5, 6);
    world_.SetPaused(true);
    ++stats_.pauses;
}

void SoakPlayer::Services(double now) {
    if (now >= nextAd_) {
        nextAd_ = After(now, 30);
        double p = Uniform();
        // Sets the outcome that stays the default until the next draw: 60% watched, 25% skipped,
        // 15% unavailable.
        world_.Service<AdsService>().defaultOutcome = p < 0.6    ? AdOutcome::Watched
                                                      : p < 0.85 ? AdOutcome::Skipped
                                                                 : AdOutcome::Unavailable;
        ++stats_.adOutcomes;
    }
    if (now >= nextNetwork_) {
        nextNetwork_ = After(now, 90);
        double p = Uniform();
        // Gives 30% no network, 20% carrier data and 50% local network; the state holds until the
        // next draw.
        world_.internetReachability = p < 0.3 ? NetworkReachability::NotReachable
                                      : p < 0.5
                                          ? NetworkReachability::ReachableViaCarrierDataNetwork
                                          : NetworkReachability::ReachableViaLocalAreaNetwork;
        ++stats_.networkChanges;
    }
}

}  // namespace sg
