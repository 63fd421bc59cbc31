#pragma once
// Input: named axes and buttons, key codes, the pointer, and taps. Fed by the play script, a
// test or a window through InputState; behaviours read it through the static Input facade.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

namespace sg {

enum class KeyCode {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};
const char* KeyCodeName(KeyCode key);
bool ParseKeyCode(std::string_view name, KeyCode& out);

struct ButtonState {
    bool held = false;
    long long downFrame = -1;
    long long upFrame = -1;
};

class InputState {
public:
    // Called by the world at the start of each frame, before anything reads input.
    void BeginFrame(long long frame, float unscaledDelta);

    // Feeding (script, tests, window). Changes take effect for the frame that begins next.
    void PressButton(const std::string& name);  // held until released
    void ReleaseButton(const std::string& name);
    void TapButton(const std::string& name);  // down for one frame, up the next
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void TapKey(KeyCode key);
    void SetAxis(const std::string& name, float value);  // raw target value
    void SetPointer(const Vector2& position);
    void PressPointer(int button);
    void ReleasePointer(int button);
    void TapPointer(int button);
    void Clear();

    // Player bindings: `action` is a button ("Jump": the key also works that button) or one
    // direction of an axis ("Horizontal+", "Horizontal-": the key drives the axis while the
    // script's own value is 0). KeyCode::None removes the binding.
    void BindKey(const std::string& action, KeyCode key);
    void ClearBindings();

    // Reading.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return pointer_; }
    bool anyKey() const;
    bool anyKeyDown() const;
    int touchCount() const;
    long long frame() const { return frame_; }

private:
    struct Axis {
        float raw = 0;
        float smoothed = 0;
        float keys = 0;  // from bound keys, this frame
        float target() const { return raw != 0 ? raw : keys; }
    };
    struct AxisKeys {
        KeyCode negative = KeyCode::None;
        KeyCode positive = KeyCode::None;
    };
    const ButtonState* BoundKey(const std::string& button) const;
    enum class Pending { Press, Release, Tap };
    struct Event {
        int kind;  // 0 button, 1 key, 2 pointer
        std::string name;
        int code;
        Pending what;
    };
    ButtonState* Button(int kind, const std::string& name, int code);
    const ButtonState* FindButton(int kind, const std::string& name, int code) const;

    std::unordered_map<std::string, ButtonState> buttons_;
    ButtonState keys_[static_cast<int>(KeyCode::Count)];
    ButtonState mouse_[3];
    std::unordered_map<std::string, Axis> axes_;
    std::unordered_map<std::string, KeyCode> buttonKeys_;
    std::unordered_map<std::string, AxisKeys> axisKeys_;
    std::vector<Event> pending_;
    std::vector<Event> releaseNext_;
    Vector2 pointer_;
    long long frame_ = 0;
};

// Behaviours read input through these.
struct Input {
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKeyDown(const std::string& keyName);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool anyKey();
    static bool anyKeyDown();
    static int touchCount();
    // See InputState::BindKey.
    static void BindKey(const std::string& action, KeyCode key);
};

}  // namespace sg
