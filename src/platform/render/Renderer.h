#pragma once
// The base of every component that draws: sprites, world text, skeletons, the
// interface canvas. Each frame the RenderSystem calls Render() on every active
// and enabled renderer in hierarchy order; Graphics then sorts the world by
// sorting layer, order in layer and depth, and puts the canvas on top.
//
// Template fields shared by all renderers: "sortingLayer" and "sortingOrder"
// (whole numbers; lower is drawn first).
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Graphics.h"

namespace engine {

class FieldBinder;
class Transform;

class Renderer : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    virtual void Render(Graphics& graphics) = 0;

    // Layer, order and the object's world z.
    SortKey WorldSortKey() const;

    // Local space of `transform` -> world space, through every parent, keeping
    // the skew that non-uniform scales under rotations make.
    static Affine2D WorldMatrix(const Transform& transform);

protected:
    // Binds "sortingLayer" and "sortingOrder".
    void BindSorting(FieldBinder& bind);
};

}  // namespace engine
