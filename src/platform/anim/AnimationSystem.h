#pragma once
// Drives every active skeleton view of a Runtime in the frame's animation
// phase: advances each one on scaled (or, if it asks, unscaled) frame time,
// which delivers their events and completions, and poses it for the render
// phase that follows (the RenderSystem draws them as renderers). Views register
// themselves when enabled, in that order; the system is created on first use.
#include <vector>

#include "platform/time/Runtime.h"

namespace engine {

class SkeletonComponent;

class AnimationSystem final : public System {
public:
    static AnimationSystem& Of(Runtime& runtime);

    void   Add(SkeletonComponent* view);
    void   Remove(SkeletonComponent* view);
    size_t Count() const { return views.size(); }

    void OnPhase(FramePhase phase) override;

private:
    std::vector<SkeletonComponent*> views;     // enabled views, in the order they were enabled
    std::vector<SkeletonComponent*> snapshot;  // what this phase walks: handlers may enable or disable views
};

// Registers SkeletonAnimation and SkeletonGraphic by name for templates.
void RegisterAnimationComponents();

}  // namespace engine
