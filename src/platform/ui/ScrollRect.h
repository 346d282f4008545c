#pragma once
// A scroll view: a finger dragged over it moves `content` inside `viewport`
// (which clips it; a RectMask2D is added to the viewport when it has none).
//
//   Clamped       the content never leaves its bounds
//   Elastic       it can be pulled past them with growing resistance and
//                 springs back when let go (`elasticity` is the spring's time)
//   Unrestricted  no bounds
//
// With `inertia` a flicked list keeps gliding after the lift and slows down by
// `decelerationRate` per second (0.135: to 13.5 % of its speed in one second).
// A content smaller than the viewport rests where its pivot puts it (a top
// pivot: at the top). Moves on unscaled time, so menus scroll while the game
// is paused. Bounds are worked out in the viewport's space; content should be
// a direct child of the viewport, as in the usual Viewport/Content layout.
//
// Layout fields: "content" and "viewport" (paths below the scroll view's
// object; the viewport defaults to the object itself), "horizontal",
// "vertical", "movementType" ("Unrestricted", "Elastic", "Clamped"),
// "elasticity", "inertia", "decelerationRate".
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool               horizontal       = true;
    bool               vertical         = true;
    MovementType       movementType     = MovementType::Elastic;
    float              elasticity       = 0.1f;
    bool               inertia          = true;
    float              decelerationRate = 0.135f;

    Vector2 velocity() const { return speed; }
    bool    IsDragging() const { return dragging; }
    void    StopMovement() { speed = {}; }
    // 0..1 on each axis: (0, 0) shows the content's lower-left end, (1, 1) its
    // upper-right end (a vertical list at 1 shows its top).
    Vector2 normalizedPosition() const;
    void    SetNormalizedPosition(Vector2 value);

    // How far the content would have to move (viewport units) to be back in
    // its bounds after moving by `delta`; zero when it is inside them.
    Vector2 OutOfBounds(Vector2 delta = {}) const;

    bool ReceivesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(GameObject* templateRoot) override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    Bounds ViewBounds() const;
    // The content's bounds in the viewport's space, widened to the viewport's
    // size around the content's pivot when smaller.
    Bounds  ContentBounds() const;
    Vector2 ContentPosition() const;
    void    SetContentPosition(Vector2 position);
    void    EnsureMask();

    std::string contentPath, viewportPath, where;
    bool        pathsSet = false;
    bool        dragging = false;
    Vector2     speed{};
    Vector2     pointerStart{};  // in the viewport's space
    Vector2     contentStart{};  // the content's anchored position at the drag's start
    Vector2     previousPosition{};
    bool        hasPrevious = false;
};

}  // namespace engine
