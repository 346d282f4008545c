/*
 * Scrolls by changing the content's anchored position within bounds measured in the viewport's
 * space. OnBeginDrag records where finger and content start, and OnDrag derives each new position
 * from those two. LateUpdate measures the speed during a drag and, once it has ended, uses that
 * speed to glide, spring back or stop at a bound. Moves go through SetContentPosition, which holds
 * a switched-off axis still. Configure only stores paths; ResolveReferences turns them into the
 * references that the other methods need.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// The pull past a bound shown for an overstretch of `over`: it grows ever more
// slowly and never reaches the viewport's size.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view of 500, an overstretch of 100 shows as about 50 and one of 1000 as about 262.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when elasticity is 0; the spring then closes the gap almost
    // at once.
    smoothTime   = std::fmax(0.0001f, smoothTime);
    float omega  = 2 / smoothTime;
    float x      = omega * dt;
    float decay  = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp   = (velocity + omega * change) * dt;
    velocity     = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when this step reached or passed the target from the side it started on; stopping there
    // prevents a swing back.
    if ((target - current > 0) == (output > target)) {
        output   = target;
        velocity = 0;
    }
    return output;
}

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float  Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = viewport.Get();
    if (!view) return {};
    Rect r = view->rect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* view = viewport.Get();
    const RectTransform* body = content.Get();
    if (!view || !body) return {};
    // Starts inside out, so that the first point added sets both ends.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    auto   add = [&](Vector2 p) {
        b.min = {std::fmin(b.min.x, p.x), std::fmin(b.min.y, p.y)};
        b.max = {std::fmax(b.max.x, p.x), std::fmax(b.max.y, p.y)};
    };
    Rect r = body->rect();
    if (body->gameObject()->parent() == view->gameObject()) {
        // The usual Viewport/Content: worked out from the placement, so a move made
        // this frame counts before the layout pass has written the Transform.
        RectTransform::Placement p = body->PlaceIn(view->rect());
        Vector3                  s = body->transform()->localScale;
        // Two opposite corners are enough because only scale is applied here; fmin and fmax sort
        // them if a scale is negative.
        for (Vector2 corner : {r.Min(), r.Max()}) add(p.pivotPosition + Vector2{corner.x * s.x, corner.y * s.y});
    } else {
        Affine2D toCanvas = body->LocalToCanvas();
        // With another parent in between there may be rotation, so all four corners go through
        // canvas pixels into the viewport's space.
        for (Vector2 corner : {r.Min(), Vector2{r.x + r.width, r.y}, r.Max(), Vector2{r.x, r.y + r.height}})
            add(view->CanvasToLocal(toCanvas.Apply(corner)).value_or(Vector2{}));
    }
    Bounds  v    = ViewBounds();
    Vector2 size = b.max - b.min, center = (b.min + b.max) * 0.5f, viewSize = v.max - v.min;
    for (int a = 0; a < 2; ++a) {
        float excess = Axis(viewSize, a) - Axis(size, a);
        if (excess > 0) {
            // Shares out the spare room by the pivot. Content 300 high in a view of 500 with pivot
            // y 1 has an excess of 200: the centre drops by 100, so the top edge stays and the
            // room opens below.
            Axis(center, a) -= excess * (Axis(body->pivot(), a) - 0.5f);
            Axis(size, a) = Axis(viewSize, a);
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::OutOfBounds(Vector2 delta) const {
    Bounds  v = ViewBounds(), c = ContentBounds();
    Vector2 offset;
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        // Negative when the content's lower end has come inside the view, as maxOffset is positive
        // for its upper end. With a view of 0..500 and content at -300..500, a delta of -50 brings
        // the top to 450 and the answer is 50. The tolerance absorbs rounding.
        float minOffset = Axis(v.min, a) - (Axis(c.min, a) + Axis(delta, a));
        float maxOffset = Axis(v.max, a) - (Axis(c.max, a) + Axis(delta, a));
        if (minOffset < -0.001f)
            Axis(offset, a) = minOffset;
        else if (maxOffset > 0.001f)
            Axis(offset, a) = maxOffset;
    }
    return offset;
}

Vector2 ScrollRect::ContentPosition() const {
    const RectTransform* body = content.Get();
    return body ? body->anchoredPosition() : Vector2{};
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* body = content.Get();
    if (!body) return;
    Vector2 now = body->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    // Skipping an unchanged position saves a placement.
    if (position != now) body->SetAnchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds  v = ViewBounds(), c = ContentBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float room = (Axis(c.max, a) - Axis(c.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
        // Nothing to scroll, so the answer is one of the two ends.
        if (room <= 0.001f)
            Axis(out, a) = Axis(v.min, a) > Axis(c.min, a) + 0.001f ? 1.0f : 0.0f;
        else
            Axis(out, a) = (Axis(v.min, a) - Axis(c.min, a)) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    Bounds  v = ViewBounds(), c = ContentBounds();
    Vector2 position = ContentPosition();
    for (int a = 0; a < 2; ++a) {
        float room   = (Axis(c.max, a) - Axis(c.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
        float newMin = Axis(v.min, a) - Mathf::Clamp01(Axis(value, a)) * std::fmax(room, 0.0f);
        // Moves by the difference from where the content is now. With a view of 0..500 and content
        // at -300..500, room is 300; value 0 wants the lower end at 0, so the position rises by
        // 300.
        Axis(position, a) += newMin - Axis(c.min, a);
    }
    SetContentPosition(position);
    // A leftover glide would carry the content away from the position just set.
    speed = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    if (!IsActiveAndEnabled() || !content || !viewport) return;
    // From where the finger went down, so that the content stays under it once the drag threshold is passed.
    pointerStart = viewport->CanvasToLocal(event.pressPosition).value_or(Vector2{});
    contentStart = ContentPosition();
    dragging     = true;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (!dragging || !IsActiveAndEnabled() || !content || !viewport) return;
    Vector2 local    = viewport->CanvasToLocal(event.position).value_or(pointerStart);
    // Counted from the drag's start rather than the last event, so the elastic resistance is not
    // applied on top of itself.
    Vector2 position = contentStart + (local - pointerStart);
    if (movementType != MovementType::Unrestricted) {
        // Adding the whole offset puts the content on its bound; Elastic then gives part of the
        // pull back. Pulled 100 too far in a view of 500, it shows about 50 past the bound.
        Vector2 offset = OutOfBounds(position - ContentPosition());
        position += offset;
        if (movementType == MovementType::Elastic) {
            Bounds v = ViewBounds();
            if (offset.x != 0) position.x -= RubberDelta(offset.x, v.max.x - v.min.x);
            if (offset.y != 0) position.y -= RubberDelta(offset.y, v.max.y - v.min.y);
        }
    }
    SetContentPosition(position);
}

// Speed is kept, which is what LateUpdate glides on.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging = false; }

void ScrollRect::OnDisable() {
    // Later OnDrag calls from a finger still down are ignored until a new OnBeginDrag.
    dragging = false;
    speed    = {};
}

void ScrollRect::LateUpdate() {
    // Repeated each frame because viewport is public and can be replaced at run time.
    EnsureMask();
    if (!content || !viewport) return;
    float dt = Time::UnscaledDeltaTime();
    // The speed measurement below divides by dt.
    if (dt <= 0) return;
    Vector2 offset = movementType == MovementType::Unrestricted ? Vector2{} : OutOfBounds();
    if (!dragging && (offset != Vector2{} || speed != Vector2{})) {
        Vector2 position = ContentPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = Axis(speed, a);
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float at          = Axis(position, a);
                // Shares speed with the glide, so a flick that runs past the bound goes into the
                // spring without a jolt.
                Axis(position, a) = SmoothDamp(at, at + Axis(offset, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, two steps
                // of half a second each multiply by about 0.367, together 0.135.
                v *= std::pow(decelerationRate, dt);
                // Decay alone would hardly ever reach zero, so anything under one unit per second
                // counts as stopped.
                if (std::fabs(v) < 1) v = 0;
                Axis(position, a) += v * dt;
            } else {
                v = 0;
            }
        }
        // The glide above may have overshot; this brings it back to the bound before it is shown.
        if (movementType == MovementType::Clamped) position += OutOfBounds(position - ContentPosition());
        SetContentPosition(position);
    }
    if (dragging && inertia && hasPrevious) {
        Vector2 now = (ContentPosition() - previousPosition) / dt;
        // Blends in a part of the newest speed, 16 % at a dt of 0.016, so one jerky frame does not
        // decide the flick.
        speed       = Vector2::Lerp(speed, now, Mathf::Clamp01(dt * 10));
    }
    // Recorded when not dragging too, so a new drag does not measure from a stale position.
    previousPosition = ContentPosition();
    hasPrevious      = true;
}

void ScrollRect::EnsureMask() {
    RectTransform* view = viewport.Get();
    if (view && !view->Parts().mask) view->gameObject()->AddComponent<RectMask2D>();
}

void ScrollRect::Awake() {
    if (!viewport) viewport = GetComponent<RectTransform>();
    EnsureMask();
}

void ScrollRect::ResolveReferences(GameObject*) {
    // Without paths from a layout, references assigned in code are left as they are.
    if (!pathsSet) return;
    auto find = [&](const std::string& path, const char* key) -> RectTransform* {
        Transform*     t  = path.empty() ? transform() : transform()->Find(path);
        RectTransform* rt = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!rt)
            Debug::LogError(where + "." + key + ": no interface element at \"" + path + "\" below " +
                            gameObject()->Path());
        return rt;
    };
    // Skipped when empty, because find would return the scroll view's own element; for the
    // viewport that is the wanted default.
    if (!contentPath.empty()) content = find(contentPath, "content");
    viewport = find(viewportPath, "viewport");
}

void ScrollRect::Configure(const nlohmann::json& fields, const std::string& whereInLayout) {
    where = whereInLayout;
    FieldBinder bind(fields, where);
    bind.Field("content", contentPath);
    bind.Field("decelerationRate", decelerationRate).In(0, 1);
    bind.Field("elasticity", elasticity).In(0, 10);
    bind.Field("horizontal", horizontal);
    bind.Field("inertia", inertia);
    bind.Choice("movementType", movementType,
                {{"Unrestricted", MovementType::Unrestricted},
                 {"Elastic", MovementType::Elastic},
                 {"Clamped", MovementType::Clamped}});
    bind.Field("vertical", vertical);
    bind.Field("viewport", viewportPath);
    bind.Finish();
    // The paths name nodes of the layout; they are looked up in ResolveReferences.
    pathsSet = pathsSet || bind.Has("content") || bind.Has("viewport");
    // Also catches a layout that names only a viewport.
    if (pathsSet && contentPath.empty()) bind.Error("content", "a scroll view needs its content's path");
}

}  // namespace engine
