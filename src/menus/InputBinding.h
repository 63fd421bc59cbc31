#pragma once
// One row of the input-rebinding screen: an action of the game (a button such as "Jump", or one
// direction of a movement axis such as "Horizontal+") and the key bound to it, stored under
// "binding_" + action. Listen waits for the next key press and binds that key.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"

namespace sg {

class Registry;
class Text;

class InputBinding : public Behaviour {
public:
    std::string action = "Jump";
    std::string title = "Jump";  // the row shows "Jump: Space"
    std::string defaultKey = "Space";
    Ref<Text> keyText;  // unset: the Text on this object

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Listen();          // the next key pressed (Escape cancels) becomes the binding
    void ResetToDefault();  // removes the stored binding
    bool listening() const { return listening_; }

    // The key bound to `action`: the stored one, else `defaultKey`. A stored name that is not
    // a key reads as the default; `problem` then says why.
    static KeyCode BoundKey(const std::string& action, const std::string& defaultKey,
                            std::string* problem = nullptr);
    static std::string StoreKey(const std::string& action);
    // Binds every action of the game that has a stored binding, for the rest of the run (the
    // session does it at launch; a row does it for its own action when the player rebinds).
    static void ApplyStoredBindings();
    // Forgets the listening row (between worlds).
    static void ResetListening() { listener_ = nullptr; }

    static void Describe(Registry& r);

private:
    void Show(const std::string& line);
    void ShowBinding();
    bool listening_ = false;
    long long listenFrame_ = -1;
    static InputBinding* listener_;
};

}  // namespace sg
