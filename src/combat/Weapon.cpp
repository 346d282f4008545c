/*
 * Moves a thrown weapon along a computed path and settles what happens when it lands or reaches
 * the wall. Start fixes the launch point and caches the components; FixedUpdate then places the
 * weapon from the flight parameter x until AiHurt reports a reflex, after which the rigid body
 * carries it. The trigger callback only flags a ground contact, which a fixed step handles, while
 * the wall ends the weapon directly. Both endings judge whether the throw missed and, if so, clear
 * the combo through Player::init.
 */
#include "combat/Weapon.h"

#include <cmath>
#include <exception>

#include "combat/AiHurt.h"
#include "combat/Bomb.h"
#include "combat/Gravitation.h"
#include "combat/HitSupport.h"
#include "combat/Player.h"
#include "data/BaseDefine.h"
#include "data/Prop_struct.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/SDKFuc.h"

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

// Told by object name alone; these kinds are destroyed on landing, while the others stick.
bool Explosive(const engine::GameObject* object) {
    return hit::NameHas(object, BaseDefine::Entity_Weapon_Boom) ||
           hit::NameHas(object, BaseDefine::Entity_Weapon_Ball) ||
           hit::NameHas(object, BaseDefine::Entity_Weapon_Rocket);
}

bool SomeWeaponOfTheThrowHit() { return Player::init && Player::init->MultipleShotBeHit; }

void BreakCombo() {
    if (Player::init) Player::init->Clear();
}

}  // namespace

void Weapon::Register() { engine::ComponentRegistry::Add<Weapon>("Weapon"); }

void Weapon::Configure(const nlohmann::json& fields, const std::string& where) {
    // Everything of a flight is set by the thrower; "type" names the component.
    engine::FieldBinder bind(fields, where);
    bind.Finish();
}

// Computed from the launch each time, so no error builds up over the steps. With launch (0, 0), v
// (10, 10), gravity 10 and t 1, the line gives (10, 10) and the parabola (10, 5).
engine::Vector2 Weapon::FlightPoint(int locusType, engine::Vector2 launch, engine::Vector2 v, float gravity, float t) {
    if (locusType == static_cast<int>(BaseDefine::WeaponLocusType::HorizontalLine))
        return {launch.x + v.x * t, launch.y + v.y * t};
    return {launch.x + v.x * t, launch.y + v.y * t - 0.5f * gravity * t * t};
}

void Weapon::Start() {
    isJudgeCombo = true;
    if (SDKFuc::instance) {
        // A failed report is only logged, so the flight set-up below still runs.
        try {
            if (const Prop_struct* row = hit::SelectedWeapon())
                SDKFuc::instance->LogEvent(BaseDefine::GA_EVENT_Weapon, {{"Use", std::to_string(row->ID)}});
        } catch (const std::exception& ex) {
            engine::Debug::LogWarning(std::string("Weapon: analytics report failed: ") + ex.what());
        } catch (...) {
            engine::Debug::LogWarning("Weapon: analytics report failed");
        }
    }
    // Without a thrower (a weapon placed by hand) the flight starts where it is.
    const engine::Vector3 from = weaponTs ? weaponTs->Position() : transform()->Position();
    // Copied once: a thrower that moves later does not drag the path along.
    _weaponTs                  = {from.x, from.y};
    rigidbody2d                = GetComponent<engine::Rigidbody2D>();
    aiHurt                     = GetComponent<AiHurt>();
    // The frame animation is fetched by AiHurt::initSprit and read from there.
    if (AiHurt* hurt = aiHurt.Get()) frameAniamtion = hurt->frameAniamtion;
}

