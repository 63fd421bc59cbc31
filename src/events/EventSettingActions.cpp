// The EventSetting step kinds that act on scene objects, sound, animation and the look.
#include "events/EventActivator.h"
#include "events/EventSetting.h"
#include "events/FadeImage.h"
#include "events/MoveImage.h"
#include "events/MovingLookingEvent.h"
#include "events/ShakeScreen.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/RenderState.h"
#include "platform/ui/Image.h"

namespace sg {

namespace {
// Returns the component already on the object, or adds one. Steps that run repeatedly on one
// object therefore share a single instance, and a field that a step does not write keeps the value
// an earlier step gave it.
template <class T>
T& GetOrAdd(GameObject& go) {
    if (T* t = go.GetComponent<T>()) return *t;
    return go.AddComponent<T>();
}
}  // namespace

// ---------------------------------------------------------------- spawning

void EventSetting::SpawnPrefab(int mode) {
    // A missing prefab, target or player is logged and the event still moves on. Keep exactly one
    // NextEvent on every path: without it the event stalls on this step, and a second call would
    // skip a step.
    if (!objectVar.present()) {
        Debug::Log("You didn't assign Prefab yet");
        return NextEvent();
    }
    GameObject* copy = nullptr;
    switch (mode) {
        case 0:
            // The step object's own rotation passed here does not last: the next line replaces it
            // with the Euler angles in vector3Var2.
            copy = objectVar.Spawn(vector3Var, transform().rotation());
            if (copy) copy->transform().SetEulerAngles(vector3Var2);
            break;
        case 1: {
            // Mode 1 reads target directly instead of going through SetTarget, so it logs its own
            // line when the field is empty.
            Transform* at = target.Get();
            if (!at) {
                Debug::Log("You didn't assign Spawn at Target yet");
                return NextEvent();
            }
            copy = objectVar.Spawn(at->position(), at->rotation());
            break;
        }
        case 2: {
            GameObject* player = FindMainPlayer();
            if (!player) {
                Debug::Log("No Player in the scene");
                return NextEvent();
            }
            copy = objectVar.Spawn(player->transform().position(), player->transform().rotation());
            break;
        }
        default:
            Debug::LogError("Event '" + gameObject().Path() + "': spawn mode " +
                            std::to_string(mode) + " is not 0, 1 or 2; nothing is spawned");
            return NextEvent();
    }
    // The message goes only to a copy that was really made, and an empty msgString sends nothing.
    // The event advances either way.
    if (copy && !msgString.empty()) copy->SendMessage(msgString);
    NextEvent();
}

// ---------------------------------------------------------------- moving and looking

void EventSetting::MoveToPoint() {
    // Sets up the mover on the target and leaves the travelling to it; this call moves nothing
    // itself. On a mover that already exists, the new values redirect the movement in progress.
    Transform* r = SetTarget();
    if (!r) return NextEvent();
    MovingLookingEvent& m = GetOrAdd<MovingLookingEvent>(r->gameObject());
    // The mover may be left over from MoveTowardsObject, so its object destination is cleared
    // before the fixed point is given.
    m.destinationObject = nullptr;
    m.moveSpeed = floatVar;
    m.destinationPosition = vector3Var;
    m.useCharacterController = boolVar;
    m.reachDistance = floatVar2;
    m.sendMsgWhenReact = msgString;
    m.stopWhenReach = stopMoving;
    m.onMoving = true;
    // Without sendBack the event runs on while the object is still travelling. With it, no
    // NextEvent is called here: the current step is handed to the mover as source, and the event
    // rests until arrival.
    if (!sendBack) return NextEvent();
    m.source = CurrentStep();
    m.stopSending = false;
}

void EventSetting::MoveTowardsObject() {
    Transform* r = SetTarget();
    // The player found here overwrites target2 and stays there for later runs. If no object has
    // the tag, target2 keeps what it held, so an assigned destination still serves.
    if (boolVar5)
        if (GameObject* p = GameObject::FindWithTag("Player")) target2 = &p->transform();
    if (!r || !target2) {
        Debug::Log("You didn't assign Destination Object at Target yet");
        return NextEvent();
    }
    MovingLookingEvent& m = GetOrAdd<MovingLookingEvent>(r->gameObject());
    m.destinationObject = target2.Get();
    m.moveSpeed = floatVar;
    m.useCharacterController = boolVar;
    m.reachDistance = floatVar2;
    m.sendMsgWhenReact = msgString;
    m.stopWhenReach = stopMoving;
    m.onMoving = true;
    // Looking is only ever switched on here. With boolVar2 false, a look order already running on
    // this mover is left as it was.
    if (boolVar2) {
        m.lookAtObject = target2.Get();
        m.lockYAngle = boolVar3;
        m.onLooking = true;
    }
    // The same hand-over as in MoveToPoint: either advance now, or leave the advance to the mover.
    if (!sendBack) return NextEvent();
    m.source = CurrentStep();
    m.stopSending = false;
}

// Turns the target towards target2 in one of two ways: boolVar leaves a lasting look order with
// the mover, otherwise the object is turned once, within this call.
void EventSetting::LookAtTargetStep() {
    Transform* r = SetTarget();
    if (!r) {
        Debug::Log("You didn't assign Look At Object at Target yet");
        return NextEvent();
    }
    // An assigned target2 wins over the player. The player is used only when target2 is empty and
    // boolVar3 allows it, and is then stored in target2, so the next run finds it there.
    if (!target2) {
        if (!boolVar3) {
            Debug::Log("You didn't assign Look At Object at Target yet");
            return NextEvent();
        }
        GameObject* player = FindMainPlayer();
        if (!player) {
            Debug::Log("No Player in the scene");
            return NextEvent();
        }
        target2 = &player->transform();
    }
    if (boolVar) {
        MovingLookingEvent& m = GetOrAdd<MovingLookingEvent>(r->gameObject());
        m.lookAtObject = target2.Get();
        m.lockYAngle = boolVar2;
        m.lookSpeed = floatVar;
        m.onLooking = true;
    } else {
        // A lasting look order from an earlier step is ended first, as it would compete with the
        // single turn made below. No mover is added just for this.
        if (auto* m = r->GetComponent<MovingLookingEvent>()) m->onLooking = false;
        Vector3 p = target2->position();
        // Taking the object's own height keeps the turn level. With the object at y 1 and target2
        // at y 5, p.y becomes 1, so the object turns sideways without tilting up.
        if (boolVar2) p.y = r->position().y;
        r->LookAt(p, Vector3::up);
    }
    NextEvent();
}

void EventSetting::StopMovingAndLookingStep() {
    if (Transform* r = SetTarget()) {
        // Each flag ends only its own half, so an object can stop walking and go on looking.
        // Without a mover there is nothing to stop, and none is added.
        if (auto* m = r->GetComponent<MovingLookingEvent>()) {
            if (boolVar) m->onMoving = false;
            if (boolVar2) m->onLooking = false;
        }
    }
    NextEvent();
}

// ---------------------------------------------------------------- placement

void EventSetting::SetObjectRotationStep() {
    Transform* r = SetTarget();
    if (!r) return NextEvent();
    // The copy stays in vector3Var: a later run without target2 reuses it.
    if (Transform* from = target2.Get()) vector3Var = from->eulerAngles();
    r->SetEulerAngles(vector3Var);
    NextEvent();
}

void EventSetting::SetObjectAtObjectPositionStep() {
    Transform* r = SetTarget();
    Transform* from = target2.Get();
    // Both ends are needed, since position and rotation are copied together from target2 to the
    // target.
    if (!r || !from) {
        Debug::Log("You didn't assign Target yet");
        return NextEvent();
    }
    r->SetPositionAndRotation(from->position(), from->rotation());
    NextEvent();
}

void EventSetting::ChangeSceneStep() {
    GameObject* player = FindMainPlayer();
    // A missing player is logged even when boolVar is off, and it prevents only the placement, not
    // the scene change.
    if (!player) Debug::Log("No Player in the scene");
    if (boolVar && player) {
        player->transform().SetPosition(vector3Var);
        player->transform().SetEulerAngles(vector3Var2);
    }
    SceneManager::LoadScene(stringVar);
    NextEvent();
}

// ---------------------------------------------------------------- animation and sound

void EventSetting::PlayLegacyAnimationStep() {
    Transform* r = SetTarget();
    if (!r) return NextEvent();
    auto* anim = r->GetComponent<Animation>();
    if (!anim) {
        Debug::Log("Target not have Animation Component");
        return NextEvent();
    }
    if (!animClip) {
        Debug::LogError("Event '" + gameObject().Path() +
                        "': PlayLegacyAnimation has no animClip; nothing is played");
        return NextEvent();
    }
    // boolVar turns this step from playing the clip into stopping it. Both address the clip by its
    // name on the Animation component.
    if (boolVar) {
        anim->Stop(animClip->name);
    } else {
        // The layer is set before playback starts so that the clip begins on it. If no state has
        // that name, the layer is skipped and the play request is still made.
        if (AnimationState* state = anim->GetState(animClip->name)) state->layer = intVar;
        anim->PlayQueued(animClip->name, QueueMode::PlayNow);
    }
    NextEvent();
}

void EventSetting::PlayAnimatorAnimationStep() {
    Transform* r = SetTarget();
    if (!r) return NextEvent();
    auto* animator = r->GetComponent<Animator>();
    if (!animator) {
        Debug::Log("Target not have Animator Component");
        return NextEvent();
    }
    // boolVar also decides which text field counts: the trigger name is in stringVar, the state
    // name in animName.
    if (boolVar)
        animator->SetTrigger(stringVar);
    else
        animator->Play(animName);
    NextEvent();
}

void EventSetting::PlayAudioStep(bool oneShot) {
    Transform* carrier = target.Get();
    if (!carrier) {
        Debug::Log("No Audio Source");
        return NextEvent();
    }
    // The source is added when the carrier has none, even if the step then only stops it.
    AudioSource& source = GetOrAdd<AudioSource>(carrier->gameObject());
    // The one-shot case is tested first, so boolVar and boolVar2 have no effect on it. It also
    // leaves the source's clip and loop setting untouched.
    if (oneShot) {
        source.PlayOneShot(audiClip);
    } else if (boolVar) {
        source.Stop();
    } else {
        source.clip = audiClip;
        source.loop = boolVar2;
        source.Play();
    }
    NextEvent();
}

// ---------------------------------------------------------------- the look of the scene

void EventSetting::SetSkyFog() {
    RenderState& render = RenderSettings::Get();
    render.fogColor = colorVar;
    render.fogDensity = floatVar;
    // An empty matVar keeps the present skybox, while fog colour and density are overwritten on
    // every run.
    if (matVar) render.skybox = matVar;
    NextEvent();
}

void EventSetting::SetLight() {
    if (Light* light = lightVar.Get()) {
        // All four values are written together, so a step meant to change only the colour also
        // sets the rest. With the field defaults that means intensity 0.5, bounce 0 and shadow
        // strength 1.
        light->color = colorVar;
        light->intensity = lightIntesity;
        light->bounceIntensity = floatVar2;
        light->shadowStrength = floatVar3;
    } else {
        Debug::Log("No Light Source");
    }
    NextEvent();
}

void EventSetting::FadeImageStep() {
    Image* image = imageVar.Get();
    if (!image) {
        Debug::Log("You didn't assign Image");
        return NextEvent();
    }
    FadeImage& fade = GetOrAdd<FadeImage>(image->gameObject());
    fade.SetFirstColor(colorVar);
    fade.startColor = colorVar;
    fade.endColor = colorVar2;
    fade.lerpSpeed = floatVar3;
    // Switched on once colours and speed are in place. The component carries the fade on, and the
    // event does not wait for it.
    fade.fading = true;
    NextEvent();
}

void EventSetting::MoveImageStep() {
    Image* image = imageVar.Get();
    if (!image) {
        Debug::Log("You didn't assign Image source yet");
        return NextEvent();
    }
    image->gameObject().SetActive(true);
    MoveImage& mover = GetOrAdd<MoveImage>(image->gameObject());
    // Moving and scaling are independent halves. Values are written only for a half that is on,
    // but both flags are always written: a step with boolVar4 false and boolVar2 true halts a move
    // still under way and starts scaling.
    if (boolVar4) {
        mover.destinationPosition = vector3Var;
        mover.speed = floatVar4;
    }
    mover.onMoving = boolVar4;
    if (boolVar2) {
        mover.size = vector2Var;
        mover.scalingSpeed = floatVar5;
    }
    mover.onScaling = boolVar2;
    NextEvent();
}

void EventSetting::ShakeCamera() {
    Camera* camera = Camera::main();
    if (!camera) {
        Debug::LogError("Event '" + gameObject().Path() +
                        "': no main camera to shake; the shake is skipped");
        return NextEvent();
    }
    // The shake runs on the camera's own component, reused by later shakes, and the event advances
    // without waiting for it to end.
    GetOrAdd<ShakeScreen>(camera->gameObject()).Shake(floatVar, floatVar2);
    NextEvent();
}

}  // namespace sg
