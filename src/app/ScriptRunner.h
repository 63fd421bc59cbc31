#pragma once
// Applies the commands of an input script to a running world.
#include "app/Script.h"

namespace sg {

class World;

// Applies one command now; problems at run time (an object that is not there) are logged.
void ApplyScriptCommand(World& world, const ScriptCommand& command);

// Plays a whole script on a world: commands due by the end of a frame take effect at its start.
// Attached while it lives.
class ScriptPlayer {
public:
    ScriptPlayer(World& world, const std::vector<ScriptCommand>& script);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Every command has been applied.
    bool done() const { return nextTime_ == byTime_.size() && nextFrame_ == byFrame_.size(); }
    bool empty() const { return byTime_.empty() && byFrame_.empty(); }

private:
    void OnFrameStart();
    World& world_;
    std::vector<const ScriptCommand*> byTime_, byFrame_;
    size_t nextTime_ = 0, nextFrame_ = 0;
};

}  // namespace sg
