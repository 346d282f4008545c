/*
 * Flies a pet's bullet in a straight line and settles what it hits. Start fixes the direction
 * once, FixedUpdate moves and ages the bullet, and OnTriggerEnter2D sorts the contact: ground and
 * wall, shield, then head or body. `spent` is the shared end mark, set together with each Destroy
 * here so that later contacts are ignored.
 */
#include "combat/NormalBullet.h"

#include <cmath>
#include <string_view>

#include "combat/HitSupport.h"
#include "combat/Player.h"
#include "combat/Zombie.h"
#include "data/Monster_struct.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Time.h"

void NormalBullet::Register() { engine::ComponentRegistry::Add<NormalBullet>("NormalBullet"); }

void NormalBullet::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    BindWeaponFields(bind);
    bind.Field("lifeTime", lifeTime).Above(0);
    bind.Finish();
}

void NormalBullet::Start() {
    const engine::Vector3 at = transform()->Position();
    const float           dx = TargetPosition.x - at.x, dy = TargetPosition.y - at.y;
    // Dividing by the distance gives a unit vector, so moveSpeed alone sets the pace: an offset of
    // (3, 4) becomes (0.6, 0.8).
    const float           d = std::hypot(dx, dy);
    // Aimed at its own muzzle: it flies the way it is turned.
    const float turn = transform()->EulerZ() / 57.29578f;
    direction        = d > 0 ? engine::Vector3{dx / d, dy / d, 0} : engine::Vector3{std::cos(turn), std::sin(turn), 0};
}

void NormalBullet::FixedUpdate() {
    const float dt = engine::Time::FixedDeltaTime();
    age += dt;
    if (age >= lifeTime) {
        spent = true;
        engine::Destroy(gameObject());
        return;
    }
    const engine::Vector3 at = transform()->Position();
    transform()->SetPosition({at.x + direction.x * moveSpeed * dt, at.y + direction.y * moveSpeed * dt, at.z});
}

void NormalBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    // Several contacts may arrive in one step: the first that ends the bullet wins.
    if (!other || spent) return;
    engine::GameObject* hitObject = other->gameObject();
    const std::string&  name      = hitObject->name;
    // Tested before InPlay, so ground and wall end the bullet even while the level is not in play.
    if (name.find("Ground") != std::string::npos || name == "Wall") {
        spent = true;
        engine::Destroy(gameObject());
        return;
    }
    if (!hit::InPlay()) return;
    if (hitObject->CompareTag("Shield")) {
        spent = true;
        engine::Destroy(gameObject());
        return;
    }
    const bool head = hitObject->CompareTag("Head");
    if (!head && !hitObject->CompareTag("Body")) return;
    Zombie* zombie = hit::ZombieOf(hitObject);
    if (!zombie || BeHurtObj == zombie->gameObject() || zombie->currenthp <= 0) return;
    const Monster_struct* monster = hit::Monster(zombie->id);
    if (!monster) return;
    const double combo  = Player::init ? Player::init->comboScore : 1;
    // With comboScore 2, Damage 10, a Head factor of 1.5 and a pet rate of 1.2, a head shot takes
    // 2 x (10 x 1.8) = 36 hit points.
    const double factor = head ? monster->Head * hit::PetHeadShotRate() : monster->Body;
    const double damage = combo * (Damage * factor);
    zombie->currenthp -= static_cast<float>(damage);
    Attacked(other, hitObject->transform(), damage, head);
    // Hurt is called here for a killing hit only, after Attacked has been given the damage.
    if (zombie->currenthp <= 0) zombie->Hurt();
}
