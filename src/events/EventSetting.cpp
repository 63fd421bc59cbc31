/*
 * Interprets one step of an event: Dispatch switches on type, carries out the effect and decides
 * what follows. An immediate kind finishes by calling NextEvent, a branch gives the activator a
 * chosen index, Wait hands over to a coroutine, and BreakEvent ends the event. The position is
 * kept in the activator's runEvent, not in the step, so that field is written before the next step
 * runs. The player reference and the boolean and integer variables belong to the class and are
 * shared between events until ResetClassState clears them.
 */
#include "events/EventSetting.h"

#include "events/EventActivator.h"
#include "events/EventTrace.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace sg {

namespace {
// Indexed by the value of ParametersType, so the order must match the enum. Raising the count
// without adding a name would leave a null pointer at the end, from which Describe would build a
// std::string; a surplus name does not compile.
constexpr const char* kTypeNames[kParametersTypeCount] = {"Dialogue",
                                                          "Wait",
                                                          "SpawnPrefab",
                                                          "SpawnPrefabAtObject",
                                                          "GoToEvent",
                                                          "MoveObject",
                                                          "MoveObjectTowards",
                                                          "EnableObject",
                                                          "DisableObject",
                                                          "DeleteObject",
                                                          "PlayLegacyAnimation",
                                                          "PlayAnimatorAnimation",
                                                          "ControlBoolean",
                                                          "ControlVariable",
                                                          "ConditionCheck",
                                                          "PlayBGM",
                                                          "PlayOneShotAudio",
                                                          "ChangeScene",
                                                          "SetObjectLocation",
                                                          "SetObjectRotation",
                                                          "SetObjectAtObjectPosition",
                                                          "LookAtTarget",
                                                          "StopMovingAndLooking",
                                                          "AmbientEditor",
                                                          "LightEditor",
                                                          "FadeImage",
                                                          "MoveImage",
                                                          "ScreenShake",
                                                          "SetTimeScale",
                                                          "SendMessage",
                                                          "BreakEvent"};
}  // namespace

void EventSetting::ResetClassState() {
    mainPlayer = nullptr;
    globalBoolean.fill(false);
    globalInt.fill(0);
}

