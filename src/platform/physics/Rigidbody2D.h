#pragma once
// A body simulated by the physics world. Its colliders are the Collider2D
// components on its object and on descendants that have no Rigidbody2D of their
// own (see PhysicsWorld.h).
//
//   auto* body = weapon->AddComponent<Rigidbody2D>();
//   body->SetGravityScale(0);
//   body->SetVelocity({3, 4});                        // world units per second
//   body->AddForce({0, 10}, ForceMode2D::Impulse);    // mass x velocity change
//   body->SetBodyType(RigidbodyType2D::Static);       // stops and stays where it is
//
//   Dynamic    moved by the simulation: gravity, forces, velocity, collisions.
//   Kinematic  moved by its velocity (or MovePosition) and by code; gravity,
//              forces and collisions do not move it.
//   Static     moved only by code.
//
// Settings and requests are kept here and handed to the simulation before the
// next physics step, so they may be made at any time (also before the body
// exists and inside contact callbacks). Velocity() and AngularVelocity() are
// what the last step ended with, or what code set since. After each step the
// pose of a Dynamic or Kinematic body is written into its transform (world
// position, z rotation in degrees); when code sets the transform between steps
// the body is moved there before the next step (a teleport; its velocity stays).
//
// Box2D caps how far a body travels in one step (2 units, that is 100 units per
// second at the 0.02 s step); teleports and a Kinematic MovePosition are not capped.
//
// Template fields: "bodyType" ("Dynamic", "Kinematic", "Static"), "velocity"
// ([x, y]), "angularVelocity" (degrees per second), "gravityScale", "mass"
// (above 0), "freezeRotation" (bool), "constraints" (a list of
// "FreezePositionX", "FreezePositionY", "FreezeRotation").
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: a push in newtons, acting for the next step. Impulse: a change of
// momentum, mass x velocity, applied at once at the next step.
enum class ForceMode2D { Force, Impulse };

enum class RigidbodyConstraints2D : uint8_t {
    None            = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation  = 4,
    FreezePosition  = FreezePositionX | FreezePositionY,
    FreezeAll       = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

class Rigidbody2D final : public Component {
public:
    RigidbodyType2D BodyType() const { return bodyType; }
    void            SetBodyType(RigidbodyType2D type);

    Vector2 Velocity() const { return velocity; }
    void    SetVelocity(Vector2 worldUnitsPerSecond);
    float   AngularVelocity() const { return angularVelocity; }  // degrees per second, counter-clockwise
    void    SetAngularVelocity(float degreesPerSecond);

    float GravityScale() const { return gravityScale; }
    void  SetGravityScale(float scale);
    float Mass() const { return mass; }
    void  SetMass(float kilograms);  // values below 0.0001 are raised to it

    RigidbodyConstraints2D Constraints() const { return constraints; }
    void                   SetConstraints(RigidbodyConstraints2D frozen);
    bool FreezeRotation() const { return HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    // Dynamic bodies only; requests add up until the next step.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to a world position during the next step, sweeping through
    // what lies between (contacts on the way are reported). A Static body jumps there.
    void MovePosition(Vector2 worldPosition);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

private:
    friend class PhysicsWorld;  // applies the requests below and writes back the velocities

    RigidbodyType2D        bodyType = RigidbodyType2D::Dynamic;
    Vector2                velocity{};
    float                  angularVelocity = 0;
    float                  gravityScale    = 1;
    float                  mass            = 1;
    RigidbodyConstraints2D constraints     = RigidbodyConstraints2D::None;

    // Waiting for the next step (or for the body to be made).
    bool    settingsChanged = true;  // type, gravity scale, mass, constraints
    bool    velocityChanged = true;
    Vector2 pendingForce{};
    Vector2 pendingImpulse{};
    bool    hasMoveTarget = false;
    Vector2 moveTarget{};
};

}  // namespace engine
