#pragma once
// One step of a story event. Its `type` says what it does; general-purpose fields carry the
// arguments, and each kind reads only some of them (see Describe). The current step is always
// the one at the activator's runEvent; a step advances by calling NextEvent, jumps with
// GoToEvent, and ends the event with BreakEvent or by advancing past the last step.
//
// Immediate steps advance within the call that ran them; waiting steps (Dialogue, Wait, and
// MoveObject/MoveObjectTowards with sendBack) continue when their page closes, their wait ends
// or their mover arrives. Missing inputs are logged with the documented line and the step
// advances. A step or variable index out of range is logged as an error naming the event object
// and the index, and the event ends (unfreezing). A Dialogue step without any text display, a
// ScreenShake without a main camera, a PlayLegacyAnimation without animClip and an unknown kind
// are logged as errors and the step is skipped; a Wait on an inactive event object is logged as
// an error and the event rests on it (a timed sequence cannot run there).
//
// Transcript: a closed dialogue page adds the "dialogue" line "(closed)" (the typed line itself
// is added by the typewriter, see AnimateText.h).
#include <string>

#include "events/EventVariables.h"
#include "events/ObjectOrTemplate.h"
#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class AnimationClip;
class AudioClip;
class AudioSource;
class EventActivator;
class GameObject;
class Image;
class Light;
class Material;
class Registry;
class Sprite;
class Text;
class Transform;

enum class ParametersType {
    Dialogue = 0,
    Wait = 1,
    SpawnPrefab = 2,
    SpawnPrefabAtObject = 3,
    GoToEvent = 4,
    MoveObject = 5,
    MoveObjectTowards = 6,
    EnableObject = 7,
    DisableObject = 8,
    DeleteObject = 9,
    PlayLegacyAnimation = 10,
    PlayAnimatorAnimation = 11,
    ControlBoolean = 12,
    ControlVariable = 13,
    ConditionCheck = 14,
    PlayBGM = 15,
    PlayOneShotAudio = 16,
    ChangeScene = 17,
    SetObjectLocation = 18,
    SetObjectRotation = 19,
    SetObjectAtObjectPosition = 20,
    LookAtTarget = 21,
    StopMovingAndLooking = 22,
    AmbientEditor = 23,
    LightEditor = 24,
    FadeImage = 25,
    MoveImage = 26,
    ScreenShake = 27,
    SetTimeScale = 28,
    SendMessage = 29,
    BreakEvent = 30
};
constexpr int kParametersTypeCount = 31;

class EventSetting : public Behaviour {
public:
    // Class-wide: the cached player (first object tagged "Player"), refilled when empty or
    // destroyed.
    static inline Ref<GameObject> mainPlayer;
    // Class-wide event variables (see EventVariables.h).
    static inline EventBooleans globalBoolean{};
    static inline EventInts globalInt{};

    ParametersType type = ParametersType::Dialogue;
    std::string message;
    Ref<Transform> target;
    Ref<Transform> target2;
    bool targetIsPlayer = false;
    float floatVar = 2;
    float floatVar2 = 0;
    float floatVar3 = 1;
    float floatVar4 = 50;
    float floatVar5 = 50;
    Vector3 vector3Var;
    Vector3 vector3Var2;
    Vector2 vector2Var{100, 100};
    ObjectOrTemplate objectVar;
    std::string msgString;
    std::string msgString2;
    int intVar = 0;
    int intVar2 = 0;
    int intVar3 = 0;
    int intVar4 = 0;
    bool boolVar = false;
    bool boolVar2 = false;
    bool boolVar3 = false;
    bool boolVar4 = true;
    bool boolVar5 = false;
    bool sendBack = false;
    bool stopMoving = false;
    AssetRef<AnimationClip> animClip;
    AssetRef<AudioClip> audiClip;
    Ref<AudioSource> audioSource;
    std::string stringVar;
    std::string stringVar2;
    std::string animName;
    Color colorVar{1, 1, 1, 1};
    Color colorVar2{0, 0, 0, 1};
    Color colorVar3{1, 1, 1, 1};
    AssetRef<Material> matVar;
    Ref<Light> lightVar;
    float lightIntesity = 0.5f;
    Ref<Image> imageVar;
    Ref<Image> imageVar2;
    Ref<Image> textBoxVar;
    Ref<Text> showText;
    Ref<Text> nameText;
    AssetRef<Sprite> spriteVar;
    IntValueSet math = IntValueSet::Equal;
    ConditionChecker condi = ConditionChecker::GreaterOrEqual;
    CondiCheckForm condiForm = CondiCheckForm::Variable;
    std::string note;
    std::string noteId;

    // ---- operations ----
    void Activate();             // run this step (through its event's driver)
    void NextEvent();            // advance the event to its next step, or end it
    void GoToEvent(int id);      // continue the event at step `id`
    Transform* SetTarget();      // the step's target, or null (logged)
    void SpawnPrefab(int mode);  // 0 at vector3Var, 1 at target, 2 at the player
    void StartDialogue();
    void FinishDialogue();
    void SetSkyFog();
    void SetLight();
    void ShakeCamera();
    bool CheckCondition();  // globalInt[intVar] (condi) intVar2

    // The step's action by its type; the driver calls it.
    void Dispatch();
    // The activator on this step's object (an error is logged when there is none).
    EventActivator* Activator() const;
    // The step at the activator's runEvent (this one when that index names no step).
    EventSetting* CurrentStep() const;
    // The class-wide player, filled from the tag "Player" when empty.
    static GameObject* FindMainPlayer();
    static void ResetClassState();

    static void Describe(Registry& r);

private:
    Routine WaitThenAdvance(float seconds);
    void MoveToPoint();
    void MoveTowardsObject();
    void LookAtTargetStep();
    void PlayLegacyAnimationStep();
    void PlayAnimatorAnimationStep();
    void PlayAudioStep(bool oneShot);
    void ChangeSceneStep();
    void SetObjectRotationStep();
    void SetObjectAtObjectPositionStep();
    void StopMovingAndLookingStep();
    void FadeImageStep();
    void MoveImageStep();
    void ControlBooleanStep();
    void ControlVariableStep();
    void ConditionCheckStep();
    // Logs the index error and ends the event; false when the index is bad.
    bool CheckVariableIndex(int index);
    AudioSource& DialogueAudio();
};

}  // namespace sg
