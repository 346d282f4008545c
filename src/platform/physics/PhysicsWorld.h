#pragma once
// The 2D physics of a runtime: one Box2D world, stepped in every fixed step
// after the components' FixedUpdate, with the contacts it found dispatched
// after the step.
//
//   RegisterPhysicsComponents();                          // once, so templates can name them
//   runtime.AddSystem(std::make_unique<PhysicsWorld>());  // before objects with colliders exist
//   for (Collider2D* hit : Physics2D::OverlapPoint(worldPoint)) ...
//
// Bodies. A collider belongs to the nearest enabled Rigidbody2D on its object
// or an ancestor and keeps its pose relative to that object. The colliders of
// an object without one share bodies of their own that follow the object's
// transform: a static body for the solid colliders and, for the triggers, a
// dynamic body with gravity off. Box2D makes contacts only where one body is
// dynamic and never lets a sleeping dynamic body touch a static one, so
// triggers always ride on a dynamic body (those of a Kinematic or Static
// rigidbody on a dynamic companion that moves exactly with it) and no body
// ever sleeps.
//
// Each step:
//   1. build what changed: colliders switched on, off, re-parented, reshaped,
//      rigidbodies added, removed or re-configured;
//   2. write transforms that code moved since the last step into the bodies
//      (a teleport; a simulated body keeps its velocity);
//   3. hand over rigidbody requests (velocity, forces, MovePosition, constraints);
//   4. step Box2D;
//   5. write the poses of Dynamic and Kinematic bodies that moved into their
//      transforms (world position, z rotation in degrees);
//   6. dispatch the contacts.
//
// Contacts. When two colliders start to overlap and at least one of them is a
// trigger, OnTriggerEnter2D(other) is called once on every active component of
// each collider's object and of its rigidbody's object (when that is another
// object), on both sides. Two solid colliders collide instead. Callbacks may
// destroy objects, switch colliders off or change bodies: every call first
// checks that both colliders are still enabled and not being destroyed, so a
// side that was destroyed or switched off hears nothing more. Colliders of one
// body never touch each other; triggers of different objects do, rigidbody or not.
//
// Queries build pending changes first, so they see colliders as they are at the
// moment of the call.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/time/Runtime.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld final : public System {
public:
    static constexpr Vector2 kDefaultGravity{0, -9.81f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&)            = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of the current runtime; null when there is none.
    static PhysicsWorld* Find();

    Vector2 Gravity() const;
    void    SetGravity(Vector2 gravity);

    // One step of `seconds` as listed above. The fixed-step phase calls it with
    // the runtime's fixed step.
    void Step(float seconds);

    // Every collider whose shape contains the point, triggers included, nearest
    // first (lowest z of its object, then the earliest made).
    std::vector<Collider2D*> OverlapPoint(Vector2 worldPoint);

    int BodyCount() const;  // Box2D bodies, for tests and figures

    void OnPhase(FramePhase phase) override;

    // Called by the components as they are switched on and off.
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    void AddRigidbody(Rigidbody2D* body);
    void RemoveRigidbody(Rigidbody2D* body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Registers "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D" and
// "Rigidbody2D" with the ComponentRegistry; the host calls it once at start.
void RegisterPhysicsComponents();

}  // namespace engine
