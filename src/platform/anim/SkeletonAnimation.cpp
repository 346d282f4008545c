/*
 * Places the inherited skeleton in the scene: bone positions and drawing both go through the
 * object's world matrix, worked out again on each call.
 */
#include "platform/anim/SkeletonAnimation.h"

#include "platform/core/Transform.h"

namespace engine {

Affine2D SkeletonAnimation::SkeletonToWorld() const { return WorldMatrix(*transform()); }

Vector3 SkeletonAnimation::BoneWorldPosition(std::string_view bone) {
    Skeleton*             s = GetSkeleton();
    const Skeleton::Bone* b = s ? s->FindBone(bone) : nullptr;
    if (!b) return {};
    Vector2 p = SkeletonToWorld().Apply(b->WorldPosition());
    // Affine2D carries no depth, so z is taken from the object.
    return {p.x, p.y, transform()->Position().z};
}

void SkeletonAnimation::Render(Graphics& graphics) {
    if (!skeleton) return;
    drawer.Draw(graphics, *skeleton, SkeletonToWorld(), DrawSpace::World, WorldSortKey(), color);
}

}  // namespace engine
