/*
 * Derives a renderer's sort key and world matrix from its transform, and binds the sorting fields.
 */
#include "platform/render/Renderer.h"

#include "platform/core/FieldBinder.h"
#include "platform/core/Transform.h"

namespace engine {

SortKey Renderer::WorldSortKey() const {
    return {sortingLayer, sortingOrder, transform() ? transform()->Position().z : 0.0f};
}

Affine2D Renderer::WorldMatrix(const Transform& transform) {
    Affine2D m = Affine2D::Identity();
    // Each parent multiplies on the left, so the child's own transform applies first: a child at x
    // 2 under a parent at x 10 with scale 3 has its origin at 10 + 3 * 2 = 16.
    for (const Transform* t = &transform; t; t = t->parent())
        m = Affine2D::TRS(t->localPosition.xy(), t->localEulerZ, t->localScale.xy()) * m;
    return m;
}

void Renderer::BindSorting(FieldBinder& bind) {
    bind.Field("sortingLayer", sortingLayer);
    bind.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
