#pragma once
// The hazard a zombie drops on its "gh" animation event (Zombie::HoleDrop). It
// is pushed towards the player's hole target (Player::holeTargetPos) with
// `Force` along the unit vector to it every fixed step, vanishes on touching a
// collider tagged "Player" (it does no damage) and at the latest after
// `lifeTime` seconds. Its object needs a Dynamic Rigidbody2D with gravity
// scale 0 (`rigidbody2`, the one on its own object when the template names
// none) and a trigger collider.
//
// Template values: "lifeTime", "Force".
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

class Zombie;

class Hole : public engine::Component {
public:
    float                            lifeTime    = 5;  // seconds
    float                            currentLife = 0;
    engine::Ref<Zombie>              zombie;  // who dropped it; read by nothing here
    engine::Ref<engine::Rigidbody2D> rigidbody2;
    float                            Force = 10;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();  // the type name "Hole" for templates
};
