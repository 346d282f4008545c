#pragma once
// A headless fight for the thrown-weapon tests: the zombie scene (physics, the
// shipped tables, the real player and zombie templates, the spawner and the
// camera shaker) with the upgrade curves published, the ground the weapons land
// on and the weapon templates thrown by hand, as the aiming component throws
// them:
//
//   Weapon* w = Throw(1001, {-3, -1}, 0, 8, kLine);   // weapon 1001 straight to the right at 8 units/s
//   Weapon* b = Throw(1003, {-3, 0}, 45, 9);          // a bomb on its parabola
#include <filesystem>
#include <memory>
#include <string>

#include "ZombieTestScene.h"
#include "combat/AiHurt.h"
#include "combat/DamageTextPool.h"
#include "combat/Weapon.h"
#include "data/ReadUpgradeInfo.h"
#include "data/UpgradeInfo_class.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/TextMesh.h"

namespace weapon_test {

using zombie_test::ZombieScene;

class WeaponScene : public ZombieScene {
public:
    static constexpr int kParabola = 0;  // BaseDefine::WeaponLocusType
    static constexpr int kLine     = 1;

protected:
    static constexpr float kGroundTop = -3.2f;  // the top of the ground collider

    void SetUp() override {
        ZombieScene::SetUp();
        if (HasFatalFailure()) return;
        engine::DataFolder folder(std::filesystem::path(UV_BUILD_ASSETS) / "data");
        auto               upgrades = std::make_shared<UpgradeInfo_class>();
        for (const Prop_struct& weapon : ReadProp::init->Prop) {
            const std::string file = std::to_string(weapon.ID) + ".json";
            upgrades->UpgradeInfo[weapon.ID] =
                UpgradeInfo_class::RecordFromJson(engine::ParseJson(folder.ReadText(file).text, file), file);
        }
        ReadUpgradeInfo::instance = upgrades;

        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->tag                = "Ground";
        ground->transform()->SetPosition({0, kGroundTop - 0.5f, 0});
        auto* box      = ground->AddComponent<engine::BoxCollider2D>();
        box->size      = {80, 1};
        box->isTrigger = true;
        Frame();
    }

    void TearDown() override {
        ZombieScene::TearDown();
        ReadUpgradeInfo::instance.reset();
    }

    // Selects weapon `id` as the one in the hand (its row drives the flight).
    void Select(int id) { flow->currentWeapon = id - 1001; }

    // Weapon `id` thrown from `from` at `degrees` with strength `a` (power 1) on
    // `locus`, dealing `damage`; the weapon becomes the selected one.
    Weapon* Throw(int id, engine::Vector2 from, float degrees, float a, int locus = kParabola, float damage = 100) {
        Select(id);
        engine::GameObject* obj = runtime->Templates().Instantiate("Weapon/" + std::to_string(id), {from.x, from.y, 0},
                                                                   spawner->weaponOBJ->transform());
        if (!obj) throw std::runtime_error("template Weapon/" + std::to_string(id) + " did not load");
        obj->transform()->SetEulerZ(degrees);
        Weapon* w    = obj->GetComponent<Weapon>();
        w->velocity  = {};
        w->power     = 1;
        w->a         = a;
        w->type      = locus;
        w->rotation  = degrees;
        AiHurt* hurt = obj->GetComponent<AiHurt>();
        hurt->initSprit();
        hurt->armsDamage = damage;
        return w;
    }

    // The world height of a zombie's collider named `part` ("Head", "Body", "Shield").
    static float PartY(const Zombie* z, const char* part) { return z->transform()->Find(part)->Position().y; }

    // The texts of the damage numbers now showing.
    std::vector<std::string> NumbersShown() const {
        std::vector<std::string> out;
        if (!flow->damageTextPool) return out;
        std::vector<engine::TextMesh*> texts;
        flow->damageTextPool->gameObject()->GetComponentsInChildren(texts);
        for (engine::TextMesh* t : texts) out.push_back(t->text);
        return out;
    }

    // Fixed steps until `done` holds, at most `seconds` of them.
    template <class Done>
    bool RunUntil(Done done, double seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) Frame();
        return done();
    }
};

}  // namespace weapon_test
