/*
 * Plays a controller's states on one object. The first call or frame that finds a controller binds
 * it: states, transitions and parameters are copied into rt_, and later work uses indices into
 * that copy until the controller reference changes or the component is disabled. Script calls set
 * parameters or switch the state; the frame step then tries the transitions, moves each layer's
 * time on and poses the transform. Code that uses rt_ on behalf of a caller goes through Ready
 * first, since the indices mean nothing before binding.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {

namespace {
// Layers beyond this are an authoring slip, not a need; the cap keeps a typo from allocating.
constexpr int kMaxLayers = 32;
// The same tolerance as the world's timers: a state played for its length reads as finished
// although 0.02 s steps do not sum to it exactly.
constexpr double kTimeTolerance = 1e-6;

// These names are also compared with the `wanted` text in FindParam, so the spelling here must
// match what the setters and getters pass.
const char* ParamTypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "unknown";
}
// Both types keep their value in Param::b, which is why one set of calls can serve them.
bool IsBoolLike(AnimatorControllerParameterType t) {
    return t == AnimatorControllerParameterType::Bool ||
           t == AnimatorControllerParameterType::Trigger;
}
}  // namespace

void Animator::Warn(const std::string& message) const {
    Debug::LogWarning(TypeName() + " on '" + gameObject().Path() + "': " + message);
}

// Binds lazily, even from const getters, which is why rt_ is mutable. Assigning another controller
// drops all parameter values and states at the next call; editing the bound one in place is not
// noticed. The frame step passes false so that a missing controller does not log every frame.
bool Animator::Ready(bool warn) const {
    if (!controller) {
        if (warn) Warn("no controller is set");
        return false;
    }
    if (rt_.boundTo != controller) Bind();
    return true;
}

// The copies come first because StateLength and FindState, used by the checks below, read rt_ and
// not the controller.
void Animator::Bind() const {
    const AnimatorController& c = *controller;
    rt_ = Runtime{};
    rt_.boundTo = controller;
    rt_.states = c.states;
    rt_.transitions = c.transitions;
    rt_.paramDefs = c.parameters;
    // params runs parallel to paramDefs: index i means the same parameter in both, and FindParam
    // and EvaluateTransitions rely on it.
    for (const AnimatorParameter& p : c.parameters) {
        Param v;
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        rt_.params.push_back(v);
    }

    // Authoring slips in the controller are reported once, here, rather than on every frame.
    const std::string where = "controller '" + c.name + "': ";
    int layers = c.layerCount;
    if (layers < 1 || layers > kMaxLayers) {
        Warn(where + "layerCount " + std::to_string(layers) + " is outside 1.." +
             std::to_string(kMaxLayers));
        // The count is pulled to the nearer bound: 0 becomes 1, 100 becomes 32.
        layers = layers < 1 ? 1 : kMaxLayers;
    }
    // The negated test also catches a NaN length, which `<= 0` would let through.
    for (size_t i = 0; i < rt_.states.size(); ++i)
        if (!(StateLength(static_cast<int>(i)) > 0))
            Warn(where + "state '" + rt_.states[i].name +
                 "' has no length; it reads as finished at once");
    // Faulty transitions are reported but stay in the list; EvaluateTransitions passes over them
    // each time.
    for (const AnimatorTransition& t : rt_.transitions) {
        if (!t.from.empty() && FindState(t.from) < 0)
            Warn(where + "transition from unknown state '" + t.from + "'");
        if (FindState(t.to) < 0) Warn(where + "transition to unknown state '" + t.to + "'");
        bool found = false;
        for (const AnimatorParameter& p : rt_.paramDefs)
            if (p.name == t.parameter) {
                found = true;
                if (!IsBoolLike(p.type))
                    Warn(where + "transition parameter '" + t.parameter +
                         "' is not a Bool or Trigger");
            }
        if (!found) Warn(where + "transition on unknown parameter '" + t.parameter + "'");
    }

    // -1 remains only when there are no states; a default state that cannot be found falls back to
    // the first one.
    int start = rt_.states.empty() ? -1 : 0;
    if (!c.defaultState.empty()) {
        int d = FindState(c.defaultState);
        if (d >= 0)
            start = d;
        else
            Warn(where + "default state '" + c.defaultState + "' does not exist");
    }
    // All layers begin in the same state. Enter is not used, so the starting state leaves no line
    // in the transcript.
    rt_.layers.assign(static_cast<size_t>(layers), Layer{start, 0.0});
}

// The full name is tried first, so a state whose own name has a dot is found before any prefix is
// cut. Of two states with one name the earlier wins. The cut is at the last dot, so "A.B.Open"
// looks for "Open".
int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < rt_.states.size(); ++i)
        if (rt_.states[i].name == name) return static_cast<int>(i);
    // "Base Layer.Open": the layer part names where the state sits, and every layer has all states.
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot + 1 < name.size()) return FindState(name.substr(dot + 1));
    return -1;
}

// Returns a pointer into rt_.params, good only until the next bind. With `boolLike` set, `wanted`
// serves just as warning text and either a Bool or a Trigger fits; otherwise the type name must
// equal it. The first parameter of that name decides, even if a later one would fit.
Animator::Param* Animator::FindParam(const std::string& name, const char* wanted,
                                     bool boolLike) const {
    for (size_t i = 0; i < rt_.paramDefs.size(); ++i) {
        if (rt_.paramDefs[i].name != name) continue;
        Param& p = rt_.params[i];
        bool fits = boolLike ? IsBoolLike(p.type) : std::string(ParamTypeName(p.type)) == wanted;
        if (!fits) {
            Warn("parameter '" + name + "' is a " + ParamTypeName(p.type) + ", not a " + wanted);
            return nullptr;
        }
        return &p;
    }
    Warn("parameter '" + name + "' does not exist");
    return nullptr;
}

bool Animator::ValidLayer(int layer) const {
    if (layer >= 0 && layer < static_cast<int>(rt_.layers.size())) return true;
    Warn("layer " + std::to_string(layer) + " does not exist (the controller has " +
         std::to_string(rt_.layers.size()) + ")");
    return false;
}

// A motion's length replaces the state's own. Speed is left out because layer time is already
// scaled: a 2 s state at speed 2 collects 2 s of layer time in one second and so reads as 1.
float Animator::StateLength(int state) const {
    const AnimatorStateDef& s = rt_.states[static_cast<size_t>(state)];
    return s.motion ? s.motion->length : s.length;
}

bool Animator::StateLoops(int state) const {
    const AnimatorStateDef& s = rt_.states[static_cast<size_t>(state)];
    return s.loop || (s.motion && s.motion->loop());
}

// Rounds up only when just short of a whole number: 0.9999999 becomes 1, while 2.3 stays. Without
// this, a check for `>= 1` could come a frame late. A state without length reads 1, finished,
// which also avoids dividing by zero.
float Animator::NormalizedTime(const Layer& layer) const {
    if (layer.state < 0) return 0;
    float length = StateLength(layer.state);
    if (!(length > 0)) return 1;
    double n = layer.time / length;
    double up = std::ceil(n);
    if (up - n < kTimeTolerance) n = up;
    return static_cast<float>(n);
}

// Does not call Ready: before binding there are no layers, so the range check returns the empty
// default.
AnimatorStateInfo Animator::Info(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= static_cast<int>(rt_.layers.size())) return info;
    const Layer& l = rt_.layers[static_cast<size_t>(layer)];
    if (l.state < 0) return info;
    info.name = rt_.states[static_cast<size_t>(l.state)].name;
    info.normalizedTime = NormalizedTime(l);
    info.length = StateLength(l.state);
    info.loop = StateLoops(l.state);
    return info;
}

// `state` must be a valid index. State and time are set before the transcript line is added, so a
// listener already sees the new state.
void Animator::Enter(Layer& layer, int state, double time) {
    layer.state = state;
    layer.time = time;
    gameObject().world().transcript().Add(
        "animation", gameObject().Path() + " plays " + rt_.states[static_cast<size_t>(state)].name);
}

// ---------------------------------------------------------------- calls

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!Ready(true)) return;
    if (layer == -1) layer = 0;
    if (!ValidLayer(layer)) return;
    int state = FindState(stateName);
    if (state < 0) return Warn("state '" + stateName + "' does not exist");
    Layer& l = rt_.layers[static_cast<size_t>(layer)];
    double time = 0;
    // Minus infinity keeps the time if the state is already current, and otherwise starts at 0. A
    // finite value is scaled by the length and may exceed 1: 2.25 in a 2 s state gives 4.5 s. NaN
    // and plus infinity start at 0.
    if (normalizedTime == Mathf::NegativeInfinity) {
        if (state == l.state) time = l.time;
    } else if (std::isfinite(normalizedTime)) {
        float length = StateLength(state);
        time = length > 0 ? static_cast<double>(normalizedTime) * length : 0.0;
    }
    Enter(l, state, time);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!Ready(true)) return;
    if (Param* p = FindParam(name, "Bool", true)) p->b = value;
}

bool Animator::GetBool(const std::string& name) const {
    if (!Ready(true)) return false;
    const Param* p = FindParam(name, "Bool", true);
    return p && p->b;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (!Ready(true)) return;
    if (Param* p = FindParam(name, "Int", false)) p->i = value;
}

int Animator::GetInteger(const std::string& name) const {
    if (!Ready(true)) return 0;
    const Param* p = FindParam(name, "Int", false);
    return p ? p->i : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (!Ready(true)) return;
    if (Param* p = FindParam(name, "Float", false)) p->f = value;
}

float Animator::GetFloat(const std::string& name) const {
    if (!Ready(true)) return 0;
    const Param* p = FindParam(name, "Float", false);
    return p ? p->f : 0.0f;
}

// Also accepts a Bool, which then stays true, since transitions clear only Triggers.
void Animator::SetTrigger(const std::string& name) {
    if (!Ready(true)) return;
    if (Param* p = FindParam(name, "Trigger", true)) p->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (!Ready(true)) return;
    if (Param* p = FindParam(name, "Trigger", true)) p->b = false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!Ready(true) || !ValidLayer(layer)) return {};
    return Info(layer);
}

// A quiet query, unlike the calls above: no controller or a bad layer gives false without a
// warning.
bool Animator::HasState(int layer, const std::string& name) const {
    if (!Ready(false)) return false;
    if (layer < 0 || layer >= static_cast<int>(rt_.layers.size())) return false;
    return FindState(name) >= 0;
}

int Animator::layerCount() const { return Ready(false) ? static_cast<int>(rt_.layers.size()) : 0; }

// ---------------------------------------------------------------- the frame

void Animator::EvaluateTransitions(Layer& layer) {
    // List order is priority: the first transition that holds is taken, at most one per layer and
    // step.
    for (const AnimatorTransition& t : rt_.transitions) {
        if (!t.from.empty() && FindState(t.from) != layer.state) continue;
        int to = FindState(t.to);
        // The target is checked before the parameter, so a transition that leads nowhere does not
        // use up a trigger.
        if (to < 0) continue;
        Param* p = nullptr;
        for (size_t i = 0; i < rt_.paramDefs.size() && !p; ++i)
            if (rt_.paramDefs[i].name == t.parameter) p = &rt_.params[i];
        if (!p) continue;
        if (p->type == AnimatorControllerParameterType::Trigger) {
            if (!p->b) continue;
            // Parameters are shared by the layers, so the first layer to take a trigger hides it
            // from the later ones. Unlike a Bool, a Trigger may re-enter the current state and
            // restart it. Clearing before Enter keeps a trigger that a listener sets again.
            p->b = false;
        } else if (p->type == AnimatorControllerParameterType::Bool) {
            // A bool holds for many frames; re-entering the state each frame would pin it at 0.
            if (p->b != t.value || to == layer.state) continue;
        } else {
            continue;
        }
        Enter(layer, to, 0.0);
        return;
    }
}

// Transitions come first, so a newly entered state already receives this step: 0.02 s at speed 1
// and state speed 2 puts it at 0.04. Layers run in order on the same transform, so a later layer's
// keys overwrite an earlier one's.
void Animator::Advance(float deltaTime) {
    if (!Ready(false)) return;
    for (Layer& layer : rt_.layers) {
        EvaluateTransitions(layer);
        if (layer.state < 0) continue;
        const AnimatorStateDef& s = rt_.states[static_cast<size_t>(layer.state)];
        layer.time += static_cast<double>(deltaTime) * speed * s.speed;
        if (s.motion && s.motion->hasKeys() && s.motion->length > 0) {
            // A looping state repeats even a Once clip, and a PingPong clip keeps its own mode.
            // Otherwise the end pose is held while layer.time keeps growing.
            WrapMode mode = StateLoops(layer.state) ? WrapMode::Loop : WrapMode::ClampForever;
            if (s.motion->wrapMode == WrapMode::PingPong) mode = WrapMode::PingPong;
            s.motion->SampleInto(transform(), WrapTime(layer.time, s.motion->length, mode));
        }
    }
}

// Binding here brings out the controller's authoring warnings on enabling instead of at the first
// frame.
void Animator::OnEnable() {
    gameObject().world().Service<AnimationSystem>().Add(*this);
    if (controller) Ready(false);
}

void Animator::OnDisable() {
    if (auto* s = gameObject().world().FindService<AnimationSystem>()) s->Remove(*this);
    // Enabling again starts over in the default state with default parameters.
    rt_ = Runtime{};
}

// "Play" is bound to PlayState because a member pointer carries no default arguments, and Play
// itself takes three.
void Animator::Describe(Registry& r) {
    r.Component<Animator>("Animator")
        .Base<Behaviour>()
        .Doc("Runs an AnimatorController: states by name, parameters, normalized time.")
        .Field("controller", &Animator::controller, "the AnimatorController asset (required)")
        .Field("speed", &Animator::speed, "playback speed (default 1; 0 freezes)")
        .Op("Play", &Animator::PlayState)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace sg
