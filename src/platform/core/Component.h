#pragma once
// Components and behaviours. A behaviour overrides the lifecycle hooks it needs; the world
// calls only the hooks a type overrides (see HookMask), so an empty hook costs nothing.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Pool.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace sg {

class GameObject;
class Transform;
class World;
struct TypeInfo;
class Collider;
class Collision;
class ControllerColliderHit;
class RenderTexture;

class Component : public Object {
public:
    ~Component() override = default;

    // Components come from size-class pools (see Pool.h); sized delete returns them.
    static void* operator new(std::size_t size) { return Pool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Pool::Free(p, size); }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const TypeInfo* typeInfo() const { return type_; }
    // The registered type name ("EventActivator"), or the C++ name when unregistered.
    std::string TypeName() const;
    // "Type on 'Root/Child'": how a log line names this component.
    std::string LogPrefix() const;

protected:
    GameObject* gameObject_ = nullptr;

private:
    friend class GameObject;
    friend class World;
    const TypeInfo* type_ = nullptr;
};

enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
};
constexpr int kHookListCount = 4;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Lifecycle, called by the world (see design notes in World.h for the order).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts and input notifications.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnControllerColliderHit(ControllerColliderHit&) {}
    virtual void OnMouseDown() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnRenderImage(RenderTexture&, RenderTexture&) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Timed sequences: run at once up to the first wait; end when the object deactivates.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Scheduled calls of a registered operation by name, in scaled time.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float interval);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;

    // Named messages (see GameObject::SendMessage).
    void SendMessage(const std::string& message) const;

    uint32_t hookMask() const { return hooks_; }

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startPending_ = false;
    uint32_t hooks_ = 0;
    int hookIndex_[kHookListCount] = {-1, -1, -1, -1};
    int routineCount_ = 0;
    RoutineTask* routines_ = nullptr;  // head of the list of its running sequences
    uint32_t scheduledCalls_ = 0;      // its scheduled calls not yet run out or cancelled
};

// Which hooks a behaviour type overrides; computed where the type is known statically.
template <class T>
constexpr uint32_t HookMaskOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        uint32_t m = 0;
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= kHookUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) m |= kHookLateUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            m |= kHookFixedUpdate;
        if (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) m |= kHookOnGUI;
        return m;
    }
}

}  // namespace sg
