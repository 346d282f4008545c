#pragma once
// What SkeletonAnimation (in the world) and SkeletonGraphic (in the interface)
// share: the skeleton file, the starting animation, the Skeleton and its
// AnimationState, and the advance in the frame's animation phase.
//
//   auto* view = obj->AddComponent<SkeletonAnimation>();
//   view->skeletonPath      = "skeletons/zombie_normal.json";
//   view->startingAnimation = "XZ";
//   view->startingLoop      = true;
//   view->Initialize();                            // templates initialise at Awake
//   view->GetAnimationState()->Event().Add(...);
//   view->timeScale = 0;                           // the skeleton's speed; 0 holds it
//
// Each frame, after LateUpdate, the AnimationSystem advances every active one:
// AnimationState::Update (events and completions are delivered then), Apply,
// world transforms; the RenderSystem then draws it like any other renderer.
// Template fields: "skeleton" (asset path), "animation", "loop", "timeScale",
// "unscaledTime", "color" (tints the whole skeleton), "sortingLayer", "sortingOrder".
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonDrawer.h"
#include "platform/render/Renderer.h"

namespace engine {

class SkeletonComponent : public Renderer {
public:
    std::string skeletonPath;       // relative to the assets folder
    std::string startingAnimation;  // played on track 0 at initialisation; empty for none
    bool        startingLoop = false;
    float       timeScale    = 1;
    bool        unscaledTime = false;           // advance on unscaled time (keeps playing while the game is paused)
    Color       color        = Color::White();  // tints the whole skeleton; black makes a silhouette

    // Loads the skeleton file and sets the starting animation. Once initialised,
    // a second call does nothing unless `overwrite`: then the skeleton returns to
    // its setup pose, every track is cleared and the starting animation set
    // again; handlers on the state stay subscribed. False (logged) when the file
    // cannot be loaded.
    bool Initialize(bool overwrite = false);
    // Uses data given by code instead of skeletonPath and initialises with it.
    // Other data than before makes a new Skeleton and AnimationState (handlers
    // on the old state are gone), so never call it from the view's own handlers.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool IsValid() const { return state != nullptr; }

    // Null until initialised; asking initialises from skeletonPath when that is set.
    AnimationState* GetAnimationState();
    Skeleton*       GetSkeleton();

    // One frame: the state moves on deltaTime x timeScale, then poses the skeleton.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

protected:
    // Binds the fields a subclass adds to the ones above.
    virtual void BindFields(FieldBinder& /*bind*/) {}

    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton>           skeleton;
    std::unique_ptr<AnimationState>     state;
    SkeletonDrawer                      drawer;
    bool                                loadFailed = false;  // do not retry (and re-log) every frame
};

}  // namespace engine
