/*
 * Turns JSON templates into trees of game objects. Load parses a file once and keeps the result,
 * BuildNode creates the objects recursively, and the public calls wrap that in BeginConstruction
 * and EndConstruction so that nothing wakes half built. The order afterwards matters: references
 * are resolved across the complete tree, and only then is it activated. A bad template throws
 * TemplateError; Instantiate logs it and returns null, while Build passes it on to its caller.
 */
#include "platform/core/Resources.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/io/JsonCursor.h"
#include "platform/io/TextFile.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"

namespace engine {
namespace {

// Counts templates included by templates, not levels of children. Depths 0 to 32 are accepted; the
// next inclusion throws, which ends a template that includes itself.
constexpr int kMaxTemplateDepth = 32;

// The node's own fields are not a component's: a node may carry fields for
// other tools, so they are read one by one and nothing else is refused.
template <class T>
void ReadNodeField(const nlohmann::json& node, const char* key, const std::string& where, T& member) {
    // A missing key leaves the member as it was, so callers set the default beforehand.
    auto it = node.find(key);
    if (it == node.end()) return;
    // The path is made only for the error: most nodes of a layout have these fields.
    if (!FieldType<T>::Read(*it, member)) FieldValue(*it, where + "." + key).Read(member);
}

// [x, y] keeps the z the member has (0 for a position, 1 for a scale).
void ReadNodeVector(const nlohmann::json& node, const char* key, const std::string& where, Vector3& member) {
    // Saved first because the read may overwrite it. A scale of [2, 2] on a new object ends with z
    // still 1.
    const float z = member.z;
    ReadNodeField(node, key, where, member);
    if (auto it = node.find(key); it != node.end() && it->size() == 2) member.z = z;
}

// The index-th entry of a node's "components".
void AddComponent(GameObject& object, const nlohmann::json& fields, const std::string& where, size_t index) {
    std::string type;
    // An entry that is not an object leaves the type empty and so ends in the same error as a
    // missing "type".
    if (fields.is_object()) ReadNodeField(fields, "type", where, type);
    std::string compWhere = where + ".components[" + std::to_string(index) + "] (" + type + ")";
    if (type.empty()) throw TemplateError(compWhere + ": missing \"type\"");
    // Each object already has its Transform from the constructor, and its values come from the
    // node's position, rotation and scale.
    if (type == "Transform") return;
    Component* component = object.AddComponentByName(type);
    if (!component) throw TemplateError(compWhere + ": unknown component type");
    component->Configure(fields, compWhere);
}

}  // namespace

Resources::Resources(std::filesystem::path assetsRoot) : root(std::move(assetsRoot)) {}

// Success and failure are both remembered. A template that failed once gives null from then on
// without touching the disk or logging again.
const nlohmann::json* Resources::Load(std::string_view path) {
    std::string key(path);
    if (auto it = cache.find(key); it != cache.end()) return &it->second;
    if (failures.count(key)) return nullptr;
    std::filesystem::path file = root / "templates" / (key + ".json");
    const TextFile        text = TextFile::Read(file, {}, MaxJsonBytes);
    std::error_code       ec;
    // A file that is absent is only a warning; one that exists but cannot be read is an error.
    if (!text.Ok() && !std::filesystem::exists(file, ec)) {
        failures.emplace(key, "missing");
        Debug::LogWarning("template " + key + " not found (" + file.string() + ")");
        return nullptr;
    }
    if (!text.Ok()) {
        failures.emplace(key, text.error);
        Debug::LogError("template " + key + ": " + text.error);
        return nullptr;
    }
    try {
        return &cache.emplace(key, ParseJson(text.text, "templates/" + key + ".json")).first->second;
    } catch (const JsonError& ex) {
        failures.emplace(key, ex.what());
        Debug::LogError("template " + file.string() + " cannot be parsed: " + ex.what());
        return nullptr;
    }
}

// Parses the file as a side effect, so broken JSON counts as not existing. It does not check that
// the nodes can be built.
bool Resources::Exists(std::string_view path) { return Load(path) != nullptr; }

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
    const nlohmann::json* description = Load(path);
    if (!description) return nullptr;
    try {
        return Build(*description, "templates/" + std::string(path) + ".json", parent, nullptr);
    } catch (const TemplateError& ex) {
        Debug::LogError(ex.what());
        return nullptr;
    }
}

GameObject* Resources::Instantiate(std::string_view path, Vector3 position, Transform* parent) {
    const nlohmann::json* description = Load(path);
    if (!description) return nullptr;
    // A copy, because the cached description serves later calls. The template's own position is
    // dropped since the caller's replaces it.
    nlohmann::json placed = *description;
    placed.erase("position");
    try {
        // Placed before activation, so Awake and OnEnable see the final position.
        Runtime& runtime = Runtime::Current();
        runtime.BeginConstruction();
        GameObject* object = nullptr;
        try {
            object = BuildNode(placed, "templates/" + std::string(path) + ".json", "", parent, nullptr, 0);
        } catch (...) {
            runtime.EndConstruction();
            throw;
        }
        object->transform()->SetPosition(position);
        runtime.EndConstruction();
        std::vector<Component*> all;
        object->GetComponentsInChildren<Component>(all, true);
        // Waits for the whole tree, so a component may refer to a node that is built after it.
        // Inactive objects are included: they need their references too.
        for (Component* c : all) c->ResolveReferences(object);
        if (object->ActiveInHierarchy()) runtime.ActivateTree(object);
        return object;
    } catch (const TemplateError& ex) {
        Debug::LogError(ex.what());
        return nullptr;
    }
}