void EventSetting::Describe(Registry& r) {
    std::vector<std::pair<std::string, ParametersType>> kinds;
    // The index is both the table position and the enum value: 4 pairs the name GoToEvent with the
    // value 4.
    for (int i = 0; i < kParametersTypeCount; ++i)
        kinds.emplace_back(kTypeNames[i], static_cast<ParametersType>(i));
    r.Enum<ParametersType>("ParametersType", kinds);
    r.Enum<IntValueSet>("IntValueSet", {{"Equal", IntValueSet::Equal},
                                        {"Plus", IntValueSet::Plus},
                                        {"Minus", IntValueSet::Minus},
                                        {"Multiply", IntValueSet::Multiply},
                                        {"Divide", IntValueSet::Divide}});
    r.Enum<ConditionChecker>("ConditionChecker",
                             {{"GreaterOrEqual", ConditionChecker::GreaterOrEqual},
                              {"Greater", ConditionChecker::Greater},
                              {"Equal", ConditionChecker::Equal},
                              {"LessOrEqual", ConditionChecker::LessOrEqual},
                              {"Less", ConditionChecker::Less},
                              {"NotEqual", ConditionChecker::NotEqual}});
    r.Enum<CondiCheckForm>("CondiCheckForm", {{"Variable", CondiCheckForm::Variable},
                                              {"Boolean", CondiCheckForm::Boolean}});

    using E = EventSetting;
    // One flat set of fields serves the different kinds, and the text of an entry tells which kind
    // reads it and how. floatVar is seconds for Wait but a speed for moves, so a change to a field
    // has to be checked against the other kinds that share it.
    r.Component<EventSetting>("EventSetting")
        .Base<Behaviour>()
        .Doc("One step of the event on its object; the steps run in component order.")
        .Field("type", &E::type, "the step kind (ParametersType)")
        .Field("message", &E::message, "Dialogue: the line to type")
        .Field("target", &E::target,
               "the step's target; SpawnPrefabAtObject: spawn point; PlayBGM/PlayOneShotAudio: "
               "carrier of the audio source; SendMessage: receiver")
        .Field("target2", &E::target2,
               "SetObjectRotation: rotation source; SetObjectAtObjectPosition: placement "
               "source; MoveObjectTowards: destination; LookAtTarget: what to look at")
        .Field("targetIsPlayer", &E::targetIsPlayer, "the target is the player")
        .Field("floatVar", &E::floatVar,
               "Wait: seconds; move/turn speed; AmbientEditor: fog density; ScreenShake: strength")
        .Field("floatVar2", &E::floatVar2,
               "moves: reach distance; LightEditor: bounce intensity; ScreenShake: seconds")
        .Field("floatVar3", &E::floatVar3,
               "LightEditor: shadow strength; FadeImage: seconds; SetTimeScale: the scale")
        .Field("floatVar4", &E::floatVar4, "MoveImage: move speed, units per second")
        .Field("floatVar5", &E::floatVar5, "MoveImage: resize speed, units per second")
        .Field("vector3Var", &E::vector3Var,
               "SpawnPrefab: position; MoveObject: destination; SetObjectLocation: local "
               "position; SetObjectRotation: Euler angles; ChangeScene: player position; "
               "MoveImage: anchored position (x, y)")
        .Field("vector3Var2", &E::vector3Var2,
               "SpawnPrefab: Euler angles of the copy; ChangeScene: player Euler angles")
        .Field("vector2Var", &E::vector2Var, "MoveImage: target size")
        .Field("objectVar", &E::objectVar,
               "SpawnPrefab, SpawnPrefabAtObject: the object or template to copy")
        .Field("msgString", &E::msgString,
               "message to the copy, on arrival, of SendMessage, or on a passed check")
        .Names(FieldRole::Message)
        .Field("msgString2", &E::msgString2, "ConditionCheck: message on a failed check")
        .Names(FieldRole::Message)
        .Field("intVar", &E::intVar,
               "GoToEvent: step; PlayLegacyAnimation: layer; variable steps: variable index")
        .Field("intVar2", &E::intVar2,
               "ControlVariable: operand; ConditionCheck: value compared with")
        .Field("intVar3", &E::intVar3, "ConditionCheck: step on pass")
        .Names(FieldRole::StepIndex)
        .Field("intVar4", &E::intVar4, "ConditionCheck: step on fail")
        .Names(FieldRole::StepIndex)
        .Field("boolVar", &E::boolVar,
               "stop / trigger / the value / place the player / through the character "
               "controller / gradual / stop moving / test a boolean, by kind")
        .Field("boolVar2", &E::boolVar2,
               "PlayBGM: loop; MoveObjectTowards: also look; LookAtTarget: vertical axis "
               "only; StopMovingAndLooking: stop looking; MoveImage: resize")
        .Field("boolVar3", &E::boolVar3,
               "MoveObjectTowards: look about the vertical axis only; LookAtTarget: look "
               "at the player when target2 is empty")
        .Field("boolVar4", &E::boolVar4, "MoveImage: move")
        .Field("boolVar5", &E::boolVar5, "MoveObjectTowards: the destination is the player")
        .Field("sendBack", &E::sendBack,
               "MoveObject, MoveObjectTowards: advance only when the mover arrives")
        .Field("stopMoving", &E::stopMoving,
               "MoveObject, MoveObjectTowards: the mover stops on arrival")
        .Field("animClip", &E::animClip, "PlayLegacyAnimation: the clip, by its name")
        .Field("audiClip", &E::audiClip, "Dialogue: voice; PlayBGM, PlayOneShotAudio: the clip")
        .Field("audioSource", &E::audioSource, "state: the audio source of the Dialogue step")
        .Names(FieldRole::State)
        .Field("stringVar", &E::stringVar,
               "Dialogue: speaker; PlayAnimatorAnimation: trigger; ChangeScene: scene")
        .Field("stringVar2", &E::stringVar2, "not read")
        .Field("animName", &E::animName, "PlayAnimatorAnimation: state name")
        .Field("colorVar", &E::colorVar,
               "Dialogue: tint of imageVar; fog / light colour; FadeImage: start colour")
        .Field("colorVar2", &E::colorVar2, "FadeImage: end colour")
        .Field("colorVar3", &E::colorVar3, "Dialogue: tint of imageVar2")
        .Field("matVar", &E::matVar, "AmbientEditor: sky material")
        .Field("lightVar", &E::lightVar, "LightEditor: the light")
        .Field("lightIntesity", &E::lightIntesity, "LightEditor: intensity")
        .Field("imageVar", &E::imageVar, "Dialogue: first picture; FadeImage, MoveImage: the image")
        .Field("imageVar2", &E::imageVar2, "Dialogue: second picture")
        .Field("textBoxVar", &E::textBoxVar, "Dialogue: text box (the activator's when empty)")
        .Field("showText", &E::showText,
               "Dialogue: text display (the activator's DialogText when empty)")
        .Field("nameText", &E::nameText,
               "Dialogue: speaker-name display (the activator's when empty)")
        .Field("spriteVar", &E::spriteVar, "not read")
        .Field("math", &E::math, "ControlVariable: Equal, Plus, Minus, Multiply, Divide")
        .Field("condi", &E::condi,
               "ConditionCheck: GreaterOrEqual, Greater, Equal, LessOrEqual, Less, NotEqual")
        .Field("condiForm", &E::condiForm, "not read; boolVar chooses the form")
        .Field("note", &E::note, "authoring note")
        .Field("noteId", &E::noteId, "authoring note")
        .Op("Activate", &E::Activate)
        .Op("NextEvent", &E::NextEvent)
        .Op("GoToEvent", &E::GoToEvent)
        .Op("SpawnPrefab", &E::SpawnPrefab)
        .Op("StartDialogue", &E::StartDialogue)
        .Op("FinishDialogue", &E::FinishDialogue)
        .Op("SetSkyFog", &E::SetSkyFog)
        .Op("SetLight", &E::SetLight)
        .Op("ShakeCamera", &E::ShakeCamera);
}

