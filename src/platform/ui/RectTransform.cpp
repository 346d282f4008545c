/*
 * Turns anchors, pivot, position and size delta into a rectangle and a Transform position. Setters
 * change the fields and go through Replace to ApplyLayout, which lets PlaceIn do the arithmetic,
 * writes the Transform and keeps what it wrote in placedAt, so that a later move by other code
 * shows up as a difference. rect, PivotPosition and LocalToCanvas work from the parent chain at
 * the time of the call and write nothing to the Transform. An object with a canvas that is not
 * nested takes its rectangle from that canvas instead of from its own fields.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace engine {

Vector2 RectTransform::offsetMin() const {
    // Position (10, 0), delta (100, 50) and a centred pivot give (-40, -25) here and (60, 25) in
    // offsetMax.
    return {position.x - delta.x * pivotPoint.x, position.y - delta.y * pivotPoint.y};
}

Vector2 RectTransform::offsetMax() const {
    return {position.x + delta.x * (1 - pivotPoint.x), position.y + delta.y * (1 - pivotPoint.y)};
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    minAnchor = anchor;
    Replace();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    maxAnchor = anchor;
    Replace();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    minAnchor = min;
    maxAnchor = max;
    Replace();
}

void RectTransform::SetPivot(Vector2 value) {
    pivotPoint = value;
    Replace();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    position = value;
    Replace();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    delta = value;
    Replace();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Moves the lower-left corner, keeping the upper-right one.
    Vector2 change = value - offsetMin();
    // The upper-right corner is position + delta * (1 - pivot), so the two changes cancel out
    // there and only the lower-left one moves.
    delta -= change;
    position += Vector2{change.x * (1 - pivotPoint.x), change.y * (1 - pivotPoint.y)};
    Replace();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 change = value - offsetMax();
    // The mirror of SetOffsetMin: position takes the pivot's share of the growth, which holds
    // position - delta * pivot still.
    delta += change;
    position += Vector2{change.x * pivotPoint.x, change.y * pivotPoint.y};
    Replace();
}

void RectTransform::SetSize(Vector2 size) {
    Rect parent = ParentRect();
    // Solves PlaceIn's size for delta: stretched from 0 to 1 in a parent 400 wide, a width of 300
    // needs a delta of -100.
    delta = {size.x - (maxAnchor.x - minAnchor.x) * parent.width, size.y - (maxAnchor.y - minAnchor.y) * parent.height};
    Replace();
}

RectTransform::Placement RectTransform::PlaceIn(const Rect& parentRect) const {
    Vector2 lo{parentRect.x + minAnchor.x * parentRect.width, parentRect.y + minAnchor.y * parentRect.height};
    Vector2 hi{parentRect.x + maxAnchor.x * parentRect.width, parentRect.y + maxAnchor.y * parentRect.height};
    Vector2 size = hi - lo + delta;
    // The reference point sits between the anchors where the pivot sits in the rectangle.
    Vector2 reference{lo.x + (hi.x - lo.x) * pivotPoint.x, lo.y + (hi.y - lo.y) * pivotPoint.y};
    // In a parent {-200, -150, 400, 300}, anchors and pivot (1, 1), position (-20, -20) and delta
    // (200, 80) put the pivot at (180, 130) with the rectangle {-200, -80, 200, 80}.
    return {reference + position, {-pivotPoint.x * size.x, -pivotPoint.y * size.y, size.x, size.y}};
}

const UiParts& RectTransform::Parts() const {
    parts.Refresh(gameObject());
    return parts;
}

Rect RectTransform::ParentRect() const {
    // rect() of an ancestor calls ParentRect again, so the recursion climbs until it meets a root
    // canvas or runs out of parents.
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent()) {
        const UiParts& p = UiParts::Of(o);
        if (p.canvas && !p.canvas->IsNested()) return p.canvas->RootRect();
        if (p.rect) return p.rect->rect();
    }
    // A root without a canvas: the design area around the origin.
    float w = static_cast<float>(Screen::DesignWidth()), h = static_cast<float>(Screen::DesignHeight());
    return {-w * 0.5f, -h * 0.5f, w, h};
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = Parts().canvas; canvas && !canvas->IsNested()) return canvas->RootRect();
    return PlaceIn(ParentRect()).rect;
}

Rect RectTransform::ApplyLayout(const Rect& parentRect) {
    // A root canvas sizes itself, so the Transform and placedAt are left alone here.
    if (const Canvas* canvas = Parts().canvas; canvas && !canvas->IsNested()) return laidOut = canvas->RootRect();
    Vector3& local = transform()->localPosition;
    // Must come before the writes below, which would otherwise undo a move made by other code. If
    // x was written as 0 and now reads 5, position.x grows by 5. Before the first placement there
    // is nothing to compare with.
    if (placed && (local.x != placedAt.x || local.y != placedAt.y)) position += Vector2{local.x, local.y} - placedAt;
    Placement p    = PlaceIn(parentRect);
    local.x        = p.pivotPosition.x;
    local.y        = p.pivotPosition.y;
    // Has to be exactly what was written to local, or the next pass would take the gap for a move
    // and the element would drift.
    placedAt       = p.pivotPosition;
    placed         = true;
    return laidOut = p.rect;
}

void RectTransform::Drive(Vector2 minAnchorValue, Vector2 maxAnchorValue, Vector2 anchoredPos, Vector2 sizeDeltaValue) {
    minAnchor = minAnchorValue;
    maxAnchor = maxAnchorValue;
    position  = anchoredPos;
    delta     = sizeDeltaValue;
}

void RectTransform::Replace() {
    // Without a game object there is no parent chain to place against, so a setter then only
    // stores its value.
    if (gameObject()) ApplyLayout(ParentRect());
}

Vector2 RectTransform::PivotPosition() const {
    Vector2 at = PlaceIn(ParentRect()).pivotPosition;
    // A move made to the Transform directly counts before the layout pass takes it in.
    const Vector3& local = transform()->localPosition;
    if (placed) at += Vector2{local.x, local.y} - placedAt;
    return at;
}

Affine2D RectTransform::LocalToCanvas() const {
    // Worked out from the placements rather than read from the Transforms, which
    // are only as fresh as the last layout pass.
    Affine2D m = Affine2D::Identity();
    // Each ancestor's matrix is multiplied on the left, so a point passes through the element's
    // own placement first and the outermost one last. A root canvas contributes RootMatrix in
    // place of its Transform.
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        const Transform* t = o->transform();
        const UiParts&   p = UiParts::Of(o);
        if (p.canvas && !p.canvas->IsNested()) {
            m = p.canvas->RootMatrix() * m;
            continue;
        }
        Vector2 at = t->localPosition.xy();
        if (p.rect) at = p.rect->PivotPosition();
        m = Affine2D::TRS(at, t->localEulerZ, t->localScale.xy()) * m;
    }
    return m;
}

std::optional<Vector2> RectTransform::InverseApply(const Affine2D& m, Vector2 p) {
    float det = m.a * m.d - m.b * m.c;
    // A scale of zero on either axis brings the determinant to zero: many points then share one
    // image and there is no way back.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    float x = p.x - m.tx, y = p.y - m.ty;
    return Vector2{(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
}

std::optional<Vector2> RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
    return InverseApply(LocalToCanvas(), canvasPoint);
}

Rect RectTransform::CanvasBounds() const {
    Affine2D m          = LocalToCanvas();
    Rect     r          = rect();
    // All four corners are needed because under rotation any of them can be the outermost.
    Vector2  corners[4] = {m.Apply(r.Min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.Max()),
                           m.Apply({r.x, r.y + r.height})};
    float    minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector2& c : corners) {
        minX = std::fmin(minX, c.x);
        maxX = std::fmax(maxX, c.x);
        minY = std::fmin(minY, c.y);
        maxY = std::fmax(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void RectTransform::Configure(const nlohmann::json& fields, const std::string& where) {
    struct Anchors {
        Vector2 min, max;
    };
    // Starts from the current anchors, because the result is copied back whether or not a preset
    // was chosen.
    Anchors                preset{minAnchor, maxAnchor};
    std::optional<Vector2> offMin, offMax;
    FieldBinder            bind(fields, where);
    // Explicit anchors win over a preset; offsets come last because they depend on the rest.
    bind.Choice("anchors", preset,
                {{"TopLeft", {{0, 1}, {0, 1}}},
                 {"Top", {{0.5f, 1}, {0.5f, 1}}},
                 {"TopRight", {{1, 1}, {1, 1}}},
                 {"Left", {{0, 0.5f}, {0, 0.5f}}},
                 {"Center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
                 {"Right", {{1, 0.5f}, {1, 0.5f}}},
                 {"BottomLeft", {{0, 0}, {0, 0}}},
                 {"Bottom", {{0.5f, 0}, {0.5f, 0}}},
                 {"BottomRight", {{1, 0}, {1, 0}}},
                 {"Stretch", {{0, 0}, {1, 1}}}});
    minAnchor = preset.min;
    maxAnchor = preset.max;
    bind.Field("anchorMin", minAnchor);
    bind.Field("anchorMax", maxAnchor);
    bind.Field("pivot", pivotPoint);
    bind.Field("anchoredPosition", position);
    bind.Field("sizeDelta", delta);
    bind.Custom("offsetMin", [&](const FieldValue& value) { offMin = value.As<Vector2>(); });
    bind.Custom("offsetMax", [&](const FieldValue& value) { offMax = value.As<Vector2>(); });
    bind.Finish();
    if (offMin || offMax) {
        // An offset that was not given is computed from the fields just read, and both are taken
        // before delta changes. Offsets (10, 10) and (-10, -10) with a centred pivot give delta
        // (-20, -20) and position (0, 0).
        Vector2 lo = offMin.value_or(offsetMin()), hi = offMax.value_or(offsetMax());
        delta    = hi - lo;
        position = {lo.x + delta.x * pivotPoint.x, lo.y + delta.y * pivotPoint.y};
    }
}

}  // namespace engine
