/*
 * Describes a box as a four-point polygon and reads its size from template fields.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/core/FieldBinder.h"

namespace engine {

ColliderOutline BoxCollider2D::Outline() const {
    const Vector2   h = size * 0.5f;
    ColliderOutline outline;
    outline.count     = 4;
    // Counter-clockwise from the lower left with y up: size {1, 2} and offset {0, 1} give (-0.5,
    // 0), (0.5, 0), (0.5, 2), (-0.5, 2).
    outline.points[0] = offset + Vector2{-h.x, -h.y};
    outline.points[1] = offset + Vector2{h.x, -h.y};
    outline.points[2] = offset + Vector2{h.x, h.y};
    outline.points[3] = offset + Vector2{-h.x, h.y};
    return outline;
}

void BoxCollider2D::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    BindCommonFields(bind);
    bind.Custom("size", [&](const FieldValue& value) {
        const auto read = value.As<Vector2>();
        if (read.x < kMinExtent || read.y < kMinExtent) value.Fail("[width, height] of at least 0.005");
        size = read;
    });
    bind.Finish();
}

}  // namespace engine
