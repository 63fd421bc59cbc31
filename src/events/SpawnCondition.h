#pragma once
// Watchers of the event variables: SpawnCondition tests an integer, SpawnConditionBool a
// boolean, before the first frame (checkFromStart) and/or every frame (keepUpdate), and on a pass
// spawn, show, hide or delete targetObject and send it a message. A variable index outside
// 0..998 is logged once as an error; the watcher then never acts.
#include <string>

#include "events/ObjectOrTemplate.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

// The action on a pass (both watchers).
enum class EvAction { Spawn = 0, Enable = 1, Disable = 2, Delete = 3, None = 4 };
// SpawnCondition's comparison (same order as ConditionChecker).
enum class ConditionsChecker {
    GreaterOrEqual = 0,
    Greater = 1,
    Equal = 2,
    LessOrEqual = 3,
    Less = 4,
    NotEqual = 5
};

// What both watchers share: the target, the action and when to test.
class EventVariableWatcher : public Behaviour {
public:
    ObjectOrTemplate targetObject;
    EvAction eventAction = EvAction::Spawn;
    std::string sendMsgPass;
    bool keepUpdate = false;
    bool checkFromStart = true;
    bool stopCheckingWhenPass = true;
    bool destroyWhenPass = false;
    bool stop = false;
    std::string note;

    virtual void CheckCondition() = 0;
    void ConditionPass();

    void Start() override;
    void Update() override;

protected:
    // False (with one error) when the index is outside the variables.
    bool CheckIndex(const char* field, int index);

private:
    bool reported_ = false;
};

class SpawnCondition : public EventVariableWatcher {
public:
    int varId = 1;
    int conditionValue = 1;
    ConditionsChecker condition = ConditionsChecker::GreaterOrEqual;

    void CheckCondition() override;

    static void Describe(Registry& r);
};

class SpawnConditionBool : public EventVariableWatcher {
public:
    int boolId = 1;
    bool condition = true;
    bool disableWhenFail = false;  // hide targetObject on a failed test

    void CheckCondition() override;

    static void Describe(Registry& r);
};

}  // namespace sg
