/*
 * Records what game code asks of a body and leaves the simulation untouched until the physics
 * world collects it. Setters store the value and raise settingsChanged or velocityChanged, forces
 * add up in two sums, and a move target waits with its own flag. PhysicsWorld, a friend class,
 * reads these fields and writes velocities back. The enable, disable and destroy hooks enter the
 * body there and remove it.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldBinder.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Setting the same type again raises no flag, so it asks for no settings update.
    if (bodyType == type) return;
    bodyType        = type;
    settingsChanged = true;
}

void Rigidbody2D::SetVelocity(Vector2 worldUnitsPerSecond) {
    velocity        = worldUnitsPerSecond;
    velocityChanged = true;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity = degreesPerSecond;
    velocityChanged = true;
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale    = scale;
    settingsChanged = true;
}

void Rigidbody2D::SetMass(float kilograms) {
    mass            = std::max(kilograms, 0.0001f);
    settingsChanged = true;
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D frozen) {
    constraints     = frozen;
    settingsChanged = true;
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // Clears the rotation bit and keeps the position bits: with constraints 5 (X and rotation) and
    // freeze false, 5 & ~4 leaves 1, FreezePositionX.
    const auto rest = static_cast<uint8_t>(static_cast<uint8_t>(constraints) &
                                           ~static_cast<uint8_t>(RigidbodyConstraints2D::FreezeRotation));
    SetConstraints(static_cast<RigidbodyConstraints2D>(rest) |
                   (freeze ? RigidbodyConstraints2D::FreezeRotation : RigidbodyConstraints2D::None));
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force)
        pendingForce += force;
    else
        pendingImpulse += force;
}

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
    // A later call before the step overwrites the target, so the last one counts.
    hasMoveTarget = true;
    moveTarget    = worldPosition;
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddRigidbody(this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveRigidbody(this);
}

void Rigidbody2D::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveRigidbody(this);
}

void Rigidbody2D::Configure(const nlohmann::json& fields, const std::string& where) {
    using C = RigidbodyConstraints2D;
    FieldBinder bind(fields, where);
    bind.Field("angularVelocity", angularVelocity);
    bind.Choice("bodyType", bodyType,
                {{"Dynamic", RigidbodyType2D::Dynamic},
                 {"Kinematic", RigidbodyType2D::Kinematic},
                 {"Static", RigidbodyType2D::Static}});
    // The list replaces the constraints; freezeRotation, bound after it, then changes one of them.
    C frozen = C::None;
    bind.Each("constraints", [&](const FieldValue& name, size_t) {
        frozen = frozen | name.Choice<C>({{"FreezePositionX", C::FreezePositionX},
                                          {"FreezePositionY", C::FreezePositionY},
                                          {"FreezeRotation", C::FreezeRotation}});
    });
    // Without the key the present constraints stay; an empty list clears them to None.
    if (bind.Has("constraints")) constraints = frozen;
    bind.Custom("freezeRotation", [&](const FieldValue& freeze) { SetFreezeRotation(freeze.As<bool>()); });
    bind.Field("gravityScale", gravityScale);
    bind.Field("mass", mass).Above(0);
    bind.Field("velocity", velocity);
    bind.Finish();
    SetMass(mass);  // raised to the smallest mass the world takes
    // The binder writes the fields directly, past the setters, so both flags are raised by hand;
    // otherwise a body already in the world could keep its old values.
    settingsChanged = velocityChanged = true;
}

}  // namespace engine