// When both are given, the parent wins over the scene. With neither, the object goes to the active
// scene's roots.
GameObject* Resources::Build(const nlohmann::json& description, const std::string& where, Transform* parent,
                             Scene* scene) {
    Runtime& runtime = Runtime::Current();
    runtime.BeginConstruction();
    GameObject* object = nullptr;
    try {
        object = BuildNode(description, where, "", parent, scene, 0);
    } catch (...) {
        // Each Begin needs its End on the failing path as well, or the runtime would go on
        // treating objects as under construction.
        runtime.EndConstruction();
        throw;
    }
    runtime.EndConstruction();
    std::vector<Component*> all;
    object->GetComponentsInChildren<Component>(all, true);
    for (Component* c : all) c->ResolveReferences(object);
    // When this runs inside another construction, the tree is left asleep here.
    if (object->ActiveInHierarchy() && !runtime.IsConstructing()) runtime.ActivateTree(object);
    return object;
}

GameObject* Resources::BuildNode(const nlohmann::json& node, const std::string& file, const std::string& nodePath,
                                 Transform* parent, Scene* scene, int depth) {
    if (depth > kMaxTemplateDepth)
        throw TemplateError(file + ": templates nest too deep (a template includes itself?)");
    if (!node.is_object())
        throw TemplateError(file + ": " + (nodePath.empty() ? "root" : nodePath) + ": expected an object");

    // A reference to another template, with a few overrides.
    if (auto ref = node.find("template"); ref != node.end()) {
        const auto            path  = FieldValue(*ref, file + ": " + nodePath + ".template").As<std::string>();
        const nlohmann::json* other = Load(path);
        if (!other) throw TemplateError(file + ": " + nodePath + ": template " + path + " is missing or broken");
        // Only the six keys below override; "components" or "children" written beside "template"
        // are ignored. If the included template is itself a reference, its "template" key survives
        // the merge, so the overrides travel along the chain to the final one.
        nlohmann::json merged = *other;
        for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"})
            if (node.contains(key)) merged[key] = node[key];
        // The node path starts afresh, so errors and the listener name the included file and not
        // the one that refers to it.
        return BuildNode(merged, "templates/" + path + ".json", "", parent, scene, depth + 1);
    }

    std::string name = "GameObject";
    ReadNodeField(node, "name", file, name);
    std::string here  = nodePath.empty() ? name : nodePath + "/" + name;
    std::string where = file + ": " + here;

    GameObject* object = nullptr;
    if (parent)
        object = GameObject::Create(name, parent);
    else if (scene)
        object = GameObject::CreateIn(name, scene);
    else
        object = GameObject::Create(name, nullptr);

    try {
        Transform* transform = object->transform();
        bool       active    = true;
        ReadNodeField(node, "tag", where, object->tag);
        ReadNodeVector(node, "position", where, transform->localPosition);
        ReadNodeField(node, "rotation", where, transform->localEulerZ);
        ReadNodeVector(node, "scale", where, transform->localScale);
        ReadNodeField(node, "active", where, active);
        // Set before the components are added, so they join an object that is already inactive.
        if (!active) object->SetActive(false);

        if (auto comps = node.find("components"); comps != node.end()) {
            if (!comps->is_array()) FieldValue(*comps, where + ".components").Fail("a list");
            for (size_t i = 0; i < comps->size(); ++i) AddComponent(*object, (*comps)[i], where, i);
        }
        // Called after the node's own components are configured and before its children exist, so
        // parents are reported first.
        if (nodeListener) nodeListener(*object, file, here);
        if (auto kids = node.find("children"); kids != node.end()) {
            if (!kids->is_array()) FieldValue(*kids, where + ".children").Fail("a list");
            for (const auto& child : *kids) BuildNode(child, file, here, object->transform(), nullptr, depth);
        }
    } catch (...) {
        // Nothing in the tree was woken yet: it goes without callbacks.
        object->DetachFromOwner().reset();
        // Each enclosing BuildNode catches this in turn and removes its own object, so a failure
        // deep in the tree takes away the root as well.
        throw;
    }
    return object;
}

// Joins the template's path and the node's path below the root: "templates/ui/Main.json" with
// "Canvas/Panel/Ok" gives "ui/Main:Panel/Ok", and the root itself gives "ui/Main:". Leaving out
// the root's name keeps the id the same when a reference overrides that name. Files outside the
// folder or without the suffix give an empty id.
std::string Resources::LayoutId(const std::string& file, const std::string& nodePath) {
    constexpr std::string_view kFolder = "templates/", kSuffix = ".json";
    if (!file.starts_with(kFolder) || !file.ends_with(kSuffix)) return {};
    const size_t below = nodePath.find('/');
    return file.substr(kFolder.size(), file.size() - kFolder.size() - kSuffix.size()) + ":" +
           (below == std::string::npos ? std::string() : nodePath.substr(below + 1));
}

GameObject* Resources::Create(std::string_view path, Transform* parent) {
    return Runtime::Current().Templates().Instantiate(path, parent);
}

}  // namespace engine
