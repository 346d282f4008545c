/*
 * Queues scene loads and unloads, then carries them out stage by stage in Advance. The two request
 * methods check the name and put an operation in the queue; the caller shares that object and
 * polls it for progress and errors. Loads and the start-up scene go through the same
 * ReadDescription and BuildObjects, but BuildPersistent runs them at once, without an operation.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/io/JsonCursor.h"
#include "platform/io/TextFile.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"

namespace engine {

// The persistent scene has to be pushed first: PersistentScene() returns scenes.front(), and
// UnloadSceneAsync refuses that scene, so the front stays valid.
SceneManager::SceneManager(Runtime& owner) : runtime(owner) {
    scenes.push_back(std::make_unique<Scene>("Persistent"));
    active = scenes.front().get();
    GameObject::NoteHierarchyChanged();
}

SceneManager::~SceneManager() = default;

Scene* SceneManager::GetSceneByName(std::string_view sceneName) const {
    for (const auto& s : scenes)
        if (s->name() == sceneName) return s.get();
    return nullptr;
}

// Counts pending loads and unloads alike. Finished operations stay in the list until Advance ends,
// hence the test of done.
bool SceneManager::IsBusy(std::string_view sceneName) const {
    for (const auto& op : operations)
        if (op->sceneName == sceneName && !op->done) return true;
    return false;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& sceneName) {
    // A loading scene joins the scenes list in its second stage, so the name lookup alone would
    // let a second request through before then.
    if (GetSceneByName(sceneName) || IsBusy(sceneName)) {
        Debug::LogError("scene " + sceneName + " is already open or loading; not loaded again");
        return nullptr;
    }
    auto op       = std::make_shared<SceneOperation>();
    op->sceneName = sceneName;
    operations.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& sceneName) {
    Scene* scene = GetSceneByName(sceneName);
    if (!scene || scene == PersistentScene() || IsBusy(sceneName)) {
        Debug::LogError("scene " + sceneName + " is not open or cannot be unloaded");
        return nullptr;
    }
    auto op       = std::make_shared<SceneOperation>();
    op->sceneName = sceneName;
    op->unload    = true;
    operations.push_back(op);
    return op;
}

void SceneManager::Advance() {
    // Iterating over a copy keeps the loop valid when a build or a destruction queues another
    // operation; that one gets its first stage in the next call.
    auto ops = operations;  // an operation's work may start others
    for (auto& op : ops) {
        if (op->done) continue;
        if (op->unload) {
            if (op->stage == 0) {
                if (Scene* scene = GetSceneByName(op->sceneName)) {
                    // Cleared first, so code that asks isLoaded() during the destruction gets
                    // false. The loop ends because DestroyImmediate takes the object out of roots.
                    scene->loaded = false;
                    while (!scene->roots.empty()) runtime.DestroyImmediate(scene->roots.back().get());
                    // Must come before the erase, which frees the scene and would leave active
                    // dangling.
                    if (active == scene) active = PersistentScene();
                    scenes.erase(
                        std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; }));
                    GameObject::NoteHierarchyChanged();
                }
                op->stage    = 1;
                op->progress = 0.9f;
            } else {
                op->done     = true;
                op->progress = 1;
            }
            continue;
        }
        if (op->stage == 0) {
            // A failed read finishes the operation in its first stage, and no scene is opened.
            op->error = ReadDescription(op->sceneName, op->description);
            if (op->Failed()) {
                Debug::LogError(op->error);
                op->done     = true;
                op->progress = 1;
                continue;
            }
            op->stage    = 1;
            op->progress = 0.5f;
        } else {
            BuildScene(*op);
            op->done     = true;
            op->progress = 1;
        }
    }
    // Operations queued during the loop are not done and stay. Callers can still read a removed
    // one through their shared pointer.
    std::erase_if(operations, [](const auto& op) { return op->done; });
}

std::string SceneManager::ReadDescription(const std::string& sceneName, nlohmann::json& out) const {
    std::filesystem::path file = runtime.Settings().assetsRoot / "scenes" / (sceneName + ".json");
    const TextFile        text = TextFile::Read(file, {}, MaxJsonBytes);
    if (!text.Ok()) return "scene file " + file.string() + " cannot be read (" + text.error + ")";
    try {
        out = ParseJson(text.text, "scenes/" + sceneName + ".json");
    } catch (const JsonError& ex) {
        return "scene file " + file.string() + ": " + ex.what();
    }
    return "";
}

// Builds the objects independently: a TemplateError is logged and the loop goes on. If objects 1
// and 3 of four are broken, 0 and 2 are still built, both errors are logged, and the one for
// objects[1] is returned.
std::string SceneManager::BuildObjects(const nlohmann::json& description, const std::string& where, Scene* scene) {
    if (!description.is_object() || !description.contains("objects") || !description["objects"].is_array())
        return where + ": expected an object with an \"objects\" list";
    std::string firstError;
    const auto& objects = description["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        try {
            runtime.Templates().Build(objects[i], where + ": objects[" + std::to_string(i) + "]", nullptr, scene);
        } catch (const TemplateError& ex) {
            Debug::LogError(ex.what());
            if (firstError.empty()) firstError = ex.what();
        }
    }
    return firstError;
}

// The scene is opened before its objects are built and stays open when some fail, so an operation
// can report Failed() while GetSceneByName finds its scene.
void SceneManager::BuildScene(SceneOperation& op) {
    nlohmann::json description = std::move(op.description);
    scenes.push_back(std::make_unique<Scene>(op.sceneName));
    GameObject::NoteHierarchyChanged();
    op.error = BuildObjects(description, "scenes/" + op.sceneName + ".json", scenes.back().get());
    // Object errors were already logged in BuildObjects; a malformed description was not. It is
    // recognised by its wording, so this phrase must match the message there.
    if (!op.error.empty() && op.error.find("expected an object") != std::string::npos) Debug::LogError(op.error);
}

std::string SceneManager::BuildPersistent(const std::string& sceneName) {
    nlohmann::json description;
    if (std::string error = ReadDescription(sceneName, description); !error.empty()) return error;
    return BuildObjects(description, "scenes/" + sceneName + ".json", PersistentScene());
}

std::shared_ptr<SceneOperation> SceneManagement::LoadSceneAsync(const std::string& name) {
    return Runtime::Current().Scenes().LoadSceneAsync(name);
}
std::shared_ptr<SceneOperation> SceneManagement::UnloadSceneAsync(const std::string& name) {
    return Runtime::Current().Scenes().UnloadSceneAsync(name);
}
Scene* SceneManagement::GetSceneByName(std::string_view name) {
    return Runtime::Current().Scenes().GetSceneByName(name);
}

}  // namespace engine
