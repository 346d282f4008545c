/*
 * Holds what the collider shapes share: finding the body that carries them, judging whether an
 * outline is usable, and joining or leaving the physics world. The enable, disable and destroy
 * hooks do nothing when no world is found.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // The search starts at the collider's own object, and a disabled body is passed over in favour
    // of one further up.
    for (GameObject* o = gameObject(); o; o = o->parent())
        for (Rigidbody2D* body : o->GetComponents<Rigidbody2D>())
            if (body->IsActiveAndEnabled()) return body;
    return nullptr;
}

std::string Collider2D::OutlineProblem(const ColliderOutline& outline) {
    if (outline.circle) {
        if (!std::isfinite(outline.radius) || outline.radius < kMinExtent) return "the radius is too small";
        return {};
    }
    const int n = outline.count;
    if (n < 3 || n > ColliderOutline::kMaxPoints)
        return "a polygon needs 3 to " + std::to_string(ColliderOutline::kMaxPoints) + " points";
    const auto& p = outline.points;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return "a point is not a finite number";
        // Compares all pairs, not just neighbours, so an outline that returns to an earlier point
        // is refused too.
        for (int j = i + 1; j < n; ++j)
            if (Vector2::Distance(p[i], p[j]) < kMinExtent) return "two points are too close together";
    }
    // Convex means every turn goes the same way (a straight or reversed turn is
    // refused) and the turns add up to one full round (a star winds twice).
    float sign = 0, turning = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        const Vector2 in = b - a, out = c - b;
        // The cross product of two successive edges: positive for a left turn, negative for a
        // right turn, near zero for a straight line or a reversal.
        const float   turn = in.x * out.y - in.y * out.x;
        if (std::fabs(turn) < kMinExtent * kMinExtent) return "the points do not make a convex outline";
        if (sign == 0)
            sign = turn;
        else if ((turn > 0) != (sign > 0))
            return "the points do not make a convex outline";
        // Adds the signed angle of the turn. A square gives four quarter turns, 2 pi in all; a
        // five-pointed star gives five turns of 144 degrees, 4 pi in all, and fails below.
        turning += std::atan2(turn, Vector2::Dot(in, out));
    }
    // The absolute value admits both windings.
    if (std::fabs(std::fabs(turning) - 2 * Mathf::PI) > 0.01f) return "the points do not make a convex outline";
    return {};
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(this);
}

void Collider2D::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(this);
}

void Collider2D::BindCommonFields(FieldBinder& bind) {
    bind.Field("isTrigger", isTrigger);
    bind.Field("offset", offset);
}

}  // namespace engine
