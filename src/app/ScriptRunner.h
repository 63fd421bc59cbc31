#pragma once
// Applies the commands of an input script to a running world.
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/core/Ref.h"

namespace sg {

class GameObject;
class World;

// Applies one command now; problems at run time (an object that is not there) are logged.
void ApplyScriptCommand(World& world, const ScriptCommand& command);

// How close `walk-to` brings the player: the gap between the player's collider and the
// target's nearest collider (or its position), across the ground. A trigger volume is reached
// once it reports the entry (even if that opened another scene), or the player's centre stands
// over it.
constexpr float kWalkToReach = 0.5f;

// Plays a whole script on a world: commands due by the end of a frame take effect at its start.
// The script runs in order: a wait begins once every command above it has been applied, and
// the commands below it (their `after` times counted from the moment it was met) wait for it.
// Attached while it lives.
class ScriptPlayer {
public:
    ScriptPlayer(World& world, const std::vector<ScriptCommand>& script);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Every command has been applied, or a wait failed.
    bool done() const { return failed() || segment_ >= segments_.size(); }
    bool empty() const { return segments_.empty(); }
    // A wait that was not met in time; then failure() says which and why ("script line 7:
    // until scene Home: not met within 30 s"), and nothing more of the script runs.
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    int failedLine() const { return failedLine_; }

private:
    // The commands up to a wait, and the wait (null for the last run of commands).
    struct Segment {
        std::vector<const ScriptCommand*> byTime, byFrame;
        const ScriptCommand* wait = nullptr;
    };
    struct Due {
        const ScriptCommand* command;
        double at;
    };

    void OnFrameStart();
    void BeginSegment();
    void BeginWait();
    bool WaitMet();
    bool Walk(std::string& where);
    void Apply(const ScriptCommand& c);
    void Fail(const std::string& why);
    GameObject* Resolve(const std::string& path);

    World& world_;
    std::vector<Segment> segments_;
    size_t segment_ = 0;
    bool segmentBegun_ = false;
    std::vector<Due> times_;
    size_t nextTime_ = 0, nextFrame_ = 0;
    double anchor_ = 0;  // unscaled time when the last wait was met

    bool waiting_ = false;
    double waitBegan_ = 0;
    size_t transcriptFrom_ = 0;  // dialogue and trigger waits read the lines from here
    bool metAtBegin_ = false;    // the state already held when the wait began
    std::string walkState_;      // walk-to: how far the player still is, or what is missing
    // The object a wait names, found again only when the scene or the object count changes.
    Ref<GameObject> target_;
    bool targetFound_ = false;
    std::string targetPath_;
    int targetLoads_ = -1;
    size_t targetObjects_ = 0;

    std::string failure_;
    int failedLine_ = 0;
};

}  // namespace sg
