/*
 * Takes a skeleton view from its data to a posed skeleton. Initialize gets the data, given by code
 * or loaded through the cache, makes the Skeleton and AnimationState as a pair, and poses them
 * once so that bones can be read before the first Advance. Awake, the getters and Advance reach
 * Initialize only when a skeletonPath is set; SetSkeletonData calls it directly.
 */
#include "platform/anim/SkeletonComponent.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/SkeletonDataCache.h"
#include "platform/core/FieldBinder.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"

namespace engine {

bool SkeletonComponent::Initialize(bool overwrite) {
    if (state && !overwrite) return true;
    if (!data) {
        // A path changed after a failure is not tried until SetSkeletonData clears the flag.
        if (loadFailed) return false;
        if (skeletonPath.empty()) {
            Debug::LogError("Skeleton view on '" + name() + "' has no skeleton file");
            loadFailed = true;
            return false;
        }
        data = SkeletonDataCache::Get(Runtime::Current().Settings().assetsRoot, skeletonPath);
        if (!data) {
            loadFailed = true;
            return false;
        }
    }
    // Data is compared by address: the same data keeps both objects, so pointers already returned
    // by the getters stay valid.
    if (!skeleton || &skeleton->Data() != data.get()) {
        skeleton = std::make_unique<Skeleton>(data);
        state    = std::make_unique<AnimationState>(data);
    } else {
        skeleton->SetToSetupPose();
        state->ClearTracks();
    }
    if (!startingAnimation.empty()) state->SetAnimation(0, startingAnimation, startingLoop);
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    return true;
}

void SkeletonComponent::SetSkeletonData(std::shared_ptr<const SkeletonData> newData) {
    data       = std::move(newData);
    // Matters when newData is null: Initialize then tries skeletonPath again instead of stopping
    // at the flag.
    loadFailed = false;
    Initialize(true);
}

AnimationState* SkeletonComponent::GetAnimationState() {
    if (!state && !skeletonPath.empty()) Initialize();
    return state.get();
}

Skeleton* SkeletonComponent::GetSkeleton() {
    if (!skeleton && !skeletonPath.empty()) Initialize();
    return skeleton.get();
}

void SkeletonComponent::Advance(float deltaTime) {
    if (!state && (skeletonPath.empty() || !Initialize())) return;
    state->Update(deltaTime * timeScale);
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}

void SkeletonComponent::Awake() {
    if (!skeletonPath.empty()) Initialize();
}

void SkeletonComponent::OnEnable() { AnimationSystem::Of(Runtime::Current()).Add(this); }

void SkeletonComponent::OnDisable() {
    if (auto* system = Runtime::Current().GetSystem<AnimationSystem>()) system->Remove(this);
}

void SkeletonComponent::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("animation", startingAnimation);
    bind.Field("color", color);
    bind.Field("loop", startingLoop);
    bind.Field("skeleton", skeletonPath);
    bind.Field("timeScale", timeScale);
    bind.Field("unscaledTime", unscaledTime);
    BindSorting(bind);
    BindFields(bind);
    bind.Finish();
}

}  // namespace engine
