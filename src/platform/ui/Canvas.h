#pragma once
// The root of an interface: everything below its object is laid out in canvas
// units and drawn over the world, in hierarchy order (later siblings on top).
//
//   Canvas              (Canvas, CanvasScaler)
//     UIMain            (RectTransform, CanvasGroup, ...)
//       startBtnObj     (RectTransform, Image, Button)
//         startBtnText  (RectTransform, Text)
//
// The canvas covers the design area (Screen::DesignWidth x DesignHeight canvas
// pixels); its root rectangle is that size divided by the CanvasScaler's
// factor (1 without a scaler), centred on the object. When the canvas is
// enabled, and then each frame before touches are routed (EventSystem) and
// before drawing, UpdateLayout places every active element top-down: content
// size fitters, RectTransforms, then layout groups for their children.
// Headless runs draw nothing, so there the pass runs only on frames with
// touches and before script taps; RectTransform's setters and queries do not
// wait for it. It also drives the canvas object's own
// Transform (centre of the design area, scaled by the factor), so Transform
// positions of interface objects read in canvas pixels. Keep canvases at the
// root of a scene.
//
// Drawing happens in the render phase through Graphics in DrawSpace::Canvas,
// sorted by the canvas's sortingLayer and sortingOrder, each graphic faded by
// the canvas groups above it and cut by RectMask2Ds. A Canvas placed under
// another canvas does not draw on its own: it is an ordinary element of the
// outer one.
//
// Layout fields: "sortingLayer", "sortingOrder".
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiParts.h"

namespace engine {

class Canvas final : public Renderer {
public:
    // Canvas pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's own rectangle in canvas units, centred on its pivot.
    Rect RootRect() const;
    // Canvas units of the root rectangle -> canvas pixels: what UpdateLayout
    // writes into the canvas object's Transform.
    Affine2D RootMatrix() const;
    // Under another canvas: laid out and drawn by that one.
    bool IsNested() const;

    void    UpdateLayout();
    void    Render(Graphics& graphics) override;
    SortKey CanvasSortKey() const { return {sortingLayer, sortingOrder, 0}; }

    // The topmost raycast target under a point (canvas pixels) in this
    // canvas, or null: active objects, enabled graphics with raycastTarget,
    // inside every RectMask2D above them, not under a CanvasGroup that lets
    // touches through.
    GameObject* Raycast(Vector2 canvasPoint) const;

    // Every active root canvas of the open scenes, topmost first: higher
    // sorting layer and order first, then later in the hierarchy first.
    static std::vector<Canvas*> TopmostFirst();
    // The topmost raycast target under a point over all canvases, or null.
    static GameObject* RaycastAll(Vector2 canvasPoint);
    // Lays out every root canvas now (before script queries and taps).
    static void UpdateAllLayouts();

    // The interface components on the canvas's object (internal to the ui module).
    const UiParts& Parts() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

private:
    mutable UiParts parts;
};

}  // namespace engine
