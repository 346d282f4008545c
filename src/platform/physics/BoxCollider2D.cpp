#include "platform/physics/BoxCollider2D.h"

#include <nlohmann/json.hpp>

#include "platform/physics/FieldReader.h"

namespace engine {

ColliderOutline BoxCollider2D::Outline() const {
    const Vector2   h = size * 0.5f;
    ColliderOutline outline;
    outline.count     = 4;
    outline.points[0] = offset + Vector2{-h.x, -h.y};
    outline.points[1] = offset + Vector2{h.x, -h.y};
    outline.points[2] = offset + Vector2{h.x, h.y};
    outline.points[3] = offset + Vector2{-h.x, h.y};
    return outline;
}

void BoxCollider2D::Configure(const nlohmann::json& fields, const std::string& where) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (ConfigureCommonField(it.key(), it.value(), where)) continue;
        if (it.key() != "size") FailUnknownField(it.key(), where);
        const Vector2 value = FieldReader::Vector(it.value(), where + ".size");
        if (value.x < kMinExtent || value.y < kMinExtent)
            FieldReader::Fail(where + ".size", "[width, height] of at least 0.005", it.value());
        size = value;
    }
}

}  // namespace engine
