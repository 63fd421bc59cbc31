#pragma once
// A scene event: calls that the scene wires (an operation of a component, with no argument or
// one constant argument), plus listeners added in code. Invoking runs them in order.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/MessageId.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace sg {

struct SceneEventCall {
    Ref<Object> target;  // a component, or a game object (only "SetActive" or a message)
    std::string call;
    Value arg;
    MessageId id;  // `call` resolved when the scene is read (unset for calls added in code)
};

class SceneEvent {
public:
    std::vector<SceneEventCall> calls;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const;
    bool empty() const { return calls.empty() && listeners_.empty(); }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace sg
