#include "platform/physics/PolygonCollider2D.h"

#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"
#include "platform/physics/FieldReader.h"

namespace engine {

ColliderOutline PolygonCollider2D::Outline() const {
    ColliderOutline outline;
    if (points.size() > static_cast<size_t>(ColliderOutline::kMaxPoints)) return outline;
    outline.count = static_cast<int>(points.size());
    for (size_t i = 0; i < points.size(); ++i) outline.points[i] = points[i] + offset;
    return outline;
}

void PolygonCollider2D::Configure(const nlohmann::json& fields, const std::string& where) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (ConfigureCommonField(it.key(), it.value(), where)) continue;
        if (it.key() != "points") FailUnknownField(it.key(), where);
        std::vector<Vector2> value = FieldReader::Vectors(it.value(), where + ".points");
        ColliderOutline      check;
        check.count = static_cast<int>(value.size());
        for (size_t i = 0; i < value.size() && i < check.points.size(); ++i) check.points[i] = value[i];
        if (value.size() > check.points.size()) check.count = 0;
        if (std::string problem = OutlineProblem(check); !problem.empty())
            throw TemplateError(where + ".points: " + problem + " (" + it.value().dump() + ")");
        points = std::move(value);
    }
}

}  // namespace engine
