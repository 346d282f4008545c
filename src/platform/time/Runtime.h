#pragma once
// The engine instance: owns the scenes, the clock, the routines and the
// systems of the other modules (physics, input, rendering, animation, audio),
// and runs one frame in this order:
//
//   input -> fixed steps -> Update -> routines -> LateUpdate -> animation
//         -> render -> end of frame (destruction, scene loads, file requests)
//
// Fixed steps run on an accumulator of scaled time, 0.02 s each, at most a few
// per frame; each step is FixedUpdate of every active component, then the
// physics step, then the contacts it found. One Runtime is current at a time;
// the static facades (Time, GameObject::Find, Resources, SceneManager) use it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace engine {

class Component;
class GameObject;
class SceneManager;
class Resources;

enum class FramePhase { Input, FixedStep, Animation, Render, EndOfFrame };

// A module's per-frame work. The runtime calls OnPhase for every phase; a
// system acts on the ones it cares about.
class System {
public:
    virtual ~System()                      = default;
    virtual void OnPhase(FramePhase phase) = 0;
    // The frame is over and the runtime is about to destroy this object; its
    // components already got OnDisable/OnDestroy.
    virtual void OnObjectDestroyed(GameObject*) {}
};

// How long the phases of one frame took on the steady clock, in microseconds.
// `fixedSteps` covers every fixed step of the frame (FixedUpdate, physics,
// contacts); `render` is the whole render phase, presenting included.
struct FrameTimes {
    double fixedSteps = 0;
    double update     = 0;
    double routines   = 0;
    double lateUpdate = 0;
    double animation  = 0;
    double render     = 0;
};

struct RuntimeSettings {
    std::filesystem::path assetsRoot;  // templates/, scenes/, art/ ... live here
};

class Runtime {
public:
    explicit Runtime(RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&)            = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool     HasCurrent();

    // Runs one frame that took `realDeltaSeconds` of wall-clock time.
    void Tick(double realDeltaSeconds);

    // The phase times of the frame Tick ran last (measured on every frame: a
    // handful of clock reads).
    const FrameTimes& LastFrameTimes() const { return lastFrame; }

    TimeState&             Timing() { return timing; }
    const TimeState&       Timing() const { return timing; }
    RoutineScheduler&      Routines() { return routines; }
    SceneManager&          Scenes() { return *scenes; }
    Resources&             Templates() { return *templates; }
    const RuntimeSettings& Settings() const { return settings; }

    void AddSystem(std::unique_ptr<System> system);
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Platform services the host hands to the game: the settings store, the
    // device clock, the device id, the URL opener, the ad SDK, the analytics
    // sinks. The host provides them before the first scene is built and keeps
    // them alive for the runtime's life; Service<T>() is null when not provided.
    template <class T>
    void Provide(T* service) {
        services[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* Service() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Destruction requests, applied at the end of the frame in which `delay`
    // seconds of scaled time have passed.
    void RequestDestroy(Object* target, float delay);
    // Applies every due destruction now. The frame loop calls it; tests may too.
    void ApplyDestruction();

    // The app goes to the background (true) or comes back (false): every active
    // component hears OnApplicationPause.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return applicationPaused; }
    // Tells every active component that the window gained or lost the focus.
    void SetApplicationFocus(bool focused);
    bool HasApplicationFocus() const { return applicationFocused; }

    // Every active and enabled component of every open scene, in hierarchy order.
    // Walked again only after the trees changed (GameObject::HierarchyVersion).
    std::vector<Component*> ActiveComponents() const;
    // Every object of the open scenes with this name, inactive ones included, in
    // hierarchy order. The list is kept per name and scene and searched again
    // only in a scene whose objects changed (Scene::ObjectsVersion), so asking
    // for the same interface nodes every frame does not walk the menus while
    // the level's objects come and go. An object renamed since its scene last
    // changed may still be listed under its old name: check the name.
    std::vector<GameObject*> ObjectsNamed(std::string_view name) const;

    // Lifecycle plumbing for GameObject and the template builder.
    void        OnComponentAttached(Component* component);
    void        ActivateTree(GameObject* root);  // Awake/OnEnable what is active and not yet awake
    bool        IsConstructing() const { return constructing > 0; }
    void        BeginConstruction() { ++constructing; }
    void        EndConstruction() { --constructing; }
    static void EnsureStarted(Component* component);
    // Destroys at once, with OnDisable/OnDestroy; for scene unloading and shutdown.
    void DestroyImmediate(GameObject* object);

private:
    void                           RunFixedSteps();
    const std::vector<Component*>& ActiveList() const;  // the cached list; a hook may rebuild it
    void                           CallOnActive(void (Component::*hook)(), bool ensureStart);
    void                           DestroyNow(Object* target);
    void                           DestroyObjectNow(GameObject* object);
    void                           DestroyComponentNow(Component* component);
    void                           Phase(FramePhase phase);

    RuntimeSettings                            settings;
    TimeState                                  timing;
    FrameTimes                                 lastFrame;
    FrameClock                                 clock;
    RoutineScheduler                           routines{clock};
    std::unique_ptr<SceneManager>              scenes;
    std::unique_ptr<Resources>                 templates;
    std::vector<std::unique_ptr<System>>       systems;
    std::unordered_map<std::type_index, void*> services;

    struct PendingDestroy {
        ObjectId id;
        double   dueTime;
    };
    std::vector<PendingDestroy> pendingDestroy;
    // ActiveComponents as of activeListVersion; 0 never matches.
    mutable std::vector<Component*>  activeList;
    mutable std::vector<GameObject*> walkStack;
    mutable uint64_t                 activeListVersion = 0;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct NamedInScene {
        uint64_t                 objectsVersion = 0;
        std::vector<GameObject*> objects;
    };
    // By name, then by scene serial.
    mutable std::unordered_map<std::string, std::unordered_map<uint64_t, NamedInScene>, NameHash, std::equal_to<>>
             namedObjects;
    int      constructing       = 0;
    bool     applicationPaused  = false;
    bool     applicationFocused = true;
    Runtime* previous           = nullptr;
};

}  // namespace engine
