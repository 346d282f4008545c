#pragma once
// An axis-aligned box in its object's local space (it turns and scales with the
// object). Template fields: "size" ([width, height], both above 0), "isTrigger",
// "offset".
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};

    ColliderOutline Outline() const override;
    void            Configure(const nlohmann::json& fields, const std::string& where) override;
};

}  // namespace engine
