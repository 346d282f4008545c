/*
 * Describes a circle by centre and radius and reads the radius from template fields.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/core/FieldBinder.h"

namespace engine {

ColliderOutline CircleCollider2D::Outline() const {
    ColliderOutline outline;
    // This flag makes OutlineProblem check the radius and ignore the polygon points, which stay at
    // their defaults.
    outline.circle = true;
    outline.center = offset;
    outline.radius = radius;
    return outline;
}

void CircleCollider2D::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    BindCommonFields(bind);
    bind.Custom("radius", [&](const FieldValue& value) {
        const auto read = value.As<float>();
        if (read < kMinExtent) value.Fail("a radius of at least 0.005");
        radius = read;
    });
    bind.Finish();
}

}  // namespace engine
