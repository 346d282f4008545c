#pragma once
// A set of root objects that is loaded and unloaded together. The runtime has
// one scene that stays open for the whole run (the menu scene) and may load
// further scenes additively from scene description files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&)            = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string&                              name() const { return sceneName; }
    bool                                            isLoaded() const { return loaded; }
    const std::vector<std::unique_ptr<GameObject>>& GetRootGameObjects() const { return roots; }
    // Unique for the process (a later scene may reuse this one's address).
    uint64_t Serial() const { return serial; }
    // Goes up whenever an object of this scene is made, moved, re-ordered or
    // goes; showing or hiding one does not count.
    uint64_t ObjectsVersion() const { return objectsVersion; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;
    friend class Transform;
    std::string                              sceneName;
    std::vector<std::unique_ptr<GameObject>> roots;
    bool                                     loaded = true;
    uint64_t                                 serial;
    uint64_t                                 objectsVersion = 0;
};

}  // namespace engine
