/*
 * Supplies a polygon's corner points to the physics code as a fixed-size outline, and reads them
 * from template fields, checking the shape before it is stored.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/core/FieldBinder.h"

namespace engine {

ColliderOutline PolygonCollider2D::Outline() const {
    ColliderOutline outline;
    // Longer lists leave here, before the loop could write past the outline's points.
    if (points.size() > static_cast<size_t>(ColliderOutline::kMaxPoints)) return outline;
    outline.count = static_cast<int>(points.size());
    for (size_t i = 0; i < points.size(); ++i) outline.points[i] = points[i] + offset;
    return outline;
}

void PolygonCollider2D::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    BindCommonFields(bind);
    bind.Custom("points", [&](const FieldValue& value) {
        auto            read = value.As<std::vector<Vector2>>();
        ColliderOutline check;
        // A list too long for the array gets count 0, so OutlineProblem sees an empty outline, not
        // a cut-off polygon that might pass.
        check.count = read.size() > check.points.size() ? 0 : static_cast<int>(read.size());
        for (size_t i = 0; i < read.size() && i < check.points.size(); ++i) check.points[i] = read[i];
        if (std::string problem = OutlineProblem(check); !problem.empty())
            value.Error(problem + " (" + value.Json().dump() + ")");
        points = std::move(read);
    });
    bind.Finish();
}

}  // namespace engine
