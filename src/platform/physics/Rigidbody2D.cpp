#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"
#include "platform/physics/FieldReader.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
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
    const auto rest = static_cast<uint8_t>(static_cast<uint8_t>(constraints) &
                                           ~static_cast<uint8_t>(RigidbodyConstraints2D::FreezeRotation));
    SetConstraints(static_cast<RigidbodyConstraints2D>(rest) |
                   (freeze ? RigidbodyConstraints2D::FreezeRotation : RigidbodyConstraints2D::None));
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) pendingForce += force;
    else pendingImpulse += force;
}

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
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
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string&    key   = it.key();
        const nlohmann::json& value = it.value();
        const std::string     at    = where + "." + key;
        if (key == "type") continue;
        if (key == "bodyType") {
            const std::string name = FieldReader::Text(value, at);
            if (name == "Dynamic") SetBodyType(RigidbodyType2D::Dynamic);
            else if (name == "Kinematic") SetBodyType(RigidbodyType2D::Kinematic);
            else if (name == "Static") SetBodyType(RigidbodyType2D::Static);
            else FieldReader::Fail(at, "\"Dynamic\", \"Kinematic\" or \"Static\"", value);
        } else if (key == "velocity") {
            SetVelocity(FieldReader::Vector(value, at));
        } else if (key == "angularVelocity") {
            SetAngularVelocity(FieldReader::Number(value, at));
        } else if (key == "gravityScale") {
            SetGravityScale(FieldReader::Number(value, at));
        } else if (key == "mass") {
            SetMass(FieldReader::PositiveNumber(value, at));
        } else if (key == "freezeRotation") {
            SetFreezeRotation(FieldReader::Bool(value, at));
        } else if (key == "constraints") {
            if (!value.is_array()) FieldReader::Fail(at, "a list of constraint names", value);
            RigidbodyConstraints2D frozen = RigidbodyConstraints2D::None;
            for (size_t i = 0; i < value.size(); ++i) {
                const std::string name = FieldReader::Text(value[i], at + "[" + std::to_string(i) + "]");
                if (name == "FreezePositionX") frozen = frozen | RigidbodyConstraints2D::FreezePositionX;
                else if (name == "FreezePositionY") frozen = frozen | RigidbodyConstraints2D::FreezePositionY;
                else if (name == "FreezeRotation") frozen = frozen | RigidbodyConstraints2D::FreezeRotation;
                else
                    FieldReader::Fail(at + "[" + std::to_string(i) + "]",
                                      "\"FreezePositionX\", \"FreezePositionY\" or \"FreezeRotation\"", value[i]);
            }
            SetConstraints(frozen);
        } else {
            throw TemplateError(where + ": unknown field \"" + key + "\"");
        }
    }
}

}  // namespace engine
