/*
 * Runs a scene event's stored calls in order, then its listeners. A component target receives the
 * operation directly, while a GameObject target offers it to its components in turn until one
 * accepts.
 */
#include "platform/core/SceneEvent.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {

void SceneEvent::Invoke() const {
    // Copies: a call may change the event (or destroy its owner).
    auto calls = this->calls;
    auto listeners = listeners_;
    for (const SceneEventCall& c : calls) {
        Object* target = c.target.Get();
        // A missing target skips only its own call; later calls and the listeners still run.
        if (!target) {
            Debug::LogWarning("A scene event call to '" + c.call +
                              "' has no target (destroyed or unset)");
            continue;
        }
        World& world = World::Current();
        // The id read with the scene, unless code changed the name since.
        const MessageId id = c.id.valid() && c.id.name() == c.call ? c.id : MessageId::Find(c.call);
        if (auto* component = dynamic_cast<Component*>(target)) {
            if (id.valid())
                world.CallOperation(*component, id, c.arg, true);
            else
                world.CallOperation(*component, c.call, c.arg, true);
        } else if (auto* go = dynamic_cast<GameObject*>(target)) {
            if (c.call == "SetActive") {
                // An Int argument of 2 activates and 0 deactivates; other kinds use the bool
                // field.
                go->SetActive(c.arg.kind == Value::Kind::Int ? c.arg.i != 0 : c.arg.b);
                continue;
            }
            bool called = false;
            // An invalid id tries no component and falls through to the error below.
            for (size_t i = 0; i < go->components().size() && !called; ++i)
                called = id.valid() && world.CallOperation(*go->components()[i], id, c.arg, false);
            if (!called)
                Debug::LogError("No component of '" + go->Path() + "' has an operation '" + c.call +
                                "'");
        }
    }
    // A listener added during this Invoke is not in the copy, so it first runs next time.
    for (const auto& l : listeners) l();
}

}  // namespace sg