// ---------------------------------------------------------------- the interpreter

EventActivator* EventSetting::Activator() const {
    // The failure is logged here, so callers just return on null. Without an activator there is no
    // runEvent to advance, and the chain stops.
    if (auto* a = GetComponent<EventActivator>()) return a;
    Debug::LogError(LogPrefix() + " has no EventActivator on its object");
    return nullptr;
}

// Gives the step at runEvent, or this step when there is no activator or no step at that index, so
// the result is not null. The const_cast serves that fallback alone, as the method is const but
// hands out a step that can be changed.
EventSetting* EventSetting::CurrentStep() const {
    auto* a = GetComponent<EventActivator>();
    EventSetting* s = a ? a->StepAt(a->runEvent) : nullptr;
    return s ? s : const_cast<EventSetting*>(this);
}

// RunStep brings the budgets, the nesting limit and the exception report; without an activator the
// step is dispatched bare and an exception reaches the caller. runEvent is not touched: if step 5
// is activated while runEvent is 0, its NextEvent goes on with step 1, not 6.
void EventSetting::Activate() {
    if (auto* a = GetComponent<EventActivator>())
        a->RunStep(*this);
    else
        Dispatch();
}

// Counts from the activator's runEvent, not from this step's place in the list. With 3 steps,
// runEvent 1 becomes 2 and step 2 runs; at 2 the test 2 >= 2 ends the event. An event of one step
// ends at once, since 0 >= 0.
void EventSetting::NextEvent() {
    EventActivator* a = Activator();
    if (!a) return;
    if (a->runEvent >= a->StepCount() - 1) {
        a->EndEvent();
        return;
    }
    // Raised before the call, because the next step may advance inside it and read runEvent again.
    a->runEvent += 1;
    a->RunStep(a->runEvent);
}

void EventSetting::GoToEvent(int id) {
    EventActivator* a = Activator();
    if (!a) return;
    a->runEvent = id;
    a->RunStep(id);  // a bad index is logged and ends the event
}

// The tag search runs only while the shared reference is empty, so different events reuse one
// result; a search that finds nothing is repeated on the next call.
GameObject* EventSetting::FindMainPlayer() {
    if (!mainPlayer) mainPlayer = GameObject::FindWithTag("Player");
    return mainPlayer.Get();
}

// Returns the object to act on and stores nothing except the shared player reference.
// targetIsPlayer wins, so a filled target is ignored when the flag is set. A null result has
// already been logged, and the callers just skip their effect.
Transform* EventSetting::SetTarget() {
    if (targetIsPlayer) {
        if (GameObject* p = FindMainPlayer()) return &p->transform();
        Debug::Log("No Player in the scene");
        return nullptr;
    }
    if (Transform* t = target.Get()) return t;
    Debug::Log("You didn't assign Target yet");
    return nullptr;
}

