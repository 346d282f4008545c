#include "platform/physics/CircleCollider2D.h"

#include <nlohmann/json.hpp>

#include "platform/physics/FieldReader.h"

namespace engine {

ColliderOutline CircleCollider2D::Outline() const {
    ColliderOutline outline;
    outline.circle = true;
    outline.center = offset;
    outline.radius = radius;
    return outline;
}

void CircleCollider2D::Configure(const nlohmann::json& fields, const std::string& where) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (ConfigureCommonField(it.key(), it.value(), where)) continue;
        if (it.key() != "radius") FailUnknownField(it.key(), where);
        const float value = FieldReader::Number(it.value(), where + ".radius");
        if (value < kMinExtent)
            FieldReader::Fail(where + ".radius", "a radius of at least 0.005", it.value());
        radius = value;
    }
}

}  // namespace engine
