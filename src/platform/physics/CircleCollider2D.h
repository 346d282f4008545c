#pragma once
// A circle around `offset` in its object's local space; a non-uniform scale uses
// the larger axis. Template fields: "radius" (above 0), "isTrigger", "offset".
#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    ColliderOutline Outline() const override;
    void            Configure(const nlohmann::json& fields, const std::string& where) override;
};

}  // namespace engine
