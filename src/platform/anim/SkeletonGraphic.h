#pragma once
// A skeleton shown in the interface (the combo counter, the lock of a monster
// introduction, the defeat box, menu previews). Its object's transform places
// it in canvas pixels; one skeleton unit covers `pixelsPerUnit` of them. See
// SkeletonComponent.h for playing it. Template field, besides the shared ones:
// "pixelsPerUnit".
//
// Drawing: an interface canvas that walks its elements in hierarchy order
// calls DrawOnCanvas, so the skeleton sits between its siblings and takes the
// alpha of the canvas groups above it. A skeleton that no canvas drew in a
// frame draws itself when the RenderSystem reaches it, on the canvas layer,
// by its sorting layer and order.
#include <cstdint>

#include "platform/anim/SkeletonComponent.h"

namespace engine {

class SkeletonGraphic : public SkeletonComponent {
public:
    float pixelsPerUnit = 100;

    // Skeleton space -> canvas pixels, from the object's transform.
    Affine2D SkeletonToCanvas() const;

    // `elementToCanvas` maps the object's space to canvas pixels; `alpha` fades it.
    void DrawOnCanvas(Graphics& graphics, const Affine2D& elementToCanvas, float alpha, SortKey sort);
    void Render(Graphics& graphics) override;

protected:
    void BindFields(FieldBinder& bind) override;

private:
    uint64_t canvasFrame = 0;  // the frame a canvas last drew it in; 0 for never
};

}  // namespace engine
