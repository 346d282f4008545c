/*
 * Draws a skeleton in canvas pixels by one of two routes: a canvas calls DrawOnCanvas, or Render
 * draws it alone. The first stamps the current frame and the second skips a stamped frame, so the
 * canvas has to come first to prevent a double draw.
 */
#include "platform/anim/SkeletonGraphic.h"

#include "platform/core/FieldBinder.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace engine {

Affine2D SkeletonGraphic::SkeletonToCanvas() const {
    return WorldMatrix(*transform()) * Affine2D::Scaling({pixelsPerUnit, pixelsPerUnit});
}

void SkeletonGraphic::DrawOnCanvas(Graphics& graphics, const Affine2D& elementToCanvas, float alpha, SortKey sort) {
    // Frame numbers start at 1 once the runtime ticks; 0 stays "never".
    canvasFrame = Time::FrameCount();
    if (!skeleton) return;
    Color tint = color;
    tint.a *= alpha;
    drawer.Draw(graphics, *skeleton, elementToCanvas * Affine2D::Scaling({pixelsPerUnit, pixelsPerUnit}),
                DrawSpace::Canvas, sort, tint);
}

void SkeletonGraphic::Render(Graphics& graphics) {
    // Without the zero test, a skeleton no canvas has drawn would be skipped while the frame count
    // is still 0.
    if (!skeleton || (canvasFrame != 0 && canvasFrame == Time::FrameCount())) return;
    drawer.Draw(graphics, *skeleton, SkeletonToCanvas(), DrawSpace::Canvas, {sortingLayer, sortingOrder, 0}, color);
}

void SkeletonGraphic::BindFields(FieldBinder& bind) { bind.Field("pixelsPerUnit", pixelsPerUnit).Above(0); }

}  // namespace engine
