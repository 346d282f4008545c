/*
 * Gives a pet bullet's hit its consequences on the zombie it struck: the damage number, the hurt
 * and freeze reactions, the effect and the bullet's removal.
 */
#include "combat/PetWeapon.h"

#include "combat/HitSupport.h"
#include "combat/Zombie.h"
#include "flow/UIManager.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void PetWeapon::BindWeaponFields(engine::FieldBinder& bind) {
    bind.Field("moveSpeed", moveSpeed).Above(0);
    bind.Field("effect", effect);
}

void PetWeapon::Attacked(engine::Collider2D*, engine::Transform* ts, double damage, bool bHeadShot) {
    Zombie* zombie = hit::ZombieOf(ts ? ts->gameObject() : nullptr);
    // A contact with something other than a zombie leaves the bullet flying and unspent.
    if (!zombie) return;
    const engine::Vector3 at = transform()->Position();
    if (UIManager::init)
        UIManager::init->SpawnDamgeText(at, damage, bHeadShot ? kHeadColor : kBodyColor,
                                        bHeadShot ? kHeadFontSize : kBodyFontSize, bHeadShot);
    zombie->Hurt();
    zombie->BeDongjie();
    const size_t which = bHeadShot ? 1 : 0;
    // With a single effect entry a head shot (index 1) draws nothing, while body hits still use
    // entry 0.
    if (which < effect.size())
        hit::CreateEffect(effect[which], {at.x + (bHeadShot ? kHeadEffectOffX : 0), at.y, at.z}, transform()->EulerZ(),
                          nullptr, kEffectSeconds);
    BeHurtObj = zombie->gameObject();
    spent     = true;
    engine::Destroy(gameObject());
}
