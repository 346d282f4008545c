#pragma once
// The base of what an interface canvas draws: images and texts. A graphic
// fills its object's RectTransform (one is added at Awake when the object has
// none) and is drawn by the Canvas above it, in hierarchy order, tinted by
// `color`, by the state tint of a Button that targets it, and by the alpha of
// every CanvasGroup above it.
//
// A graphic with `raycastTarget` receives touches: the EventSystem routes a
// finger to the topmost one under it, and IsPointerOverUI answers true there
// (an invisible image with alpha 0 still blocks touches, on purpose).
//
// Layout fields shared by all graphics: "color", "raycastTarget".
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Graphics.h"

namespace engine {

class FieldBinder;

class RectTransform;

class Graphic : public Component {
public:
    Color color         = Color::White();
    bool  raycastTarget = true;
    // Set by a Button targeting this graphic (pressed, disabled); multiplies `color`.
    Color stateTint = Color::White();

    RectTransform* rectTransform() const;

    // Draws it over `rect` (its RectTransform's, in the element's space):
    // `toCanvas` maps that space to canvas pixels, `alpha` is the product of
    // the canvas groups above it.
    virtual void Draw(Graphics& graphics, const Affine2D& toCanvas, const Rect& rect, float alpha, SortKey sort) = 0;
    // Whether a point in the element's space hits it: inside `rect`.
    virtual bool HitTest(Vector2 local, const Rect& rect) const;

    // `color` x `stateTint`, alpha multiplied by `alpha`.
    Color DrawColor(float alpha) const;

    void Awake() override;

protected:
    // Binds "color" and "raycastTarget".
    void BindGraphicFields(FieldBinder& bind);
};

}  // namespace engine