void Weapon::FixedUpdate() {
    using Locus = BaseDefine::WeaponLocusType;
    if (type == static_cast<int>(Locus::HorizontalLine)) a = kHorizontalA;
    const float theta          = rotation / kDegrees;
    // This stays the launch velocity, not the current one: a * power = 10 at rotation 60 gives
    // about (5, 8.66).
    velocity                   = {a * power * std::cos(theta), a * power * std::sin(theta)};
    const engine::Vector2 gv   = engine::Physics2D::Gravity();
    const float           g    = std::sqrt(gv.x * gv.x + gv.y * gv.y);
    const float           t    = x;
    AiHurt*               hurt = aiHurt.Get();
    engine::Transform*    self = transform();

    if (hurt && hurt->reflex) {
        // Off a shield: physics carries it back, turned along its motion.
        engine::Rigidbody2D* body = rigidbody2d.Get();
        if (body) {
            const engine::Vector2 motion = body->Velocity();
            if (motion.x != 0 || motion.y != 0) self->SetEulerZ(std::atan2(motion.y, motion.x) * kDegrees);
            // Done once, since repeating it would overwrite what gravity and contacts have done to
            // the body. The flight parameter no longer advances from here on.
            if (!run) {
                run = true;
                body->SetBodyType(engine::RigidbodyType2D::Dynamic);
                body->SetVelocity({kBounceFactor * velocity.x, kBounceFactor * velocity.y});
            }
        }
    } else {
        const engine::Vector2 at = FlightPoint(type, _weaponTs, velocity, g, t);
        self->SetPosition({at.x, at.y, self->Position().z});
        // The angle is the slope of the path: with velocity (10, 10), g 10 and t 1 the vertical
        // part is 0 and the weapon lies level at its peak.
        if (type == static_cast<int>(Locus::Parabola) && !hit::NameHas(gameObject(), BaseDefine::Entity_Weapon_Boom))
            self->SetEulerZ(std::atan2(velocity.y - g * t, velocity.x) * kDegrees);
        const Prop_struct* row = hit::SelectedWeapon();
        // The row sets the pace along the curve, not its shape; without a row x stands still and
        // the weapon hovers.
        x += (row ? row->MotionSpeed : 0) / 100;
    }

    if (!isCollision) return;
    isCollision = false;
    // A throw of which nothing hit breaks the combo: an injector that lands.
    if (!(hurt && hurt->isAttack) && !Explosive(gameObject()) && !SomeWeaponOfTheThrowHit()) BreakCombo();

    if (Explosive(gameObject())) {
        const engine::Vector3 at = self->Position();
        // Without an effect the weapon still shakes the view where its kind does, and is
        // destroyed.
        if (hurt && !hurt->effect.empty()) {
            engine::GameObject* burst =
                hit::CreateEffect(hurt->effect[0], {at.x + kEffectOffsetX, at.y, at.z}, self->EulerZ(), nullptr, 0);
            // A blast and a well end themselves; any other burst is a picture for a second.
            if (burst && !burst->GetComponent<Bomb>() && !burst->GetComponent<Gravitation>())
                engine::Destroy(burst, AiHurt::kEffectSeconds);
        }
        if (hit::NameHas(gameObject(), BaseDefine::Entity_Weapon_Boom)) hit::ShakeForBomb();
        if (hit::NameHas(gameObject(), BaseDefine::Entity_Weapon_Rocket)) {
            hit::ShakeForRocket();
            // A rocket that bursts without having passed through anybody is a miss.
            if (!hurt || !hurt->BeHurtObj) BreakCombo();
        }
        engine::Destroy(gameObject());
        return;
    }
    // An injector sticks where it landed for a second.
    AiHurt::Stick(gameObject(), rigidbody2d.Get(), nullptr, kStuckSeconds);
}

void Weapon::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (!object) return;
    // Ground matches any name containing the word, the wall only its exact name.
    if (object->name.find(BaseDefine::Entity_Collision_Ground) != std::string::npos) {
        isCollision = true;
        return;
    }
    if (object->name != BaseDefine::Entity_Collision_Wall) return;
    AiHurt*    hurt         = aiHurt.Get();
    // At the wall a bomb can be a miss, unlike on the ground. A ball does not break the combo, and
    // a rocket is judged by BeHurtObj alone in the second branch.
    const bool ballOrRocket = hit::NameHas(gameObject(), BaseDefine::Entity_Weapon_Ball) ||
                              hit::NameHas(gameObject(), BaseDefine::Entity_Weapon_Rocket);
    if (!(hurt && hurt->isAttack) && !ballOrRocket && !SomeWeaponOfTheThrowHit())
        BreakCombo();
    else if (hit::NameHas(gameObject(), BaseDefine::Entity_Weapon_Rocket) && (!hurt || !hurt->BeHurtObj))
        BreakCombo();
    // Nothing bursts or sticks here, explosives included.
    engine::Destroy(gameObject());
}
