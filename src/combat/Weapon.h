#pragma once
// A thrown weapon in flight, created by the aiming component's burst routine
// under the spawner's weapon container (AiGenerate::weaponOBJ). It flies the
// very curve the aim dots showed, one time step per fixed step, from the
// position of `weaponTs` at its start:
//
//   HorizontalLine  p(t) = launch + v t,              v = 10 power (cos r, sin r)
//   Parabola        p(t) = launch + v t - g t^2 / 2,  v = a power (cos r, sin r)
//
// with r = `rotation` (degrees), g the magnitude of the physics gravity and t
// advanced by the selected weapon row's MotionSpeed / 100 each step. A Parabola
// weapon turns along its tangent; a bomb ("Boom" in its name) keeps its
// rotation. The thrower sets the fields right after creating it:
//
//   GameObject* obj = Resources::Create("Weapon/1001", AiGenerate::aiGenerate->weaponOBJ.Get());
//   Weapon* w = obj->GetComponent<Weapon>();
//   w->weaponTs = rayTransform; w->velocity = v; w->power = power; w->a = a;
//   w->type = locusType; w->rotation = angle;
//   AiHurt* hurt = obj->GetComponent<AiHurt>();
//   hurt->initSprit(); hurt->armsDamage = Player::init->CalWeaponDamage(index);
//
// How a throw ends:
//  1. A zombie's "Head", "Body" or "Shield" collider: AiHurt resolves it. A shield
//     sets AiHurt::reflex and the weapon flies back under physics at 30 % of its
//     launch velocity, turning along its motion.
//  2. A collider whose name contains "Ground": on the next fixed step a bomb,
//     ball or rocket bursts into AiHurt::effect[0] (with the camera shake of its
//     kind); an injector sticks where it landed for 1 s.
//  3. The collider named "Wall" (right of the screen): the weapon is gone.
//  A throw that hit nothing breaks the combo (the miss rules in Weapon.cpp).
//
// The object's name tells the kind: "Boom" (bomb), "Ball", "Rocket" are
// explosive, anything else ("Needle") pierces. It needs a kinematic Rigidbody2D
// and a trigger collider.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

class AiHurt;
class FrameAniamtion;

class Weapon : public engine::Component {
public:
    engine::Ref<engine::Transform>
                    weaponTs;             // the aiming component's transform; its position at start is the launch point
    int             type     = 0;         // BaseDefine::WeaponLocusType: Parabola 0, HorizontalLine 1
    float           rotation = 0;         // launch angle, degrees
    engine::Vector2 velocity{};           // launch velocity, recomputed every step
    float           a     = 0;            // throw strength from the aim; 10 for HorizontalLine
    float           power = 0;            // strength multiplier from the aim
    engine::Vector2 _weaponTs{};          // the launch point
    float           x           = 0;      // flight time t
    bool            isCollision = false;  // the ground was touched: handled on the next fixed step
    engine::Vector2 lastPos{};            // read by nothing
    bool            reflex       = false;  // read by nothing (the bounce flag is AiHurt::reflex)
    bool            run          = false;  // the bounce velocity has been given
    bool            isJudgeCombo = false;  // true from start; read by nothing
    engine::Ref<engine::Rigidbody2D> rigidbody2d;
    engine::Ref<AiHurt>              aiHurt;
    engine::Ref<FrameAniamtion>      frameAniamtion;
    float                            time = 0;  // read by nothing

    static constexpr float kBounceFactor  = -0.3f;  // velocity after a shield, of the launch velocity
    static constexpr float kHorizontalA   = 10;     // the strength of a HorizontalLine throw
    static constexpr float kEffectOffsetX = 0.18f;  // where a burst's effect appears, right of the weapon
    static constexpr float kStuckSeconds  = 1;      // an injector stays in the ground this long

    // The flight position at time t (without the bounce), for tests and tools.
    static engine::Vector2 FlightPoint(int locusType, engine::Vector2 launch, engine::Vector2 velocity, float gravity,
                                       float t);

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();  // the type name "Weapon" for templates
};
