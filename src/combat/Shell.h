#pragma once
// The projectile a Shell zombie fires (created by Zombie::ShellFaShe under the
// spawner's `shell` container). It flies a fixed arc measured from the firing
// zombie's muzzle, so it moves along with its zombie:
//
//   y = a s^2 + b s + c above the muzzle, s the distance travelled leftwards,
//   a = -0.2, b = 2.4 (2.0 during a monster introduction), c = 0, and s grows
//   by moveSpeed = 0.1 per fixed step (peak 7.2 high at s = 6; with b = 2.0,
//   5 high at s = 5).
//
// Whatever the zombie hands over for a, b, c and moveSpeed is replaced at
// start. A collider tagged "Player" takes the blow (Player::PlayerBeHit(id))
// and the shell is gone; when that blow knocked the player back, the firing
// zombie (if it still lives) waits 2 s before walking on. A collider tagged
// "Ground" ends the shell on the next step, and so does the level leaving play.
// The shell's object needs a trigger collider.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

class Zombie;

class Shell : public engine::Component {
public:
    int                            id    = 0;  // monster id of the firing zombie: its Atk is the blow
    float                          speed = 0;  // the firing zombie's walking speed; nothing depends on it
    int                            time  = 1;  // read by nothing
    engine::Ref<engine::Transform> pointA;     // the firing zombie's muzzle
    engine::Ref<engine::Transform> pointB;     // origin of the arc: pointA from start
    float                          a         = 0;
    float                          b         = 0;
    float                          c         = 0;
    float                          moveSpeed = 0;      // distance added to x per fixed step
    float                          x         = 0;      // distance travelled along the arc
    bool                           beDestroy = false;  // the ground was touched: gone on the next step
    engine::Ref<Zombie>            Attacker;

    static constexpr float kArcA             = -0.2f;
    static constexpr float kArcB             = 2.4f;
    static constexpr float kArcBIntroduction = 2.0f;
    static constexpr float kStep             = 0.1f;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();  // the type name "Shell" for templates
};
