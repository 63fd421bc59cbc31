/*
 * Tests a shared event variable and acts on a target when the test passes. EventVariableWatcher
 * decides when to test, in Start or on each Update, and calls CheckCondition; the concrete watcher
 * checks its index, reads the variable from EventSetting and calls the shared ConditionPass. That
 * method carries out the action and may then destroy the watcher's object or stop the polling.
 * CheckCondition and ConditionPass are also registered operations, so they can run outside this
 * schedule.
 */
#include "events/SpawnCondition.h"

#include "events/EventSetting.h"
#include "events/EventVariables.h"
#include "platform/core/Behaviour.h"

namespace sg {

void SpawnCondition::Describe(Registry& r) {
    // SpawnConditionBool has an eventAction too but registers no enumeration itself, so EvAction
    // depends on this method being called.
    r.Enum<EvAction>("EvAction", {{"Spawn", EvAction::Spawn},
                                  {"Enable", EvAction::Enable},
                                  {"Disable", EvAction::Disable},
                                  {"Delete", EvAction::Delete},
                                  {"None", EvAction::None}});
    r.Enum<ConditionsChecker>("ConditionsChecker",
                              {{"GreaterOrEqual", ConditionsChecker::GreaterOrEqual},
                               {"Greater", ConditionsChecker::Greater},
                               {"Equal", ConditionsChecker::Equal},
                               {"LessOrEqual", ConditionsChecker::LessOrEqual},
                               {"Less", ConditionsChecker::Less},
                               {"NotEqual", ConditionsChecker::NotEqual}});
    using S = SpawnCondition;
    r.Component<SpawnCondition>("SpawnCondition")
        .Base<Behaviour>()
        .Doc("Acts on targetObject when an integer event variable passes a comparison.")
        .Field("varId", &S::varId, "index into the integer variables")
        .Names(FieldRole::VariableIndex)
        .Field("conditionValue", &S::conditionValue, "value compared with")
        .Field("targetObject", &S::targetObject, "the object or template the action works on")
        .Field("eventAction", &S::eventAction, "Spawn, Enable, Disable, Delete or None")
        .Field("sendMsgPass", &S::sendMsgPass, "message sent with the action")
        .Names(FieldRole::Message)
        .Field("condition", &S::condition,
               "GreaterOrEqual, Greater, Equal, LessOrEqual, Less, NotEqual")
        .Field("keepUpdate", &S::keepUpdate, "test every frame")
        .Field("checkFromStart", &S::checkFromStart, "test once before the first frame")
        .Field("stopCheckingWhenPass", &S::stopCheckingWhenPass,
               "stop the per-frame test after a pass")
        .Field("destroyWhenPass", &S::destroyWhenPass, "destroy this object after a pass")
        .Field("stop", &S::stop, "state: per-frame testing has stopped")
        .Names(FieldRole::State)
        .Field("note", &S::note, "authoring note")
        .Op("CheckCondition", &S::CheckCondition)
        .Op("ConditionPass", &S::ConditionPass);
}

void SpawnConditionBool::Describe(Registry& r) {
    using S = SpawnConditionBool;
    r.Component<SpawnConditionBool>("SpawnConditionBool")
        .Base<Behaviour>()
        .Doc("Acts on targetObject when a boolean event variable has the given value.")
        .Field("boolId", &S::boolId, "index into the boolean variables")
        .Names(FieldRole::VariableIndex)
        .Field("condition", &S::condition, "value that passes")
        .Field("targetObject", &S::targetObject, "the object or template the action works on")
        .Field("eventAction", &S::eventAction, "Spawn, Enable, Disable, Delete or None")
        .Field("sendMsgPass", &S::sendMsgPass, "message sent with the action")
        .Names(FieldRole::Message)
        .Field("keepUpdate", &S::keepUpdate, "test every frame")
        .Field("checkFromStart", &S::checkFromStart, "test once before the first frame")
        .Field("stopCheckingWhenPass", &S::stopCheckingWhenPass,
               "stop the per-frame test after a pass")
        .Field("destroyWhenPass", &S::destroyWhenPass, "destroy this object after a pass")
        .Field("disableWhenFail", &S::disableWhenFail, "hide targetObject on a failed test")
        .Field("stop", &S::stop, "state: per-frame testing has stopped")
        .Names(FieldRole::State)
        .Field("note", &S::note, "authoring note")
        .Op("CheckCondition", &S::CheckCondition)
        .Op("ConditionPass", &S::ConditionPass);
}

void EventVariableWatcher::Start() {
    // This test needs neither keepUpdate nor a clear stop. With checkFromStart alone the variable
    // is tested once, and a later change goes unnoticed unless CheckCondition is called.
    if (checkFromStart) CheckCondition();
}

void EventVariableWatcher::Update() {
    // stop holds back only this polling; a direct CheckCondition still acts. While polling goes
    // on, the action repeats on every frame that passes, so Spawn makes one copy per frame.
    if (keepUpdate && !stop) CheckCondition();
}

// Both checks must pass through here before they index the arrays. reported_ keeps a per-frame
// test from logging each time; it covers the whole watcher, so a different bad index set later is
// not logged.
bool EventVariableWatcher::CheckIndex(const char* field, int index) {
    if (IsEventVariableIndex(index)) return true;
    if (!reported_) {
        reported_ = true;
        Debug::LogError(VariableIndexError(LogPrefix() + " (" + field + ")", index) +
                        "; it never acts");
    }
    return false;
}

void EventVariableWatcher::ConditionPass() {
    // Only the scene object is taken here, so when the field holds just a template, target is null
    // and every action but Spawn does nothing. The two settings after the switch still apply.
    GameObject* target = targetObject.object.Get();
    switch (eventAction) {
        case EvAction::Spawn:
            // The copy gets the placement of the watcher, not that of the original, and the
            // message goes to the copy.
            if (GameObject* copy =
                    targetObject.Spawn(transform().position(), transform().rotation()))
                if (!sendMsgPass.empty()) copy->SendMessage(sendMsgPass);
            break;
        case EvAction::Enable:
            if (target) {
                // Enable activates before sending and Disable sends before deactivating, so
                // neither messages a target that it has just switched off itself.
                target->SetActive(true);
                if (!sendMsgPass.empty()) target->SendMessage(sendMsgPass);
            }
            break;
        case EvAction::Disable:
            if (target) {
                if (!sendMsgPass.empty()) target->SendMessage(sendMsgPass);
                target->SetActive(false);
            }
            break;
        case EvAction::Delete:
            // Delete sends no message, even when sendMsgPass is set.
            if (target) Destroy(*target);
            break;
        case EvAction::None:
            if (target && !sendMsgPass.empty()) target->SendMessage(sendMsgPass);
            break;
    }
    // Reached whatever the action did, so a pass with an empty target uses up the watcher as well.
    // The whole object goes, with its other components.
    if (destroyWhenPass) Destroy(gameObject());
    if (stopCheckingWhenPass) stop = true;
}

void SpawnCondition::CheckCondition() {
    if (!CheckIndex("varId", varId)) return;
    // The variable is the left operand: with GreaterOrEqual and a conditionValue of 3, a variable
    // of 5 passes. ConditionsChecker must be numbered like ConditionChecker, because
    // CompareEventInts casts the int to the latter.
    if (CompareEventInts(static_cast<int>(condition),
                         EventSetting::globalInt[static_cast<size_t>(varId)], conditionValue))
        ConditionPass();
}

void SpawnConditionBool::CheckCondition() {
    if (!CheckIndex("boolId", boolId)) return;
    // A condition of false passes while the variable is false. With Enable, keepUpdate and
    // disableWhenFail the target follows the variable both ways, provided stopCheckingWhenPass and
    // destroyWhenPass are off, since either ends the polling at the first pass.
    if (EventSetting::globalBoolean[static_cast<size_t>(boolId)] == condition)
        ConditionPass();
    else if (disableWhenFail)
        if (GameObject* target = targetObject.object.Get()) target->SetActive(false);
}

}  // namespace sg
