#pragma once
// What the combat tests share: the fixture (engine, events and combat registered), frames of one
// physics step each, the "combat" transcript lines, and scene pieces.
#include <string>
#include <vector>

#include "combat/RegisterCombat.h"
#include "events/RegisterEvents.h"
#include "platform/core/Scene.h"
#include "support/WorldTest.h"

namespace sg::test {

class CombatTest : public WorldTest {
protected:
    CombatTest() : WorldTest({RegisterEvents, RegisterCombat}) {}

    static constexpr float kStep = 0.02f;  // one frame = one physics step

    void Steps(int n) { Frames(n, kStep); }
    std::vector<std::string> CombatLines() { return world.transcript().Texts("combat"); }
    bool Said(const std::string& line) { return world.transcript().Contains("combat", line); }

    // A 60 × 60 floor whose top is at y = 0, then `objects` (comma-separated scene objects).
    // Opened from text, as scene files are read once per path.
    void Arena(const std::string& objects, const std::string& templates = "{}",
               const std::string& assets = "{}") {
        std::string name = "Arena" + std::to_string(++arenas_);
        ASSERT_TRUE(world.scenes().OpenFromText(R"({ "assets": )" + assets + R"(, "templates": )" +
                                                    templates + R"(, "objects": [
            { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "component": "BoxCollider", "size": [60, 1, 60] } ] })" +
                                                    (objects.empty() ? "" : ", " + objects) + "] }",
                                                name));
    }

private:
    int arenas_ = 0;
};

// A fighter standing on the floor: a character controller (feet at y = 0) and a Status.
inline std::string Fighter(const std::string& name, const std::string& tag, float x, float z,
                           const std::string& extra = "", float y = 1.0f) {
    return R"({ "name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + R"(],
        "components": [ { "component": "CharacterController", "radius": 0.4, "height": 2 },
                        { "component": "Status" })" +
           (extra.empty() ? "" : ", " + extra) + "] }";
}

// An animator controller with the combat parameters and a state per action (any state -> the
// action's state on its trigger).
inline const char* kFighterAnimator = R"({ "fighter": { "asset": "AnimatorController",
    "parameters": [ { "name": "Moving", "type": "Bool" }, { "name": "Midair", "type": "Bool" },
                    { "name": "CombatMode", "type": "Bool" }, { "name": "Combo", "type": "Int" },
                    { "name": "Attack", "type": "Trigger" }, { "name": "Jump", "type": "Trigger" },
                    { "name": "Hurt", "type": "Trigger" } ],
    "states": [ { "name": "Idle", "loop": true }, { "name": "Attack", "length": 0.5 },
                { "name": "Jump", "length": 0.5 }, { "name": "Hurt", "length": 0.2 } ],
    "transitions": [ { "to": "Attack", "parameter": "Attack" }, { "to": "Jump", "parameter": "Jump" },
                     { "to": "Hurt", "parameter": "Hurt" } ] } })";

}  // namespace sg::test
