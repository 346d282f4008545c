#pragma once
// Sends a posed skeleton to the renderer: each slot's attachment in draw order,
// images as textured quads, shapes as solid quads or ellipses, tinted by the
// slot's colour and the skeleton's. Keeps the sprites it looked up, so one
// drawer belongs to one skeleton component.
#include <unordered_map>
#include <vector>

#include "platform/anim/Skeleton.h"
#include "platform/render/Graphics.h"

namespace engine {

class SkeletonDrawer {
public:
    // `toSpace` maps skeleton space into `space` (world units, or canvas pixels).
    void Draw(Graphics& graphics, const Skeleton& skeleton, const Affine2D& toSpace, DrawSpace space, SortKey sort,
              Color tint = Color::White());

private:
    const Sprite* SpriteFor(Graphics& graphics, const SkeletonData::AttachmentData& attachment);

    std::unordered_map<const SkeletonData::AttachmentData*, const Sprite*> sprites;
    const TextureCache*                                                    spritesFrom = nullptr;
    std::vector<MeshVertex>                                                ellipse;
    std::vector<int>                                                       ellipseIndices;
};

}  // namespace engine
