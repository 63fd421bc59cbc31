/*
 * Queues input changes as events and turns them into button, key, pointer and axis state once per
 * frame. The press, release and tap methods append to a single queue; BeginFrame drains it in
 * order, stamps the frame number on each change, then recomputes the axes from the keys bound to
 * them. Down and up queries compare those stamps with the current frame number, so no flags have
 * to be reset between frames. The static facade at the end forwards each call to the input state
 * of the current world.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace sg {

namespace {
// Indexed by the numeric value of KeyCode, so the order here must follow the enum exactly.
const char* const kKeyNames[] = {"None",        "A",
                                 "B",           "C",
                                 "D",           "E",
                                 "F",           "G",
                                 "H",           "I",
                                 "J",           "K",
                                 "L",           "M",
                                 "N",           "O",
                                 "P",           "Q",
                                 "R",           "S",
                                 "T",           "U",
                                 "V",           "W",
                                 "X",           "Y",
                                 "Z",           "Alpha0",
                                 "Alpha1",      "Alpha2",
                                 "Alpha3",      "Alpha4",
                                 "Alpha5",      "Alpha6",
                                 "Alpha7",      "Alpha8",
                                 "Alpha9",      "Space",
                                 "Return",      "Escape",
                                 "Tab",         "Backspace",
                                 "LeftShift",   "RightShift",
                                 "LeftControl", "RightControl",
                                 "LeftAlt",     "RightAlt",
                                 "UpArrow",     "DownArrow",
                                 "LeftArrow",   "RightArrow",
                                 "F1",          "F2",
                                 "F3",          "F4",
                                 "F5",          "F6",
                                 "F7",          "F8",
                                 "F9",          "F10",
                                 "F11",         "F12",
                                 "Mouse0",      "Mouse1",
                                 "Mouse2"};
// Catches a missing or extra name at compile time, but not two names in the wrong order.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(KeyCode::Count));

// Keyboard-style axes ease toward their target; pointer deltas and others are raw.
bool IsSmoothed(const std::string& axis) { return axis == "Horizontal" || axis == "Vertical"; }
// Axis units per second: a smoothed axis needs a third of a second to go from 0 to 1.
constexpr float kSensitivity = 3.0f;
}  // namespace

// A value outside the enum gives "None" too, so the result is never null.
const char* KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < static_cast<int>(KeyCode::Count) ? kKeyNames[i] : "None";
}

// Case is ignored, so "space" gives KeyCode::Space. The search starts at 1, which means "None"
// does not parse, and `out` is left untouched on failure.
bool ParseKeyCode(std::string_view name, KeyCode& out) {
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        std::string_view k = kKeyNames[i];
        // The sizes must be compared first: std::equal reads as many characters from `name` as `k`
        // has, and would run past the end of a shorter name.
        bool same = k.size() == name.size() &&
                    std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                        // std::tolower is undefined for negative values other than EOF, hence the
                        // casts to unsigned char.
                        return std::tolower(static_cast<unsigned char>(a)) ==
                               std::tolower(static_cast<unsigned char>(b));
                    });
        if (same) {
            out = static_cast<KeyCode>(i);
            return true;
        }
    }
    return false;
}

// The writing lookup: a button name seen for the first time gets an entry here. Keys and pointer
// buttons live in fixed arrays, so a code out of range, or KeyCode::None, gives null and the event
// is dropped.
ButtonState* InputState::Button(int kind, const std::string& name, int code) {
    if (kind == 0) return &buttons_[name];
    if (kind == 1)
        return code > 0 && code < static_cast<int>(KeyCode::Count) ? &keys_[code] : nullptr;
    return code >= 0 && code < 3 ? &mouse_[code] : nullptr;
}

// The reading lookup never inserts, so asking for a button that was not pressed yet leaves the map
// as it is. Callers treat null as neither held, down nor up.
const ButtonState* InputState::FindButton(int kind, const std::string& name, int code) const {
    if (kind == 0) {
        auto it = buttons_.find(name);
        return it == buttons_.end() ? nullptr : &it->second;
    }
    if (kind == 1)
        return code > 0 && code < static_cast<int>(KeyCode::Count) ? &keys_[code] : nullptr;
    return code >= 0 && code < 3 ? &mouse_[code] : nullptr;
}

void InputState::BeginFrame(long long frame, float unscaledDelta) {
    frame_ = frame;
    auto apply = [&](const Event& e, Pending what) {
        ButtonState* b = Button(e.kind, e.name, e.code);
        if (!b) return;
        if (what == Pending::Release) {
            // Stamped only when the button was held, so releasing an idle one reports no up.
            if (b->held) b->upFrame = frame;
            b->held = false;
        } else if (!b->held) {
            // A press on something already held does not get here, so repeated presses keep the
            // first downFrame and report a single down.
            b->held = true;
            b->downFrame = frame;
        }
    };
    // Last frame's taps are released before new events apply. With taps on frames 10 and 11, frame
    // 11 first sets upFrame and then downFrame to 11; in the other order the second tap would find
    // the button still held and be lost.
    for (const Event& e : releaseNext_) apply(e, Pending::Release);
    releaseNext_.clear();
    // A press and a release queued before the same frame leave held false with both stamps on this
    // frame, so down and up are both true while held is not.
    for (const Event& e : pending_) {
        apply(e, e.what);
        // The tap was applied as a press just now; its release waits for the next BeginFrame. A
        // tap applied on frame 5 is down and held on 5, and up on 6.
        if (e.what == Pending::Tap) releaseNext_.push_back(e);
    }
    pending_.clear();
    // Must follow the event loop, since GetKey has to see this frame's presses and releases.
    // Opposite keys held together cancel to 0.
    for (const auto& [name, keys] : axisKeys_) {
        float value = 0;
        if (keys.positive != KeyCode::None && GetKey(keys.positive)) value += 1;
        if (keys.negative != KeyCode::None && GetKey(keys.negative)) value -= 1;
        // Clear drops the axes but keeps their bindings, so this may have to create the axis
        // again.
        axes_[name].keys = value;
    }
    for (auto& [name, axis] : axes_) {
        const float target = axis.target();
        if (!IsSmoothed(name)) {
            axis.smoothed = target;
            continue;
        }
        // With a delta of 0.1 the step is 0.3, so an axis heading from 0 to 1 goes 0.3, 0.6, 0.9,
        // and the std::min then stops it at 1 instead of 1.2. If the target turns to -1 while the
        // value is 0.6, the value drops to 0 and reaches -0.3 in the same frame.
        float step = kSensitivity * unscaledDelta;
        // Reversing direction snaps through zero, as keyboard axes do.
        if (target != 0 && axis.smoothed != 0 && (target > 0) != (axis.smoothed > 0))
            axis.smoothed = 0;
        if (axis.smoothed < target)
            axis.smoothed = std::min(target, axis.smoothed + step);
        else if (axis.smoothed > target)
            axis.smoothed = std::max(target, axis.smoothed - step);
    }
}

void InputState::PressButton(const std::string& n) {
    pending_.push_back({0, n, 0, Pending::Press});
}
void InputState::ReleaseButton(const std::string& n) {
    pending_.push_back({0, n, 0, Pending::Release});
}
void InputState::TapButton(const std::string& n) { pending_.push_back({0, n, 0, Pending::Tap}); }
void InputState::PressKey(KeyCode k) {
    pending_.push_back({1, {}, static_cast<int>(k), Pending::Press});
}
void InputState::ReleaseKey(KeyCode k) {
    pending_.push_back({1, {}, static_cast<int>(k), Pending::Release});
}
void InputState::TapKey(KeyCode k) {
    pending_.push_back({1, {}, static_cast<int>(k), Pending::Tap});
}
void InputState::PressPointer(int b) { pending_.push_back({2, {}, b, Pending::Press}); }
void InputState::ReleasePointer(int b) { pending_.push_back({2, {}, b, Pending::Release}); }
void InputState::TapPointer(int b) { pending_.push_back({2, {}, b, Pending::Tap}); }
// Written straight to the axis, not queued. The value stays until it is set again, and GetAxis
// picks it up at the next BeginFrame. The clamp turns an infinite value into a finite one.
void InputState::SetAxis(const std::string& name, float value) {
    axes_[name].raw = std::clamp(value, -1e6f, 1e6f);
}
void InputState::SetPointer(const Vector2& p) { pointer_ = p; }

// Held buttons and keys are dropped without an up, because their stamps go back to -1. Bindings,
// the pointer position and the frame number are kept.
void InputState::Clear() {
    buttons_.clear();
    axes_.clear();
    pending_.clear();
    releaseNext_.clear();
    for (auto& k : keys_) k = {};
    for (auto& m : mouse_) m = {};
}

float InputState::GetAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.smoothed;
}
// Skips the easing: just after a bound key goes down this is already 1, while GetAxis on a
// smoothed axis is still climbing.
float InputState::GetAxisRaw(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.target();
}
// Null when the button has no key bound. The early return spares the hash lookup while there are
// no button bindings at all.
const ButtonState* InputState::BoundKey(const std::string& button) const {
    if (buttonKeys_.empty()) return nullptr;
    auto it = buttonKeys_.find(button);
    return it == buttonKeys_.end() ? nullptr : FindButton(1, {}, static_cast<int>(it->second));
}
bool InputState::GetButton(const std::string& n) const {
    auto* b = FindButton(0, n, 0);
    auto* k = BoundKey(n);
    return (b && b->held) || (k && k->held);
}
bool InputState::GetButtonDown(const std::string& n) const {
    auto* b = FindButton(0, n, 0);
    auto* k = BoundKey(n);
    // The two sources count separately: a button fed by name since frame 3 whose bound key goes
    // down on frame 8 reports a down on both frames.
    return (b && b->downFrame == frame_) || (k && k->downFrame == frame_);
}
bool InputState::GetButtonUp(const std::string& n) const {
    auto* b = FindButton(0, n, 0);
    auto* k = BoundKey(n);
    return (b && b->upFrame == frame_) || (k && k->upFrame == frame_);
}
// The last character picks the kind of binding: "Horizontal-" sets the negative key of axis
// "Horizontal", while "Jump" binds a button. The empty check is needed because back() on an empty
// string is undefined.
void InputState::BindKey(const std::string& action, KeyCode key) {
    const char last = action.empty() ? '\0' : action.back();
    if (last == '+' || last == '-') {
        std::string axis = action.substr(0, action.size() - 1);
        AxisKeys& keys = axisKeys_[axis];
        (last == '+' ? keys.positive : keys.negative) = key;
        axes_[axis];  // the axis exists from now on
        return;
    }
    // Button bindings are erased for None, whereas an axis direction stores None and BeginFrame
    // skips it.
    if (key == KeyCode::None)
        buttonKeys_.erase(action);
    else
        buttonKeys_[action] = key;
}
void InputState::ClearBindings() {
    buttonKeys_.clear();
    axisKeys_.clear();
}
bool InputState::GetKey(KeyCode k) const {
    auto* b = FindButton(1, {}, static_cast<int>(k));
    return b && b->held;
}
bool InputState::GetKeyDown(KeyCode k) const {
    auto* b = FindButton(1, {}, static_cast<int>(k));
    return b && b->downFrame == frame_;
}
bool InputState::GetKeyUp(KeyCode k) const {
    auto* b = FindButton(1, {}, static_cast<int>(k));
    return b && b->upFrame == frame_;
}
bool InputState::GetMouseButton(int i) const {
    auto* b = FindButton(2, {}, i);
    return b && b->held;
}
bool InputState::GetMouseButtonDown(int i) const {
    auto* b = FindButton(2, {}, i);
    return b && b->downFrame == frame_;
}
bool InputState::GetMouseButtonUp(int i) const {
    auto* b = FindButton(2, {}, i);
    return b && b->upFrame == frame_;
}

// Scans keys, pointer buttons and named buttons; axis values do not count.
bool InputState::anyKey() const {
    for (const auto& k : keys_)
        if (k.held) return true;
    for (const auto& m : mouse_)
        if (m.held) return true;
    for (const auto& [n, b] : buttons_)
        if (b.held) return true;
    return false;
}

bool InputState::anyKeyDown() const {
    for (const auto& k : keys_)
        if (k.downFrame == frame_) return true;
    for (const auto& m : mouse_)
        if (m.downFrame == frame_) return true;
    for (const auto& [n, b] : buttons_)
        if (b.downFrame == frame_) return true;
    return false;
}

// The primary pointer button stands in for a single finger, so the count never exceeds 1.
int InputState::touchCount() const { return mouse_[0].held ? 1 : 0; }

// The world is looked up on each call, so callers always read the input of whichever world is
// current.
float Input::GetAxis(const std::string& n) { return World::Current().input().GetAxis(n); }
float Input::GetAxisRaw(const std::string& n) { return World::Current().input().GetAxisRaw(n); }
bool Input::GetButton(const std::string& n) { return World::Current().input().GetButton(n); }
bool Input::GetButtonDown(const std::string& n) {
    return World::Current().input().GetButtonDown(n);
}
bool Input::GetButtonUp(const std::string& n) { return World::Current().input().GetButtonUp(n); }
bool Input::GetKey(KeyCode k) { return World::Current().input().GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { return World::Current().input().GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return World::Current().input().GetKeyUp(k); }
bool Input::GetKeyDown(const std::string& keyName) {
    KeyCode k;
    // The short circuit matters: `k` is uninitialized when parsing fails, and an unknown name
    // simply reports false.
    return ParseKeyCode(keyName, k) && GetKeyDown(k);
}
bool Input::GetMouseButton(int b) { return World::Current().input().GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return World::Current().input().GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return World::Current().input().GetMouseButtonUp(b); }
Vector2 Input::mousePosition() { return World::Current().input().mousePosition(); }
bool Input::anyKey() { return World::Current().input().anyKey(); }
bool Input::anyKeyDown() { return World::Current().input().anyKeyDown(); }
int Input::touchCount() { return World::Current().input().touchCount(); }
void Input::BindKey(const std::string& action, KeyCode key) {
    World::Current().input().BindKey(action, key);
}

}  // namespace sg
