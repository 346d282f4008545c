#pragma once
// Object templates: JSON files under assets/templates/ that describe an object
// tree with its components and their values. Loading a template that does not
// exist returns null and logs, so callers can write "when that resource exists".
//
// An object:
//   { "name": "Zombie", "tag": "Untagged", "active": true,
//     "position": [x, y, z], "rotation": degrees, "scale": [x, y, z],
//     "components": [ { "type": "SpriteRenderer", ...fields... }, ... ],
//     "children": [ <object> | { "template": "Other/Path", ...overrides }, ... ] }
// Component fields are read by the component's Configure(). Errors name the
// file and the node path ("templates/Zombie/2001.json: Zombie/Head: ...").
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/core/TemplateError.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Resources {
public:
    explicit Resources(std::filesystem::path assetsRoot);

    // Creates an object from "templates/<path>.json" under `parent` (or at the
    // root of the active scene). Null, with a log line, when the template is
    // missing or broken.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view path, Vector3 position, Transform* parent = nullptr);
    bool        Exists(std::string_view path);

    // Builds an object tree from a description. Throws TemplateError.
    GameObject* Build(const nlohmann::json& description, const std::string& where, Transform* parent, Scene* scene);

    // The parsed template, cached; null when missing or unreadable (logged once).
    const nlohmann::json* Load(std::string_view path);

    const std::filesystem::path& AssetsRoot() const { return root; }

    // Told of every node a template file describes, once its components are
    // configured and before anything wakes, with where it is described: the
    // file ("templates/UI/UIMain.json") and the path of names from the file's
    // root ("UIMain/startBtnObj/startBtnText"). LayoutId makes the node's layout
    // id of them, which stays the same wherever the template is placed, so a
    // game can key what it puts into a layout (the player's language) by it.
    // Called for every node: a listener keeps to nodes it has business with.
    using NodeListener = std::function<void(GameObject& node, const std::string& file, const std::string& nodePath)>;
    // "UI/UIMain:startBtnObj/startBtnText": the template's path, ':', the path
    // below the root; the root itself is "UI/UIMain:". Empty for a file that is
    // not a template (a scene).
    static std::string LayoutId(const std::string& file, const std::string& nodePath);
    void               SetNodeListener(NodeListener listener) { nodeListener = std::move(listener); }

    // Static facade over the current runtime's templates.
    static GameObject* Create(std::string_view path, Transform* parent = nullptr);

private:
    GameObject* BuildNode(const nlohmann::json& node, const std::string& file, const std::string& nodePath,
                          Transform* parent, Scene* scene, int depth);

    std::filesystem::path                           root;
    std::unordered_map<std::string, nlohmann::json> cache;
    std::unordered_map<std::string, std::string>    failures;
    NodeListener                                    nodeListener;
};

}  // namespace engine
