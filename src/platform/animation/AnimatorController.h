#pragma once
// The data an Animator runs: its parameters, its states and the transitions between them. One
// controller is shared by every Animator that names it; each Animator keeps its own values.
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Asset.h"

namespace sg {

class Registry;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // also the start value of a trigger
};

struct AnimatorStateDef {
    std::string name;
    float length = 1;                // seconds at speed 1; the motion's length when a motion is set
    bool loop = false;               // also true when the motion loops
    float speed = 1;                 // multiplies the Animator's speed in this state
    AssetRef<AnimationClip> motion;  // optional: keyframes applied while the state runs
};

// Taken when `parameter` (a trigger, or a bool equal to `value`) holds while the layer is in
// `from`. A trigger is consumed by the transition it fires.
struct AnimatorTransition {
    std::string from;  // "" = any state
    std::string to;
    std::string parameter;
    bool value = true;  // for a bool parameter
};

class AnimatorController : public Asset {
public:
    // Its fields and operations, as scene files and the schema know them.
    static void Describe(Registry& r);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // "" = the first state
    int layerCount = 1;        // every layer runs the same states, each with its own current one
};

}  // namespace sg
