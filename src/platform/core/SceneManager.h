#pragma once
// Open scenes. The first scene ("Persistent" unless named otherwise) is open
// for the whole run. Further scenes are built from assets/scenes/<name>.json,
// additively and over frames: LoadSceneAsync reads the description at the end
// of the frame it was asked in, builds the objects at the end of the next one
// and is done then. UnloadSceneAsync destroys the scene's objects at the end of
// the frame and is done on the next one. A scene that is open or loading is not
// loaded a second time.
//
// Scene description: { "objects": [ <object>, ... ] } where each object is as
// in a template (see Resources.h), or { "template": "Path/Name", ...overrides }.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/io/AsyncOperation.h"

namespace engine {

class Runtime;

class SceneOperation : public AsyncOperation {
public:
    bool               IsDone() const override { return done; }
    float              Progress() const override { return progress; }
    bool               Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    const std::string& SceneName() const { return sceneName; }

private:
    friend class SceneManager;
    std::string    sceneName;
    std::string    error;
    bool           done     = false;
    float          progress = 0;
    bool           unload   = false;
    int            stage    = 0;
    nlohmann::json description;  // read in the first stage, built in the second
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    Scene*                                     PersistentScene() const { return scenes.front().get(); }
    Scene*                                     ActiveScene() const { return active; }
    void                                       SetActiveScene(Scene* scene) { active = scene; }
    Scene*                                     GetSceneByName(std::string_view name) const;
    int                                        sceneCount() const { return static_cast<int>(scenes.size()); }
    const std::vector<std::unique_ptr<Scene>>& OpenScenes() const { return scenes; }

    // Returns null and logs when the scene is already open or being loaded.
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    bool                            IsBusy(std::string_view name) const;

    // Builds assets/scenes/<name>.json into the persistent scene at once (the
    // start-up scene). Returns an error naming the file, or "" on success.
    std::string BuildPersistent(const std::string& name);

    // Called by the runtime at the end of each frame.
    void Advance();

private:
    void        BuildScene(SceneOperation& op);
    std::string ReadDescription(const std::string& name, nlohmann::json& out) const;
    std::string BuildObjects(const nlohmann::json& description, const std::string& where, Scene* scene);

    Runtime&                                     runtime;
    std::vector<std::unique_ptr<Scene>>          scenes;
    Scene*                                       active = nullptr;
    std::vector<std::shared_ptr<SceneOperation>> operations;
};

class SceneManagement {
public:
    static std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    static Scene*                          GetSceneByName(std::string_view name);
};

}  // namespace engine
