#include "platform/core/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"

namespace engine {
namespace {

constexpr int kMaxTemplateDepth = 32;

Vector3 ReadVector(const nlohmann::json& value, const std::string& where, Vector3 fallback) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3)
        throw TemplateError(where + ": expected [x, y] or [x, y, z]");
    for (const auto& v : value)
        if (!v.is_number()) throw TemplateError(where + ": expected numbers");
    return {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : fallback.z};
}

template <class T>
T ReadScalar(const nlohmann::json& node, const char* key, const std::string& where, T fallback) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw TemplateError(where + "." + key + ": wrong type");
    }
}

}  // namespace

Resources::Resources(std::filesystem::path assetsRoot) : root(std::move(assetsRoot)) {}

const nlohmann::json* Resources::Load(std::string_view path) {
    std::string key(path);
    if (auto it = cache.find(key); it != cache.end()) return &it->second;
    if (failures.count(key)) return nullptr;
    std::filesystem::path file = root / "templates" / (key + ".json");
    std::ifstream         in(file, std::ios::binary);
    if (!in) {
        failures.emplace(key, "missing");
        Debug::LogWarning("template " + key + " not found (" + file.string() + ")");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return &cache.emplace(key, nlohmann::json::parse(text.str())).first->second;
    } catch (const nlohmann::json::exception& ex) {
        failures.emplace(key, ex.what());
        Debug::LogError("template " + file.string() + " cannot be parsed: " + ex.what());
        return nullptr;
    }
}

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
        for (Component* c : all) c->ResolveReferences(object);
        if (object->ActiveInHierarchy()) runtime.ActivateTree(object);
        return object;
    } catch (const TemplateError& ex) {
        Debug::LogError(ex.what());
        return nullptr;
    }
}

GameObject* Resources::Build(const nlohmann::json& description, const std::string& where, Transform* parent,
                             Scene* scene) {
    Runtime& runtime = Runtime::Current();
    runtime.BeginConstruction();
    GameObject* object = nullptr;
    try {
        object = BuildNode(description, where, "", parent, scene, 0);
    } catch (...) {
        runtime.EndConstruction();
        throw;
    }
    runtime.EndConstruction();
    std::vector<Component*> all;
    object->GetComponentsInChildren<Component>(all, true);
    for (Component* c : all) c->ResolveReferences(object);
    if (object->ActiveInHierarchy() && !runtime.IsConstructing()) runtime.ActivateTree(object);
    return object;
}

GameObject* Resources::BuildNode(const nlohmann::json& node, const std::string& file, const std::string& nodePath,
                                 Transform* parent, Scene* scene, int depth) {
    if (depth > kMaxTemplateDepth) throw TemplateError(file + ": templates nest too deep (a template includes itself?)");
    if (!node.is_object()) throw TemplateError(file + ": " + (nodePath.empty() ? "root" : nodePath) + ": expected an object");

    // A reference to another template, with a few overrides.
    if (auto ref = node.find("template"); ref != node.end()) {
        if (!ref->is_string()) throw TemplateError(file + ": " + nodePath + ".template: expected a text");
        std::string           path  = ref->get<std::string>();
        const nlohmann::json* other = Load(path);
        if (!other) throw TemplateError(file + ": " + nodePath + ": template " + path + " is missing or broken");
        nlohmann::json merged = *other;
        for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"})
            if (node.contains(key)) merged[key] = node[key];
        return BuildNode(merged, "templates/" + path + ".json", "", parent, scene, depth + 1);
    }

    std::string name  = ReadScalar<std::string>(node, "name", file, "GameObject");
    std::string here  = nodePath.empty() ? name : nodePath + "/" + name;
    std::string where = file + ": " + here;

    GameObject* object = nullptr;
    if (parent) object = GameObject::Create(name, parent);
    else if (scene) object = GameObject::CreateIn(name, scene);
    else object = GameObject::Create(name, nullptr);

    try {
        object->tag = ReadScalar<std::string>(node, "tag", where, "Untagged");
        if (auto p = node.find("position"); p != node.end())
            object->transform()->localPosition = ReadVector(*p, where + ".position", {});
        object->transform()->localEulerZ = ReadScalar<float>(node, "rotation", where, 0.0f);
        if (auto s = node.find("scale"); s != node.end())
            object->transform()->localScale = ReadVector(*s, where + ".scale", {1, 1, 1});
        if (!ReadScalar<bool>(node, "active", where, true)) object->SetActive(false);

        if (auto comps = node.find("components"); comps != node.end()) {
            if (!comps->is_array()) throw TemplateError(where + ".components: expected a list");
            for (size_t i = 0; i < comps->size(); ++i) {
                const auto& c         = (*comps)[i];
                std::string type      = ReadScalar<std::string>(c, "type", where, "");
                std::string compWhere = where + ".components[" + std::to_string(i) + "] (" + type + ")";
                if (type.empty()) throw TemplateError(compWhere + ": missing \"type\"");
                if (type == "Transform") continue;
                Component* component = object->AddComponentByName(type);
                if (!component) throw TemplateError(compWhere + ": unknown component type");
                component->Configure(c, compWhere);
            }
        }
        if (auto kids = node.find("children"); kids != node.end()) {
            if (!kids->is_array()) throw TemplateError(where + ".children: expected a list");
            for (const auto& child : *kids) BuildNode(child, file, here, object->transform(), nullptr, depth);
        }
    } catch (...) {
        // Nothing in the tree was woken yet: it goes without callbacks.
        object->DetachFromOwner().reset();
        throw;
    }
    return object;
}

GameObject* Resources::Create(std::string_view path, Transform* parent) {
    return Runtime::Current().Templates().Instantiate(path, parent);
}

}  // namespace engine
