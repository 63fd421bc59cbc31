#pragma once
// Scene objects: a name, a tag, a layer, activation, a transform and components.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Tag.h"
#include "platform/core/Transform.h"

namespace sg {

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    // From the size-class pools, like components: a scene's objects sit together in creation
    // order (see Pool.h).
    static void* operator new(std::size_t size) { return Pool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Pool::Free(p, size); }

    std::string name;
    Tag tag{*this};  // "Untagged" until set
    int layer = 0;

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }

    // "Root/Child/Leaf", names from the root joined by "/".
    std::string Path() const;
    // The id the object had in its scene file (empty when created in code).
    const std::string& fileId() const { return fileId_; }
    void SetFileId(std::string id) { fileId_ = std::move(id); }
    bool keptAcrossLoads() const { return dontDestroy_; }
    // Orders objects by creation (earlier objects are smaller); stable while the object lives.
    size_t creationIndex() const { return worldIndex_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component, const TypeInfo* type,
                            uint32_t hooks);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponentByTypeName(const std::string& typeName) const;
    using ComponentList =
        std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }

    // Runs the no-argument operation `message` on every behaviour of this object that has one,
    // in component order. Inactive objects receive nothing; a missing receiver is no error.
    void SendMessage(const std::string& message) const;
    // The same by id: resolve the name once (MessageId::Of) where it is known beforehand.
    void SendMessage(MessageId message) const;
    // The same, to this object and then all its descendants.
    void BroadcastMessage(const std::string& message) const;
    void BroadcastMessage(MessageId message) const;

    // Finding, among active objects of the loaded scenes and those kept across loads.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class World;
    friend class Transform;
    friend class Tag;
    void ActivateHierarchy();
    void DeactivateHierarchy();
    void RefreshActive(bool parentActive);
    // True while the cache describes `message` for the components and tables as they are now.
    bool MessageCacheHolds(MessageId message) const {
        return messageCache_.id == message.value() &&
               messageCache_.components == componentsVersion_ &&
               messageCache_.tables == detail::opTablesVersion;
    }
    // Zero when `cached` (the cache's id or directId) is `message` and the components and the
    // tables are as the cache found them: three checks, one branch.
    uint64_t CacheDiffers(uint32_t cached, MessageId message) const {
        return (cached ^ message.value()) | (messageCache_.components ^ componentsVersion_) |
               (messageCache_.tables ^ detail::opTablesVersion);
    }
    void FillMessageCache(MessageId message) const;
    // What the inline path of SendMessage leaves: a miss, several receivers, another kind of
    // operation.
    void SendUncached(MessageId message) const;
    // The rest of a walk whose receiver at `first` has run; `count` components when it began.
    void SendAfter(MessageId message, uint32_t first, uint32_t count) const;
    void SendFrom(MessageId message, size_t from, size_t count) const;
    // Called inside the handler of what the receiver threw: logs it as the engine's guard does.
    void ReportFailedMessage(Component& receiver, MessageId message) const;

    World* world_;
    Transform* transform_ = nullptr;
    ComponentList components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroy_ = false;
    bool destroyPending_ = false;
    bool building_ = false;  // created by a scene builder and not yet woken
    std::string fileId_;
    size_t worldIndex_ = 0;
    bool tagIndexed_ = false;  // in the world's index of tags (alive and not "Untagged")
    // Rises whenever a component is added or removed (a message's receivers are found by index).
    uint32_t componentsVersion_ = 0;
    // Which components receive the message sent last, while the components and the operation
    // tables stay as they were: a repeated message walks no component that does not receive it.
    struct MessageCache {
        uint32_t id = 0;  // 0: nothing cached
        uint32_t components = 0;
        uint64_t tables = 0;
        uint32_t first = 0;  // indices of the first and last receiving component
        uint32_t last = 0;
        uint32_t count = 0;  // components_.size()
        // `id` when `receiver` is the only one and its operation a member function returning
        // nothing, kept in `direct`: SendMessage calls it inline. Otherwise kNoDirect, which no
        // id reaches (not even the unset one).
        static constexpr uint32_t kNoDirect = UINT32_MAX;
        uint32_t directId = kNoDirect;
        Component* receiver = nullptr;  // the first receiving component; nullptr: none receives
        void (Component::*direct)() = nullptr;
        Component** callback = nullptr;  // the world's current callback, kept as its guard does
    };
    mutable MessageCache messageCache_;
};

// The common send inline: the message sent last, to its one receiver, with nothing changed since.
inline void GameObject::SendMessage(MessageId message) const {
    if (!activeInHierarchy_) [[unlikely]]
        return;
    const MessageCache& m = messageCache_;
    if (CacheDiffers(m.directId, message)) [[unlikely]]
        return SendUncached(message);
    Component* const receiver = m.receiver;
    const uint32_t first = m.first;
    const uint32_t count = m.count;
    Component** const callback = m.callback;
    Component* const outer = *callback;
    *callback = receiver;
    try {
        (receiver->*m.direct)();
    } catch (...) {
        ReportFailedMessage(*receiver, message);
    }
    *callback = outer;
    // Still holding this message, the cache tells whether any component after `first` receives
    // it now (the receiver may have changed the components and sent it again).
    if (!CacheDiffers(m.id, message) && m.last <= first) [[likely]]
        return;
    SendAfter(message, first, count);
}

// ---- component lookup (templates) ----

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AddComponent(std::move(c), Registry::Instance().OfOrAnonymous<T>(), HookMaskOf<T>());
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace sg
