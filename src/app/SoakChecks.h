#pragma once
// What the soak watches besides crashes and hangs: memory across scene visits, event freezes and
// falls out of the world.
// Plain bookkeeping, fed by the soak's loop, so that each rule can be tested on its own.
#include <cstddef>
#include <map>
#include <string>

namespace sg {

// The resident memory of this process in bytes (0 when it cannot be read).
size_t ResidentBytes();
// The most this process has had resident, in bytes.
size_t PeakResidentBytes();

// Resident memory sampled when a scene is entered: at its visit N, 2N, 3N, ... the sample is
// compared with the one of its first visit, and growth beyond the limit fails the run. Comparing
// visits of the same scene leaves out what differs between scenes.
class MemoryWatch {
public:
    MemoryWatch(int everyVisits, size_t limitBytes) : every_(everyVisits), limit_(limitBytes) {}

    // The visit number of this entry (1 on the first); `failure` is set when memory has grown
    // past the limit.
    int OnSceneEntered(const std::string& scene, size_t residentBytes, std::string& failure);

    // The largest growth seen at a compared visit, with its scene and visit (visit 0: none yet).
    long long largestGrowth() const { return largestGrowth_; }
    const std::string& largestGrowthScene() const { return largestScene_; }
    int largestGrowthVisit() const { return largestVisit_; }
    int everyVisits() const { return every_; }
    const std::map<std::string, int>& visits() const { return visits_; }

private:
    int every_;
    size_t limit_;
    std::map<std::string, int> visits_;
    std::map<std::string, size_t> first_;
    long long largestGrowth_ = 0;
    std::string largestScene_;
    int largestVisit_ = 0;
};

// Event freezes (the player held still by a running event): how long each lasts, and whether one
// goes on without progress (no step of any event moves on, no dialogue) for longer than the limit.
class FreezeWatch {
public:
    explicit FreezeWatch(double limitSeconds) : limit_(limitSeconds) {}

    // Once per frame, at simulated time `now`. `progress`: the events moved on during this frame.
    // Returns a failure text once the freeze has gone on without progress past the limit.
    std::string Frame(double now, bool frozen, bool progress, const std::string& scene);

    double longest() const { return longest_; }
    const std::string& longestScene() const { return longestScene_; }
    double longestAt() const { return longestAt_; }  // when that freeze began
    bool frozen() const { return frozen_; }

private:
    double limit_;
    bool frozen_ = false;
    double began_ = 0, lastProgress_ = 0;
    std::string scene_;
    bool reported_ = false;
    double longest_ = 0;
    std::string longestScene_;
    double longestAt_ = 0;
};

// A player below the bottom of every solid collider of its scene is falling with nothing left to
// land on. A scene may catch such a fall (a trigger volume below the floor that puts the player
// back); one that goes on for longer than the limit of game time is a fall out of the world.
class FallWatch {
public:
    explicit FallWatch(double limitSeconds) : limit_(limitSeconds) {}

    // Once per frame with a player, at game time `now`: the player's height and the bottom of the
    // scene's lowest solid collider. True on the one frame the fall passes the limit.
    bool Frame(double now, float playerY, float lowest);
    // A new scene: nothing has fallen there yet.
    void Reset();

    bool fallen() const { return fallen_; }
    double limit() const { return limit_; }

private:
    double limit_;
    bool below_ = false;
    double since_ = 0;
    bool fallen_ = false;
};

}  // namespace sg
