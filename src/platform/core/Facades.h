#pragma once
// The static entry points behaviours use to reach the current world: finding objects by
// behaviour type, spawning, destroying, keeping across loads, the application and the screen.
// They read World::Current(); behaviours never need the world itself.
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace sg {

class Component;
class GameObject;
class Object;
class Template;
class Transform;

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

namespace detail {
using ComponentMatch = bool (*)(Component*);
// The first / every component for which `match` holds, over the live objects in creation order
// (active ones only unless `includeInactive`).
Component* FindFirstComponent(ComponentMatch match, bool includeInactive);
void FindAllComponents(ComponentMatch match, bool includeInactive, std::vector<Component*>& out);
}  // namespace detail

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return static_cast<T*>(detail::FindFirstComponent(
        [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive));
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<Component*> found;
    detail::FindAllComponents([](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
                              includeInactive, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
    return out;
}

// Destruction of a game object (with its children) or a component: at the end of the frame, or
// after `delay` seconds of scaled time.
void Destroy(Object* object, float delay = 0);
void Destroy(GameObject& object, float delay = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject& object);
GameObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

// Adds a line of `kind` ("clock", "door", ...) to the current world's transcript: what a player
// would see. Subsystems document their kinds.
void AddTranscriptLine(std::string kind, std::string text);

struct Application {
    static void Quit();
    static NetworkReachability internetReachability();
};
struct Screen {
    static int width();
    static int height();
};

}  // namespace sg
