#pragma once
// A named object in a scene: a tag, an active flag, a Transform and components.
// A parent owns its children and its components. Create objects with Create()
// or from templates (Resources), destroy them with engine::Destroy(); the
// destruction is applied at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    // Creates an object under `parent`, or at the root of the runtime's active
    // scene when parent is null.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Creates a root object in the given scene.
    static GameObject* CreateIn(std::string name, Scene* scene);

    Transform*                                      transform() const { return transformComponent; }
    Scene*                                          scene() const;
    GameObject*                                     parent() const { return parentObject; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return childObjects; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T*   raw       = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component registered under a type name (templates use this).
    // Returns null when the name is unknown.
    Component* AddComponentByName(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : childObjects)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : childObjects) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Finds an active object by name anywhere in the open scenes, or by a path
    // from a root ("Canvas/UIMain/startBtnObj"). Null when there is none.
    static GameObject*              Find(std::string_view nameOrPath);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Full path from the root, "Canvas/UIMain/startBtnObj".
    std::string Path() const;

    // Goes up whenever the shape of the object trees changes: an object made,
    // re-parented, re-ordered, switched on or off, or gone; a component added,
    // woken, enabled, disabled or gone; a scene opened or closed. Lists derived
    // from the trees (the runtime's active components, the scripts' name index)
    // are kept while it stays the same. Renaming an object does not count: the
    // game names its objects as it makes them.
    // `objectsOf`, when given, is the scene whose set of objects changed (see
    // Scene::ObjectsVersion).
    static uint64_t HierarchyVersion();
    static void     NoteHierarchyChanged(Scene* objectsOf = nullptr);

    ~GameObject() override;

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    friend class Resources;
    GameObject(std::string name);
    void                        Attach(std::unique_ptr<Component> component);
    void                        PropagateActivation(bool nowActive);
    std::unique_ptr<GameObject> DetachFromOwner();
    void                        AdoptChild(std::unique_ptr<GameObject> child, int index);

    std::vector<std::unique_ptr<Component>>  components;  // [0] is the Transform
    std::vector<std::unique_ptr<GameObject>> childObjects;
    Transform*                               transformComponent = nullptr;
    GameObject*                              parentObject       = nullptr;
    Scene*                                   rootScene          = nullptr;  // set on roots only
    bool                                     activeSelf         = true;
};

// Schedules destruction: at the end of this frame, or after `delay` seconds of
// scaled time. Destroying an object destroys its children and components.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

}  // namespace engine
