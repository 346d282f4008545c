#pragma once
// A gravity well: on the landing effect of the gravity weapon. For the selected
// weapon row's CdTime seconds it draws every zombie of the spawner within
// `atkRange` towards itself by changing its walking speed. Zombies walk
// leftwards, so one that has passed the well (on its left) walks at
// MovingSpeed - motionSpeed (slower, or back towards it) and one still
// approaching (on its right) at MovingSpeed + motionSpeed; a zombie is changed
// again only when it changes sides (Zombie::left / right). When the well
// expires it is removed and every zombie walks at its table speed again, those
// it never reached included. The pull is the weapon's damage value
// (Player::CalWeaponDamage).
#include "platform/core/Component.h"

class Gravitation : public engine::Component {
public:
    float time        = 0;  // seconds alive
    float atkRange    = 0;  // the selected weapon row's AtkRange, at start
    float motionSpeed = 0;  // speed change, world units per second

    void Start() override;
    void Update() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();  // the type name "Gravitation" for templates

private:
    void  Expire();
    float cdTime = 0;  // the row's CdTime when the well began: a weapon switch does not cut it short
};
