#pragma once
// The soak's random player: seeded, so a run is repeated exactly by its seed. At the start of
// every frame it feeds the world what a restless player would: walking and camera axes, taps of
// the input module's buttons and of the keys the scene's behaviours listen for, presses of the
// UI buttons that are visible, taps of the pointer, pauses and resumes, ad outcomes and changes
// of the network.
//
// It knows nothing of the content beyond what a player sees: in a scene with a player it walks
// now at random, now toward something in view (a trigger volume, a prop), and presses UI buttons
// now and then; in a scene without one (the menus), or while the player cannot move, it presses
// the visible buttons often. That is enough to find the way out of every menu and through the
// doors between scenes. A player that falls out of the world or stays long in one scene turns to
// the menus too, and after longer still closes the game (the soak launches it again).
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/SoakChecks.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace sg {

class Button;
class Collider;
class GameObject;
class World;

struct SoakPlayerStats {
    long long buttonTaps = 0, keyTaps = 0, clicks = 0, pointerTaps = 0;
    long long pauses = 0, adOutcomes = 0, networkChanges = 0, goalsChosen = 0, goalsReached = 0;
    long long falls = 0;   // times the player fell out of the world (see FallWatch)
    long long closes = 0;  // times the player gave up and closed the game
};

class SoakPlayer {
public:
    // Attaches to the world's frame start while it lives. `pressed` counts the presses of each
    // UI button by path, kept by the caller across launches: buttons pressed less often are
    // chosen more often, as a curious player tries what it has not tried yet.
    SoakPlayer(World& world, uint64_t seed, std::map<std::string, long long>& pressed);
    ~SoakPlayer();
    SoakPlayer(const SoakPlayer&) = delete;
    SoakPlayer& operator=(const SoakPlayer&) = delete;

    const SoakPlayerStats& stats() const { return stats_; }
    // The player fell out of the world in the frame that just began (once per scene visit).
    bool fellThisFrame() const { return fellFrame_ == frame_; }

    // Seconds of game time a player may spend below the lowest solid collider of the scene (a
    // fall that the scene catches takes less) before it has fallen out of the world.
    static constexpr double kFallSeconds = 5;
    // A player who has not left the scene for this long gives up on walking and turns to the
    // menus (the pause menu leads out of every play scene).
    static constexpr double kBoredSeconds = 300;
    // One who is still there after this long closes the game (the launcher starts it again):
    // some states have no way out in the game itself.
    static constexpr double kGiveUpSeconds = 600;
    bool givenUp() const;

    // Key codes the behaviours of the scene listen for: string fields that name an input (by
    // their role, or a name ending in "Key") and hold a key code. Read once per scene.
    static std::vector<KeyCode> KeysListenedFor(World& world);

private:
    void OnFrameStart();
    void Rescan(double now);
    void Walk(double now, GameObject* player);
    void Steer(GameObject* player);
    void ChooseWalk(double now, GameObject* player);
    void Look(double now);
    void Buttons(double now);
    void Keys(double now);
    void ClickButton(double now, GameObject* player);
    void TapPointer(double now);
    void PauseAndResume(double now);
    void Services(double now);
    bool PlayerStill(double now, GameObject* player);
    void CheckFall(GameObject* player);
    Collider* PickGoal(GameObject* player);

    double Uniform();  // [0, 1)
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    size_t Index(size_t n) { return static_cast<size_t>(Uniform() * static_cast<double>(n)) % n; }
    bool Chance(double p) { return Uniform() < p; }
    double After(double now, double meanSeconds);  // an exponential wait

    World& world_;
    std::mt19937_64 rng_;
    std::map<std::string, long long>& pressed_;
    SoakPlayerStats stats_;

    // What the scene offers, found again when a scene opens or (at most once a second) when the
    // number of objects changes.
    int scannedLoads_ = -1;
    size_t scannedObjects_ = 0;
    double scannedAt_ = -1;
    std::vector<Ref<Button>> buttons_;
    std::vector<Ref<Collider>> goals_;
    std::vector<KeyCode> keys_;
    float lowest_ = 0;  // the bottom of the lowest solid collider not on the player
    bool hasLowest_ = false;
    FallWatch fall_{kFallSeconds};
    long long frame_ = 0, fellFrame_ = -1;
    double sceneSince_ = 0;

    // Walking.
    enum class WalkMode { Still, Wander, Goal };
    WalkMode mode_ = WalkMode::Still;
    double nextWalk_ = 0;
    Ref<Collider> goal_;
    std::vector<Collider*> recentGoals_;
    double goalCheckAt_ = 0;
    float goalBest_ = 0;
    bool running_ = false;
    // Whether the player moves: its position a few seconds ago.
    Vector3 stillFrom_;
    double stillSince_ = 0;
    bool hadPlayer_ = false;

    double nextLook_ = 0;
    struct Timed {
        std::string button;
        double mean;
        double next = 0;
    };
    std::vector<Timed> taps_;
    double fire2Until_ = -1, nextFire2_ = 0;
    double nextKey_ = 0, nextClick_ = 0, nextPointer_ = 0;
    double nextPause_ = 0, resumeAt_ = -1;
    double nextAd_ = 0, nextNetwork_ = 0;
};

}  // namespace sg
