/*
 * Describes the controller's data to the reflection registry, going from the parameter type enum
 * through the three record types to the asset that holds lists of them. The quoted names are what
 * scene files use, so changing one breaks existing files, while renaming a C++ member only needs
 * its pointer updated here.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/core/Reflection.h"

namespace sg {

void AnimatorController::Describe(Registry& r) {
    // ParamTypeName in the Animator spells the same four names; a new type needs an entry in both.
    r.Enum<AnimatorControllerParameterType>(
        "AnimatorControllerParameterType", {{"Float", AnimatorControllerParameterType::Float},
                                            {"Int", AnimatorControllerParameterType::Int},
                                            {"Bool", AnimatorControllerParameterType::Bool},
                                            {"Trigger", AnimatorControllerParameterType::Trigger}});
    // All three defaults are copied at binding, but calls read only the one that fits the type. A
    // Trigger whose defaultBool is true starts out set, so a matching transition can fire on the
    // first step.
    r.Record<AnimatorParameter>("AnimatorParameter")
        .Doc("A named value that scripts set and transitions read.")
        .Field("name", &AnimatorParameter::name, "the name scripts use")
        .Field("type", &AnimatorParameter::type, "Float, Int, Bool or Trigger")
        .Field("defaultFloat", &AnimatorParameter::defaultFloat, "start value of a Float")
        .Field("defaultInt", &AnimatorParameter::defaultInt, "start value of an Int")
        .Field("defaultBool", &AnimatorParameter::defaultBool, "start value of a Bool or Trigger");
    // A state with length 5 and a 2 s motion counts as 2 s long.
    r.Record<AnimatorStateDef>("AnimatorStateDef")
        .Doc("A state of the controller.")
        .Field("name", &AnimatorStateDef::name, "the name Play uses")
        .Field("length", &AnimatorStateDef::length,
               "seconds at speed 1; the motion's length when set")
        .Field("loop", &AnimatorStateDef::loop,
               "repeats (default false; also true when the motion loops)")
        .Field("speed", &AnimatorStateDef::speed, "multiplies the animator's speed")
        .Field("motion", &AnimatorStateDef::motion,
               "optional AnimationClip whose keys move the object");
    // For a Trigger `value` is ignored: the transition fires when the trigger is set, even with
    // false here.
    r.Record<AnimatorTransition>("AnimatorTransition")
        .Doc("Switches a layer to another state when a trigger is set or a bool has a value.")
        .Field("from", &AnimatorTransition::from, "state it leaves (\"\": any state)")
        .Field("to", &AnimatorTransition::to, "state it enters")
        .Field("parameter", &AnimatorTransition::parameter,
               "a Trigger (consumed when taken) or a Bool")
        .Field("value", &AnimatorTransition::value, "the Bool value that takes it");
    // The order of `states` matters too, as the first is the fallback start. An Animator limits
    // layerCount to 1..32 when it binds.
    r.AssetType<AnimatorController>("AnimatorController")
        .Doc("States, parameters and transitions that Animators run.")
        .Field("parameters", &AnimatorController::parameters, "AnimatorParameter records")
        .Field("states", &AnimatorController::states, "AnimatorStateDef records")
        .Field("transitions", &AnimatorController::transitions,
               "AnimatorTransition records, tried in order")
        .Field("defaultState", &AnimatorController::defaultState,
               "state entered when enabled (\"\": the first)")
        .Field("layerCount", &AnimatorController::layerCount,
               "layers, each with its own current state");
}

}  // namespace sg
