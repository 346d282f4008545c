#pragma once
// Builds an interface page or list entry from a layout file: a JSON node tree
// as in templates (see core/Resources.h), with ui components by type name.
// Layouts that the game instantiates repeatedly live under assets/templates/
// and go through Resources; this loads one from any path below the assets
// folder (the demo layout, tools, tests).
//
//   std::string error;
//   GameObject* page = UiLayout::Load("layouts/demo/DemoPage.json", nullptr, error);
//   if (!page) Debug::LogError(error);   // "layouts/demo/DemoPage.json: Canvas/Panel...: ..."
#include <filesystem>
#include <string>

namespace engine {

class GameObject;
class Transform;

class UiLayout {
public:
    // Null with `error` naming the file (and the node and field) when the
    // file is missing, is not JSON, or describes a bad tree.
    static GameObject* Load(const std::filesystem::path& relativePath, Transform* parent, std::string& error);
};

}  // namespace engine
