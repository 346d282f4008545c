#pragma once
// A pet's bullet that flies straight at the point it was aimed at, and on past
// it, at moveSpeed. On a zombie's "Head" or "Body" collider while the level is
// in play (not the zombie it already hit, not a dead one) it deals
//
//   damage = comboScore x (Damage x the monster's Head or Body)
//
// with the head shot also times the pet's IncreaseHeadShotRate, and then
// PetWeapon::Attacked. A "Shield" ends it without a number; so do the ground
// (a collider whose name holds "Ground") and the wall ("Wall"). A bullet that
// meets nothing goes after lifeTime seconds.
//
// Template values: those of PetWeapon, and "lifeTime" (seconds, above 0).
#include "combat/PetWeapon.h"

class NormalBullet : public PetWeapon {
public:
    engine::Vector3 direction{};  // unit vector of the flight
    float           lifeTime = 4;
    float           age      = 0;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();
};
