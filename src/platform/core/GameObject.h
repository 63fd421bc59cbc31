#pragma once
// Scene objects: a name, a tag, a layer, activation, a transform and components.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace sg {


class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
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

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component, const TypeInfo* type, uint32_t hooks);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponentByTypeName(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Runs the no-argument operation `message` on every behaviour of this object that has one,
    // in component order. Inactive objects receive nothing; a missing receiver is no error.
    void SendMessage(const std::string& message) const;
    // The same, to this object and then all its descendants.
    void BroadcastMessage(const std::string& message) const;

    // Finding, among active objects of the loaded scenes and those kept across loads.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class World;
    friend class Transform;
    void ActivateHierarchy();
    void DeactivateHierarchy();
    void RefreshActive(bool parentActive);

    World* world_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroy_ = false;
    bool destroyPending_ = false;
    bool building_ = false;  // created by a scene builder and not yet woken
    std::string fileId_;
    size_t worldIndex_ = 0;
};

}  // namespace sg