// Each case must leave by return: the code after the switch takes whatever reaches it for an
// unknown kind, so a break would log an error and advance a second time. NextEvent can run the
// following step inside this call, so the effect has to be finished before it.
void EventSetting::Dispatch() {
    switch (type) {
        case ParametersType::Dialogue:
            return StartDialogue();
        case ParametersType::Wait:
            // A timed sequence cannot run on an inactive object: the wait does not take place
            // and the event rests on this step.
            if (!gameObject().activeInHierarchy()) {
                const EventActivator* a = GetComponent<EventActivator>();
                Debug::LogError("Event '" + gameObject().Path() + "': step " +
                                std::to_string(a ? a->IndexOf(*this) : -1) +
                                " (Wait) cannot wait on an inactive object; the event rests");
                return;
            }
            // Dispatch returns at once and the chain of calls unwinds; the next step is started
            // later, from the coroutine.
            StartCoroutine(WaitThenAdvance(floatVar));
            return;
        case ParametersType::SpawnPrefab:
            return SpawnPrefab(0);
        case ParametersType::SpawnPrefabAtObject:
            return SpawnPrefab(targetIsPlayer ? 2 : 1);
        case ParametersType::GoToEvent:
            // RunNow leaves branch steps out of its trace, so the line is written here. It comes
            // before the jump because the target step can run inside GoToEvent and would be traced
            // first.
            if (EventTraceOn()) TraceEventStep(*this, "-> " + std::to_string(intVar));
            return GoToEvent(intVar);
        case ParametersType::MoveObject:
            return MoveToPoint();
        case ParametersType::MoveObjectTowards:
            return MoveTowardsObject();
        case ParametersType::EnableObject:
        case ParametersType::DisableObject:
        case ParametersType::DeleteObject: {
            // A missing target skips the change, yet the event advances. When the event disables
            // its own object, a later Wait finds it inactive and rests.
            if (Transform* r = SetTarget()) {
                if (type == ParametersType::DeleteObject)
                    Destroy(r->gameObject());
                else
                    r->gameObject().SetActive(type == ParametersType::EnableObject);
            }
            return NextEvent();
        }
        case ParametersType::PlayLegacyAnimation:
            return PlayLegacyAnimationStep();
        case ParametersType::PlayAnimatorAnimation:
            return PlayAnimatorAnimationStep();
        case ParametersType::ControlBoolean:
            return ControlBooleanStep();
        case ParametersType::ControlVariable:
            return ControlVariableStep();
        case ParametersType::ConditionCheck:
            return ConditionCheckStep();
        case ParametersType::PlayBGM:
            return PlayAudioStep(false);
        case ParametersType::PlayOneShotAudio:
            return PlayAudioStep(true);
        case ParametersType::ChangeScene:
            return ChangeSceneStep();
        case ParametersType::SetObjectLocation:
            // The position is relative to the parent.
            if (Transform* r = SetTarget()) r->SetLocalPosition(vector3Var);
            return NextEvent();
        case ParametersType::SetObjectRotation:
            return SetObjectRotationStep();
        case ParametersType::SetObjectAtObjectPosition:
            return SetObjectAtObjectPositionStep();
        case ParametersType::LookAtTarget:
            return LookAtTargetStep();
        case ParametersType::StopMovingAndLooking:
            return StopMovingAndLookingStep();
        case ParametersType::AmbientEditor:
            return SetSkyFog();
        case ParametersType::LightEditor:
            return SetLight();
        case ParametersType::FadeImage:
            return FadeImageStep();
        case ParametersType::MoveImage:
            return MoveImageStep();
        case ParametersType::ScreenShake:
            return ShakeCamera();
        case ParametersType::SetTimeScale:
            Time::SetTimeScale(floatVar3);
            return NextEvent();
        case ParametersType::SendMessage: {
            // An empty target means the event's own object; targetIsPlayer is not read for this
            // kind. The message goes out before NextEvent, so if its handler moves the event, the
            // advance counts from the new runEvent.
            GameObject& receiver = target ? target->gameObject() : gameObject();
            receiver.SendMessage(msgString);
            return NextEvent();
        }
        case ParametersType::BreakEvent:
            // Steps placed after this one in the list are reached only by a jump or a start at
            // their index.
            if (EventActivator* a = Activator()) a->EndEvent();
            return;
    }
    // Reached when the stored number matches no kind. Advancing keeps the event from stopping here
    // with the player frozen.
    Debug::LogError("Event '" + gameObject().Path() + "': unknown step kind " +
                    std::to_string(static_cast<int>(type)) + "; the step is skipped");
    NextEvent();
}

