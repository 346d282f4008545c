/*
 * Builds and edits the trees of game objects that hang from a scene's roots. Each object is held
 * by one unique_ptr, either in its parent's child list or among a scene's roots, and moving it
 * means DetachFromOwner followed by a new owner taking the pointer. Only a root knows its scene,
 * so scene() climbs to find it. Changes to the trees bump a shared version counter that derived
 * lists compare against. Waking, stopping routines and delayed destruction are handed to the
 * current Runtime, which must therefore exist.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Runtime.h"

namespace engine {
namespace {
uint64_t hierarchyVersion = 1;
}  // namespace

uint64_t GameObject::HierarchyVersion() { return hierarchyVersion; }
// Two counters move here: the global one for any change, the scene's own only when objects join or
// leave it. SetActive and Attach pass no scene because the set of objects stays the same.
void     GameObject::NoteHierarchyChanged(Scene* objectsOf) {
        ++hierarchyVersion;
        if (objectsOf) ++objectsOf->objectsVersion;
}

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto t             = std::make_unique<Transform>();
    t->owner           = this;
    // The Transform is put in place by hand, not through Attach, so the runtime is not told of it;
    // the flags mark it as already past Awake and Start.
    t->awoken          = true;
    t->started         = true;
    transformComponent = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of adding.
    childObjects.clear();
    while (!components.empty()) components.pop_back();
}

GameObject* GameObject::Create(std::string objectName, Transform* parentTransform) {
    if (parentTransform) {
        auto        owned = std::unique_ptr<GameObject>(new GameObject(std::move(objectName)));
        GameObject* raw   = owned.get();
        parentTransform->gameObject()->AdoptChild(std::move(owned), -1);
        return raw;
    }
    return CreateIn(std::move(objectName), Runtime::Current().Scenes().ActiveScene());
}

GameObject* GameObject::CreateIn(std::string objectName, Scene* targetScene) {
    assert(targetScene);
    auto        owned = std::unique_ptr<GameObject>(new GameObject(std::move(objectName)));
    GameObject* raw   = owned.get();
    raw->rootScene    = targetScene;
    targetScene->roots.push_back(std::move(owned));
    NoteHierarchyChanged(targetScene);
    return raw;
}

// Null for a detached tree, whose top object has neither parent nor scene.
Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parentObject) o = o->parentObject;
    return o->rootScene;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parentObject)
        if (!o->activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    // Effective state is compared before and after the flag flips. Under an inactive parent both
    // are false, so the flag and the version change but no callback runs.
    bool wasActive = ActiveInHierarchy();
    activeSelf     = active;
    NoteHierarchyChanged();
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    Runtime& runtime = Runtime::Current();
    if (nowActive) {
        // While a template is being built its objects are incomplete; Resources wakes the tree
        // once it is finished.
        if (!runtime.IsConstructing()) runtime.ActivateTree(this);
        return;
    }
    // Switching off: OnDisable for the enabled ones, and every routine stops.
    std::vector<Component*>  comps;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components) comps.push_back(c.get());
        for (auto it = o->childObjects.rbegin(); it != o->childObjects.rend(); ++it)
            if ((*it)->activeSelf) stack.push_back(it->get());
    }
    for (Component* c : comps) {
        if (c->awoken && c->enabled) c->OnDisable();
        // Runs for disabled components too, as their routines would otherwise go on.
        runtime.Routines().StopAll(c->GetInstanceID());
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner     = this;
    components.push_back(std::move(component));
    NoteHierarchyChanged();
    Runtime::Current().OnComponentAttached(raw);
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
    auto component = ComponentRegistry::Create(typeName);
    if (!component) return nullptr;
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // Must be read before the links are cleared below, as scene() depends on them. The caller
    // receives sole ownership; dropping the result destroys the whole subtree.
    Scene* from = scene();
    auto&  list = parentObject ? parentObject->childObjects : from->roots;
    auto   it   = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    parentObject = nullptr;
    rootScene    = nullptr;
    NoteHierarchyChanged(from);
    return owned;
}

// An index of -1, or one at or past the end, appends. With three children, index 1 makes the new
// child second and index 3 makes it last.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->parentObject = this;
    child->rootScene    = nullptr;
    if (index < 0 || index >= static_cast<int>(childObjects.size()))
        childObjects.push_back(std::move(child));
    else
        childObjects.insert(childObjects.begin() + index, std::move(child));
    NoteHierarchyChanged(scene());
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const GameObject* o = parentObject; o; o = o->parentObject) path = o->name + "/" + path;
    return path;
}

namespace {

// Depth first, a parent before its children. An inactive object hides everything below it, even
// children whose own flag is on.
GameObject* FindIn(GameObject* object, std::string_view objectName) {
    if (!object->ActiveSelf()) return nullptr;
    if (object->name == objectName) return object;
    for (const auto& child : object->children())
        if (GameObject* found = FindIn(child.get(), objectName)) return found;
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    const auto& scenes = Runtime::Current().Scenes().OpenScenes();
    size_t      slash  = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        std::string_view rest     = nameOrPath.substr(slash + 1);
        for (const auto& scene : scenes)
            for (const auto& root : scene->GetRootGameObjects()) {
                if (root->name != rootName || !root->ActiveSelf()) continue;
                // An inactive match does not end the search: another root of the same name may
                // still hold an active one. For "Canvas/UIMain/startBtnObj" the root is "Canvas"
                // and the rest is looked up from its Transform.
                if (Transform* t = root->transform()->Find(rest); t && t->gameObject()->ActiveInHierarchy())
                    return t->gameObject();
            }
        return nullptr;
    }
    for (const auto& scene : scenes)
        for (const auto& root : scene->GetRootGameObjects())
            if (GameObject* found = FindIn(root.get(), nameOrPath)) return found;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view wanted) {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack;
    for (const auto& scene : Runtime::Current().Scenes().OpenScenes())
        for (const auto& root : scene->GetRootGameObjects()) stack.push_back(root.get());
    // Taking from the back of the stack gives reverse order: with roots A and B, matches under B
    // come before those under A.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf()) continue;
        if (o->tag == wanted) out.push_back(o);
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
    return out;
}

void Destroy(GameObject* object, float delay) {
    if (object) Runtime::Current().RequestDestroy(object, delay);
}

void Destroy(Component* component, float delay) {
    if (component) Runtime::Current().RequestDestroy(component, delay);
}

}  // namespace engine
