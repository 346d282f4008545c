/*
 * Advances the registered skeleton views once per animation phase, each on scaled or unscaled
 * time. Of finds the runtime's system or creates it and hands over ownership, and Add ignores a
 * view that is already listed.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/time/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(Runtime& runtime) {
    if (auto* system = runtime.GetSystem<AnimationSystem>()) return *system;
    auto  created = std::make_unique<AnimationSystem>();
    auto* raw     = created.get();
    runtime.AddSystem(std::move(created));
    return *raw;
}

void AnimationSystem::Add(SkeletonComponent* view) {
    if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
}

void AnimationSystem::Remove(SkeletonComponent* view) { std::erase(views, view); }

void AnimationSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    // Handlers run inside Advance and may change views, which would upset a direct walk over it. A
    // view added meanwhile waits for the next phase, and one removed is skipped by the lookup
    // below.
    snapshot = views;
    for (SkeletonComponent* view : snapshot) {
        // A handler earlier in this walk may have switched this view off.
        if (std::find(views.begin(), views.end(), view) == views.end()) continue;
        view->Advance(view->unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

void RegisterAnimationComponents() {
    ComponentRegistry::Add<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Add<SkeletonGraphic>("SkeletonGraphic");
}

}  // namespace engine
