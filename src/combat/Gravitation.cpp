/*
 * Draws zombies near the well towards it by rewriting their walking speed, and puts the speeds
 * back when its time is up. Start copies range, duration and pull once; Update then ages the well
 * and visits the spawner's zombies; Expire resets them and removes the object. The left and right
 * flags on the zombies record which speed is in force, so it is written once per side and not once
 * per frame.
 */
#include "combat/Gravitation.h"

#include <cmath>

#include "combat/HitSupport.h"
#include "combat/Player.h"
#include "combat/Zombie.h"
#include "data/Monster_struct.h"
#include "data/Prop_struct.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "world/AiGenerate.h"

namespace {

template <class Visit>
void ForEachZombie(Visit visit) {
    if (!AiGenerate::aiGenerate) return;
    for (const engine::Ref<engine::GameObject>& ref : AiGenerate::aiGenerate->zombie) {
        engine::GameObject* object = ref.Get();
        if (!object) continue;
        if (Zombie* zombie = object->GetComponent<Zombie>()) visit(*zombie);
    }
}

}  // namespace

void Gravitation::Register() { engine::ComponentRegistry::Add<Gravitation>("Gravitation"); }

void Gravitation::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Finish();
}

void Gravitation::Start() {
    // Without a row, range and duration are both 0, so the well expires as soon as any time has
    // passed.
    const Prop_struct* row = hit::SelectedWeapon();
    atkRange               = row ? static_cast<float>(row->AtkRange) : 0;
    cdTime                 = row ? row->CdTime : 0;
    motionSpeed = Player::init && UIManager::init ? Player::init->CalWeaponDamage(UIManager::init->currentWeapon) : 0;
    time        = 0;
}

void Gravitation::Update() {
    time += engine::Time::DeltaTime();
    const engine::Vector3 well = transform()->Position();
    ForEachZombie([&](Zombie& zombie) {
        const engine::Vector3 at = zombie.transform()->Position();
        const float           dx = at.x - well.x, dy = at.y - well.y;
        if (std::sqrt(dx * dx + dy * dy) > atkRange) return;
        const Monster_struct* monster = hit::Monster(zombie.id);
        if (!monster) return;
        // The speed is taken from the table row, not from the current speed, so changes do not add
        // up: with MovingSpeed 2 and motionSpeed 3 it is -1 on the left and 5 on the right.
        if (at.x < well.x && !zombie.left) {
            zombie.speed = monster->MovingSpeed - motionSpeed;
            zombie.left  = true;
            zombie.right = false;
        } else if (at.x >= well.x && !zombie.right) {
            zombie.speed = monster->MovingSpeed + motionSpeed;
            zombie.right = true;
            zombie.left  = false;
        }
    });
    if (time > cdTime) Expire();
}

void Gravitation::Expire() {
    ForEachZombie([](Zombie& zombie) {
        if (const Monster_struct* monster = hit::Monster(zombie.id)) zombie.speed = monster->MovingSpeed;
        zombie.left  = false;
        zombie.right = false;
    });
    engine::Destroy(gameObject());
    // Disabled too, so that Update cannot expire the well again should the object outlive this
    // call.
    SetEnabled(false);
}