// The advance uses runEvent as it stands when the time is up, not as it stood when the wait began:
// if ActivateEventId moved the event to step 5 meanwhile and it is still there, step 6 comes next.
Routine EventSetting::WaitThenAdvance(float seconds) {
    co_await Seconds(seconds);
    NextEvent();
}

// ---------------------------------------------------------------- variables

bool EventSetting::CheckVariableIndex(int index) {
    // False means the event has already been ended here, so the caller must return without
    // NextEvent, which would count from the cleared runEvent and run step 1.
    if (IsEventVariableIndex(index)) return true;
    Debug::LogError(VariableIndexError("Event '" + gameObject().Path() + "'", index) +
                    "; the event ends");
    if (EventActivator* a = Activator()) a->EndEvent();
    return false;
}

void EventSetting::ControlBooleanStep() {
    // The check must come before the cast below: a negative int turned into size_t becomes a huge
    // index.
    if (!CheckVariableIndex(intVar)) return;
    bool& b = globalBoolean[static_cast<size_t>(intVar)];
    // Traced before the assignment, while b still holds the old value.
    if (b != boolVar && EventTraceOn()) TraceBoolVariable(*this, intVar, b, boolVar);
    b = boolVar;
    NextEvent();
}

void EventSetting::ControlVariableStep() {
    if (!CheckVariableIndex(intVar)) return;
    // A reference into the shared array, so other events see the result at once; the copy keeps
    // the old value for the trace, which is left out when the number does not change.
    int& v = globalInt[static_cast<size_t>(intVar)];
    int before = v;
    v = ApplyIntValueSet(static_cast<int>(math), v, intVar2);
    if (v != before && EventTraceOn()) TraceIntVariable(*this, intVar, before, v);
    NextEvent();
}

bool EventSetting::CheckCondition() {
    // Has an index check of its own, which reports false without ending the event, unlike
    // CheckVariableIndex. When ConditionCheckStep calls it, the index has already passed.
    if (!IsEventVariableIndex(intVar)) {
        Debug::LogError(VariableIndexError("Event '" + gameObject().Path() + "'", intVar));
        return false;
    }
    // The variable is passed first and intVar2 second: a variable of 5, Greater and an intVar2 of
    // 3 ask whether 5 > 3, which passes.
    return CompareEventInts(static_cast<int>(condi), globalInt[static_cast<size_t>(intVar)],
                            intVar2);
}

void EventSetting::ConditionCheckStep() {
    // A bad index gets no passed or failed line, so the step is named here, before
    // CheckVariableIndex ends the event and that end is traced.
    if (!IsEventVariableIndex(intVar) && EventTraceOn()) TraceEventStep(*this);
    if (!CheckVariableIndex(intVar)) return;
    EventActivator* a = Activator();
    if (!a) return;
    // With boolVar set, the stored boolean is the result and condi and intVar2 are ignored;
    // otherwise the integer at the same index is compared.
    bool pass = boolVar ? globalBoolean[static_cast<size_t>(intVar)] : CheckCondition();
    // Written before the message, whose handler may run steps with trace lines of their own. With
    // intVar3 at 4 and intVar4 at 7, a failed check reads "failed -> 7".
    if (EventTraceOn())
        TraceEventStep(
            *this, (pass ? "passed -> " : "failed -> ") + std::to_string(pass ? intVar3 : intVar4));
    const std::string& msg = pass ? msgString : msgString2;
    if (!msg.empty()) gameObject().SendMessage(msg);
    // Set after the message, so a change its handler made to runEvent is overwritten and the
    // branch decides where the event goes on.
    a->runEvent = pass ? intVar3 : intVar4;
    a->RunStep(a->runEvent);  // a bad index is logged and ends the event
}

}  // namespace sg
