/*
 * Walks a skeleton's slots in order and turns each visible attachment into one draw call on the
 * unit square, which the attachment's matrix stretches to its real size and place. Sprites are
 * looked up once per attachment and remembered until a different texture cache appears. The
 * ellipse buffers are members, so their memory is reused from one draw to the next.
 */
#include "platform/anim/SkeletonDrawer.h"

#include <cmath>

namespace engine {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

constexpr int EllipseSegments = 32;

}  // namespace

const Sprite* SkeletonDrawer::SpriteFor(Graphics& graphics, const SkeletonData::AttachmentData& attachment) {
    if (spritesFrom != &graphics.Textures()) {
        sprites.clear();  // another renderer: its own textures
        spritesFrom = &graphics.Textures();
    }
    // Null results are stored too, so an image that failed to load is not requested again on each
    // draw.
    auto it = sprites.find(&attachment);
    if (it != sprites.end()) return it->second;
    const Sprite* sprite = graphics.Textures().Load(attachment.image);  // logs a missing file once
    sprites.emplace(&attachment, sprite);
    return sprite;
}

void SkeletonDrawer::Draw(Graphics& graphics, const Skeleton& skeleton, const Affine2D& toSpace, DrawSpace space,
                          SortKey sort, Color tint) {
    if (!graphics.Active()) return;
    const Color skeletonTint = Multiply(skeleton.color, tint);
    const Rect  unit{0, 0, 1, 1};
    for (const Skeleton::Slot& slot : skeleton.Slots()) {
        const auto* a = slot.Attachment();
        if (!a) continue;
        Color color = Multiply(Multiply(slot.color, a->color), skeletonTint);
        if (color.a <= 0) continue;
        // The right-hand matrix applies first: unit square to skeleton space, then to the target
        // space.
        Affine2D m = toSpace * skeleton.AttachmentMatrix(slot);
        switch (a->kind) {
            case SkeletonData::AttachmentKind::Image:
                if (const Sprite* sprite = SpriteFor(graphics, *a)) {
                    graphics.DrawSprite(
                        {.sprite = sprite, .transform = m, .rect = unit, .color = color, .space = space, .sort = sort});
                }
                break;
            case SkeletonData::AttachmentKind::Rect: graphics.FillRect(unit, color, space, sort, m); break;
            case SkeletonData::AttachmentKind::Ellipse:
                ellipse.clear();
                ellipseIndices.clear();
                // Vertex 0 is the centre of the fan; the rim takes indices 1 to 32.
                ellipse.push_back({{0.5f, 0.5f}, {}, color});
                for (int i = 0; i < EllipseSegments; ++i) {
                    float t = 2 * Mathf::PI * static_cast<float>(i) / EllipseSegments;
                    ellipse.push_back({{0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)}, {}, color});
                    // The last triangle closes the ring: i = 0 gives (0, 1, 2), i = 31 gives (0,
                    // 32, 1).
                    int next = i + 1 < EllipseSegments ? i + 2 : 1;
                    ellipseIndices.insert(ellipseIndices.end(), {0, i + 1, next});
                }
                graphics.DrawMesh(
                    {.vertices = ellipse, .indices = ellipseIndices, .transform = m, .space = space, .sort = sort});
                break;
        }
    }
}

}  // namespace engine
