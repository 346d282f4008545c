#pragma once
// A 2D collision shape on a GameObject: the base of BoxCollider2D,
// CircleCollider2D and PolygonCollider2D. How colliders, bodies and contacts
// fit together is described in PhysicsWorld.h.
//
//   auto* box      = object->AddComponent<BoxCollider2D>();
//   box->size      = {1, 2};
//   box->isTrigger = true;         // reports OnTriggerEnter2D, never pushes
//   box->offset    = {0, 1};       // takes effect at the next physics step or query
//
// The fields are plain values: the world compares them (and the object's scale
// and, for a collider below its rigidbody, its pose relative to it) with what
// it built before every step and every query, and rebuilds the shape when they
// differ. A rebuilt shape starts new contacts, so an overlap that goes on
// across a change of shape reports one more enter.
//
// Template fields: "isTrigger" (bool), "offset" ([x, y]) and the shape's own.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class FieldBinder;
class Rigidbody2D;

// A collider's shape as the world builds it: a circle, or a convex polygon of 3
// to kMaxPoints points in either winding.
struct ColliderOutline {
    static constexpr int kMaxPoints = 8;  // what one Box2D polygon holds

    bool                            circle = false;
    Vector2                         center{};  // circle
    float                           radius = 0;
    std::array<Vector2, kMaxPoints> points{};  // polygon; unused entries stay zero
    int                             count = 0;

    bool operator==(const ColliderOutline&) const = default;
};

class Collider2D : public Component {
public:
    bool    isTrigger = false;
    Vector2 offset{};  // in the object's local space, scaled with the object

    // The nearest enabled Rigidbody2D on this object or an ancestor, whose body
    // carries this collider; null when the collider has a body of its own.
    Rigidbody2D* AttachedRigidbody() const;

    // The shape in the object's local space, offset applied, before the object's scale.
    virtual ColliderOutline Outline() const = 0;

    // Why an outline cannot make a shape (too small, too many points, not
    // convex), or empty when it can. Edges and radii below kMinExtent do not
    // collide reliably.
    static constexpr float kMinExtent = 0.005f;
    static std::string     OutlineProblem(const ColliderOutline& outline);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Binds the fields every collider has ("isTrigger", "offset").
    void BindCommonFields(FieldBinder& bind);
};

}  // namespace engine
