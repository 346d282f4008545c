#pragma once
// What a pet's bullet carries and what its hit does; the flight is the derived
// component's (NormalBullet). The pet sets Damage and TargetPosition when it
// fires.
//
// Attacked (after the damage has been taken off the zombie's health): the
// number at the bullet ("#FFFFFF" 6 for a head shot, "#ec2b5a" 5 for the body),
// the zombie's hurt reaction and freeze, the hit effect (effect[1] for the head,
// half a unit to the right, effect[0] for the body) with the bullet's turn under
// the thrown-weapon container for 1 s, BeHurtObj = the zombie, and the bullet
// goes. A pet's hit never raises the player's combo nor shortens the pet's
// cooldown.
//
// Template values: "moveSpeed" (units a second, above 0), "effect" (hit effect
// templates: [0] body, [1] head).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider2D;
class FieldBinder;
class GameObject;
class Transform;
}  // namespace engine

class PetWeapon : public engine::Component {
public:
    engine::Vector3                 TargetPosition{};
    float                           Damage    = 0;
    float                           moveSpeed = 10;
    engine::Ref<engine::GameObject> BeHurtObj;
    std::vector<std::string>        effect;
    bool                            spent = false;  // hit, stopped or gone: later contacts count for nothing

    static constexpr const char* kHeadColor      = "#FFFFFF";
    static constexpr int         kHeadFontSize   = 6;
    static constexpr const char* kBodyColor      = "#ec2b5a";
    static constexpr int         kBodyFontSize   = 5;
    static constexpr float       kHeadEffectOffX = 0.5f;
    static constexpr float       kEffectSeconds  = 1;

    void Attacked(engine::Collider2D* collision, engine::Transform* ts, double damage, bool bHeadShot);

protected:
    void BindWeaponFields(engine::FieldBinder& bind);
};
