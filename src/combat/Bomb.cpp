/*
 * Deals a blast's area damage once, when the explosion effect starts, then leaves the effect to
 * time out. Start fixes the range and weapon damage first, then walks the spawner's zombies, using
 * PartWithin to find the part where each damage number appears. Whoever creates the effect must
 * set targetOBJ and combo before Start runs, because the skip of the struck zombie and the closing
 * combo decision read them.
 */
#include "combat/Bomb.h"

#include <cmath>
#include <vector>

#include "combat/AiHurt.h"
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
#include "world/AiGenerate.h"
#include "world/Pet.h"

namespace {

// The zombie's own transform or the first of its descendants, in order, within
// `range` of `centre`; null when no part is.
engine::Transform* PartWithin(engine::Transform* root, engine::Vector3 centre, float range) {
    const engine::Vector3 at = root->Position();
    const float           dx = at.x - centre.x, dy = at.y - centre.y;
    // Depth is ignored and the edge counts as inside: a part 3 across and 4 up is 5 away, so a
    // range of 5 reaches it.
    if (std::sqrt(dx * dx + dy * dy) <= range) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (engine::Transform* part = PartWithin(root->GetChild(i), centre, range)) return part;
    return nullptr;
}

}  // namespace

void Bomb::Register() { engine::ComponentRegistry::Add<Bomb>("Bomb"); }

void Bomb::Configure(const nlohmann::json& fields, const std::string& where) {
    // Everything is taken from the weapon and the hit at start.
    engine::FieldBinder bind(fields, where);
    bind.Finish();
}

void Bomb::Start() {
    Player* player = Player::init;
    if (player && player->IsPlayerWillDie()) {
        // Leaving here skips both SetCombo and Clear, so a cancelled blast neither raises nor
        // breaks the combo.
        engine::Destroy(gameObject());
        return;
    }
    const Prop_struct* row = hit::SelectedWeapon();
    atkRange               = row ? static_cast<float>(row->AtkRange) : 0;
    armsDamage             = player && UIManager::init ? player->CalWeaponDamage(UIManager::init->currentWeapon) : 0;

    const engine::Vector3 centre = transform()->Position();
    if (AiGenerate* spawner = AiGenerate::aiGenerate) {
        // A copy: a kill may lead to changes of the list.
        const std::vector<engine::Ref<engine::GameObject>> zombies = spawner->zombie;
        for (const engine::Ref<engine::GameObject>& ref : zombies) {
            engine::GameObject* object = ref.Get();
            // The copied list can hold zombies that an earlier pass of this loop removed, so each
            // reference is resolved again before use.
            if (!object || !object->ActiveInHierarchy() || ref == targetOBJ) continue;
            Zombie* zombie = object->GetComponent<Zombie>();
            if (!zombie) continue;
            engine::Transform* part = PartWithin(object->transform(), centre, atkRange);
            if (!part) continue;
            const Monster_struct* monster    = hit::Monster(zombie->id);
            const double          comboScore = player ? player->comboScore : 1;
            // With multiplier 2, weapon damage 10, Head 1.5 and pet rate 1 this gives 2 x (10 x
            // 1.5 x 1) = 30. Without a monster row the damage is 0, yet the zombie still counts
            // towards combo.
            damage   = comboScore * (armsDamage * (monster ? monster->Head : 0) * hit::PetHeadShotRate());
            color    = AiHurt::kHeadColor;
            fontSize = AiHurt::kHeadFontSize;
            ++combo;
            // A blast hits as a head shot (its damage is the head's).
            if (UIManager::init) UIManager::init->SpawnDamgeText(part->Position(), damage, color, fontSize, true);
            zombie->currenthp -= static_cast<float>(damage);
            zombie->Hurt();
        }
    }
    // If combo came in as 1 and two more zombies were reached, it is 3 here: one SetCombo call,
    // and 3 passed to the pet.
    if (combo > 0) {
        if (player) player->SetCombo();
        if (Pet::Instance) Pet::Instance->DeuceCDTime(true, combo);
    } else if (player) {
        player->Clear();
    }
    engine::Destroy(gameObject(), kLifetime);
}
