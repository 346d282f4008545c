#pragma once
// A convex polygon of 3 to 8 points (either winding) in its object's local
// space, shifted by `offset`. A concave outline is refused: split it into
// several colliders. Template fields: "points" ([[x, y], ...]), "isTrigger",
// "offset".
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    // More than kMaxPoints points give an empty outline, which the world refuses.
    ColliderOutline Outline() const override;
    void            Configure(const nlohmann::json& fields, const std::string& where) override;
};

}  // namespace engine
