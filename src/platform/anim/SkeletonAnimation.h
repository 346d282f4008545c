#pragma once
// A skeleton shown in the world, placed by its object's transform and parents
// (skeleton units are world units; a negative x scale mirrors it), sorted with
// the other world draws by sorting layer, order and the object's z. See
// SkeletonComponent.h for playing it.
#include "platform/anim/SkeletonComponent.h"

namespace engine {

class SkeletonAnimation : public SkeletonComponent {
public:
    // Skeleton space -> world.
    Affine2D SkeletonToWorld() const;
    // Where a bone is in the world; (0, 0, 0) when there is no such bone.
    Vector3 BoneWorldPosition(std::string_view bone);

    void Render(Graphics& graphics) override;
};

}  // namespace engine
