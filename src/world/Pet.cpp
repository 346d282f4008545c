#include "world/Pet.h"

#include <charconv>

#include "combat/Player.h"
#include "data/Data.h"
#include "data/ReadPet.h"
#include "data/ReadUpgradeInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/FindNode.h"

Pet* Pet::Instance = nullptr;

void Pet::Register() { engine::ComponentRegistry::Add<Pet>("Pet"); }

void Pet::Awake() {
    if (!Instance) Instance = this;
    attackCd              = 0;
    IncreaseDamageRate    = 1;
    IncreaseMovespeedRate = 1;
    IncreaseHeadShotRate  = 1;
    PetShieldHPValue      = 0;
    animaStatus           = BaseDefine::PetStatus::Init;
}

void Pet::Configure(const nlohmann::json& fields, const std::string& where) {
    configuredAt = where;
    engine::FieldBinder bind(fields, where);
    bind.Field("BulletPrefab", BulletPrefab);
    bind.Field("BulletPoint", bulletPointNode);
    bind.Field("audioSource", audioSourceNode);
    bind.Finish();
}

void Pet::ResolveReferences(engine::GameObject*) {
    try {
        if (!bulletPointNode.empty())
            BulletPoint = engine::FindNode<engine::GameObject>(this, bulletPointNode)->transform();
        if (!audioSourceNode.empty()) audioSource = engine::FindNode<engine::AudioSource>(this, audioSourceNode);
    } catch (const engine::TemplateError& error) {
        throw engine::TemplateError(configuredAt + ": " + error.what());
    }
}

void Pet::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Pet::InitBaseData(int petIndex) {
    if (!engine::Expect(ReadPet::init, "ReadPet") || petIndex < 0 ||
        petIndex >= static_cast<int>(ReadPet::init->Pet.size()))
        return;
    const Pet_struct& row = ReadPet::init->Pet[static_cast<size_t>(petIndex)];
    ID                    = row.ID;
    Name                  = row.Name;
    Des                   = row.Des;
    AttackRateA           = row.AttackRateA;
    AttackRateB           = row.AttackRateB;
    AttackRateC           = row.AttackRateC;
    AttackDeviation       = row.AttackDeviation;
    AttackCDTime          = row.AttackCDTime;
    HeadShotTime          = row.HeadShotTime;
    HitTime               = row.HitTime;
    ActiveType            = row.ActiveType;
    PassiveType           = row.PassiveType;
    PosIndex              = row.PosIndex;
    PosOffsetX            = row.PosOffsetX;
    PosOffsetY            = row.PosOffsetY;
}

void Pet::LoadPassiveEffect() {
    using P = BaseDefine::PassiveEffect;
    switch (static_cast<P>(PassiveType)) {
        case P::DamageUp: IncreaseDamageRate = 1.2f; break;
        case P::MoveSpeedUp: IncreaseMovespeedRate = 1.5f; break;
        case P::HeadShotRateUp: IncreaseHeadShotRate = 1.5f; break;
        case P::PetShield: PetShieldHPValue = 1; break;
        default: break;
    }
    if (engine::Expect(Player::init, "Player")) Player::init->OpenPetPassiveEffect(PassiveType);
}

void Pet::InitRuntimeData() {
    attackCd = AttackCDTime;
    Damage   = CalPetDamage(AttackRateA, AttackRateB, AttackRateC);
    if (PassiveType == static_cast<int>(BaseDefine::PassiveEffect::DamageUp)) Damage *= IncreaseDamageRate;
}

float Pet::CalPetDamage(float rateA, float rateB, float rateC) {
    float       n        = 3;
    float       a[3]     = {0, 0, 0};
    const float rates[3] = {rateA, rateB, rateC};
    for (int s = 0; s < 3; ++s) {
        std::string weapon = engine::Expect(Data::init, "Data") ? Data::init->GetEquipList(s)[1] : "0";
        if (weapon == "0" || weapon.empty()) {
            n -= 1;
            continue;
        }
        int id         = 0;
        auto [end, ec] = std::from_chars(weapon.data(), weapon.data() + weapon.size(), id);
        if (ec != std::errc() || end != weapon.data() + weapon.size()) {
            n -= 1;  // a slot record that is no weapon ID counts as empty
            continue;
        }
        int level = 1;
        if (Data::init->GetIsUpgrade(id))
            if (auto info = Data::init->GetUpgradeInfo(id); info && !info->empty())
                level = static_cast<int>((*info)[0]) + 1;
        a[s] = engine::Expect(ReadUpgradeInfo::instance, "ReadUpgradeInfo")
                   ? static_cast<float>(ReadUpgradeInfo::instance->GetAttack(id, level))
                   : 0;
    }
    // The weapon bar always holds at least one weapon; an empty one gives no damage rather than a division by 0.
    if (n <= 0) return 0;
    return (a[0] * rates[0] + a[1] * rates[1] + a[2] * rates[2]) / n;
}

void Pet::DeuceCDTime(bool bheadshot, int count) { attackCd -= (bheadshot ? HeadShotTime : HitTime) * count; }
