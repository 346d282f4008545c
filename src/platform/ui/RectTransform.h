#pragma once
// Where an interface element sits: a rectangle placed against its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta, as
// interface designers know them.
//
//   anchorMin/anchorMax  fractions of the parent's rectangle (0,0 its lower-left,
//                        1,1 its upper-right); equal anchors pin a point, apart
//                        they stretch the element with the parent
//   pivot                fraction of the own rectangle that is its origin
//   anchoredPosition     from the anchors' reference point to the pivot
//   sizeDelta            own size minus the anchors' span (the size itself when
//                        the anchors meet)
//
//   auto* rt = obj->AddComponent<RectTransform>();
//   rt->SetAnchors({1, 1}, {1, 1});            // the parent's upper-right corner
//   rt->SetPivot({1, 1});
//   rt->SetAnchoredPosition({-20, -20});
//   rt->SetSizeDelta({200, 80});
//   Rect r = rt->rect();                        // {-200, -80, 200, 80}
//
// It works beside the object's Transform: placing writes the pivot's position
// in the parent's space into Transform::localPosition (x, y; z is kept), and
// rotation and scale stay the Transform's. Units are canvas units; the
// canvas's root transform turns them into canvas pixels, so Transform
// positions of interface objects read in canvas pixels. Game code that moves
// the Transform directly moves the element: the change is taken into the
// anchored position at the next placement. Setters place at once; the
// canvas's layout pass places every element each frame, so parents that
// resize carry their children along.
//
// Layout fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition",
// "sizeDelta", "offsetMin", "offsetMax" ([x, y] each), and "anchors", a
// preset: "TopLeft", "Top", "TopRight", "Left", "Center", "Right",
// "BottomLeft", "Bottom", "BottomRight" or "Stretch". Offsets are applied
// last, after anchors, pivot, position and size.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Rect.h"
#include "platform/ui/UiParts.h"

namespace engine {

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return minAnchor; }
    Vector2 anchorMax() const { return maxAnchor; }
    Vector2 pivot() const { return pivotPoint; }
    Vector2 anchoredPosition() const { return position; }
    Vector2 sizeDelta() const { return delta; }
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Sets sizeDelta so that the element has this size under its current anchors.
    void SetSize(Vector2 size);

    // The own rectangle in the element's space (the pivot is the origin),
    // computed now from the parent chain.
    Rect    rect() const;
    Vector2 Size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    // The parent's rectangle in the parent's space: that of the nearest
    // ancestor with a RectTransform or a Canvas (objects without one pass it
    // through); the canvas rectangle for a root.
    Rect ParentRect() const;

    // Where the pivot is in the parent's space now (what the layout pass writes
    // into the Transform).
    Vector2 PivotPosition() const;
    // Element space <-> canvas pixels (origin bottom-left, y up), computed now
    // from the parent chain.
    Affine2D               LocalToCanvas() const;
    std::optional<Vector2> CanvasToLocal(Vector2 canvasPoint) const;
    // Axis-aligned bounds of the rectangle in canvas pixels.
    Rect CanvasBounds() const;

    struct Placement {
        Vector2 pivotPosition;  // in the parent's space
        Rect    rect;           // own rectangle around the pivot
    };
    // The pure arithmetic: where this element goes inside `parentRect`.
    Placement PlaceIn(const Rect& parentRect) const;
    // Places the element against `parentRect` (writing the Transform) and
    // returns its rectangle. The canvas's layout pass calls it top-down.
    Rect ApplyLayout(const Rect& parentRect);
    // For layout groups and fitters: sets every field without placing the
    // element; the layout pass places it right after.
    void Drive(Vector2 minAnchorValue, Vector2 maxAnchorValue, Vector2 anchoredPos, Vector2 sizeDeltaValue);

    // The rectangle the last ApplyLayout gave it (what the canvas draws and
    // hit-tests with, right after its layout pass).
    const Rect& LaidOutRect() const { return laidOut; }
    // The interface components on this object (internal to the ui module).
    const UiParts& Parts() const;

    // The inverse of an affine map applied to a point; nullopt when it collapses.
    static std::optional<Vector2> InverseApply(const Affine2D& m, Vector2 p);

    void Configure(const nlohmann::json& fields, const std::string& where) override;

private:
    void Replace();

    Vector2         minAnchor{0.5f, 0.5f};
    Vector2         maxAnchor{0.5f, 0.5f};
    Vector2         pivotPoint{0.5f, 0.5f};
    Vector2         position{};
    Vector2         delta{100, 100};
    Vector2         placedAt{};  // the localPosition written last; a difference was made by someone else
    bool            placed = false;
    Rect            laidOut{};
    mutable UiParts parts;
};

}  // namespace engine
