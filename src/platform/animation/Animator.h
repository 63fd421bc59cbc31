#pragma once
// Animator: runs the states of an AnimatorController. Each layer is in one state at a time and
// counts its normalized time (1 = the state's length played once; it keeps growing, so its
// integer part counts loops). Parameters (bool, int, float, trigger) drive the controller's
// transitions. Advanced by the AnimationSystem after Update, in scaled time.
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace sg {

class Registry;

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool IsName(const std::string& n) const { return n == name; }
};

class Animator : public Behaviour {
public:
    // Its fields and operations, as scene files and the schema know them.
    static void Describe(Registry& r);

    AssetRef<AnimatorController> controller;  // required; calls without one only warn
    float speed = 1;                          // multiplies every state's speed; 0 freezes

    // Switches `layer` (-1: the first layer) to `stateName` at `normalizedTime`. The default
    // -infinity starts a new state from its beginning and leaves the current state where it is.
    // "Layer.State" names are accepted. Unknown state or layer: a warning and nothing changes.
    void Play(const std::string& stateName, int layer = -1,
              float normalizedTime = Mathf::NegativeInfinity);
    // Play on the first layer from the start of a new state (the "Play" operation of scenes).
    void PlayState(const std::string& stateName) { Play(stateName); }

    // Triggers are bools that a transition clears when it fires, so the bool calls reach them too.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, const std::string& name) const;
    int layerCount() const;

    // One step of `deltaTime` seconds: transitions, then time, then the motion's pose.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Layer {
        int state = -1;   // index into states; -1 when the controller has none
        double time = 0;  // seconds played in the state, already scaled by the speeds
    };
    struct Param {
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // A copy of the controller taken when it is bound, so that the shared asset may change
    // without invalidating indices; rebinding starts over in the default state.
    struct Runtime {
        AssetRef<AnimatorController> boundTo;
        std::vector<AnimatorStateDef> states;
        std::vector<AnimatorTransition> transitions;
        std::vector<AnimatorParameter> paramDefs;
        std::vector<Param> params;
        std::vector<Layer> layers;
    };

    bool Ready(bool warn) const;  // bound to the current controller; warns when there is none
    void Bind() const;
    void Warn(const std::string& message) const;
    int FindState(const std::string& name) const;
    Param* FindParam(const std::string& name, const char* wanted, bool boolLike) const;
    bool ValidLayer(int layer) const;
    float StateLength(int state) const;
    bool StateLoops(int state) const;
    float NormalizedTime(const Layer& layer) const;
    AnimatorStateInfo Info(int layer) const;
    void Enter(Layer& layer, int state, double time);
    void EvaluateTransitions(Layer& layer);

    mutable Runtime rt_;
};

}  // namespace sg
