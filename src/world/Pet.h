#pragma once
// The pet the player takes into a level: its table values, its passive effect
// and the damage of its shots. The player creates it from "Pet/" + PrefabName
// at the level start and calls InitBaseData, LoadPassiveEffect and
// InitRuntimeData in that order. The player and the damage code read the rates
// and the shield through Pet::Instance, which stays null in a level without a pet.
//
// The pet does not move or fire in the level: this class holds only what the
// player and the damage code rely on.
#include <string>

#include "data/BaseDefine.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

class Pet : public engine::Component {
public:
    static Pet* Instance;

    // Copies of the pet's table row.
    int         ID = 0;
    std::string Name;
    std::string Des;
    float       AttackRateA     = 0;
    float       AttackRateB     = 0;
    float       AttackRateC     = 0;
    float       AttackDeviation = 0;
    float       AttackCDTime    = 0;
    float       HeadShotTime    = 0;
    float       HitTime         = 0;
    int         ActiveType      = 0;
    int         PassiveType     = 0;
    int         PosIndex        = 0;
    float       PosOffsetX      = 0;
    float       PosOffsetY      = 0;

    float                 attackCd  = 0;
    float                 xiuxianCd = 0;
    float                 Damage    = 0;
    engine::Vector3       TargetPosition{};
    float                 IncreaseDamageRate    = 1;
    float                 IncreaseMovespeedRate = 1;
    float                 IncreaseHeadShotRate  = 1;
    int                   PetShieldHPValue      = 0;
    BaseDefine::PetStatus animaStatus           = BaseDefine::PetStatus::Init;
    float                 moveSpeed             = 0;

    // Copies row `petIndex` of the pet table; nothing for an index outside it.
    void InitBaseData(int petIndex);
    // Sets the rate or shield of the passive kind, then shows its visual on the player.
    void LoadPassiveEffect();
    // The first attack comes after one full cooldown; the damage follows the weapon bar.
    void InitRuntimeData();
    // (a[0] × rateA + a[1] × rateB + a[2] × rateC) / n over the weapon-bar slots,
    // a[s] being the slot weapon's attack at its upgrade level and n the filled slots.
    static float CalPetDamage(float rateA, float rateB, float rateC);
    // The player's hits shorten the cooldown: per head shot or per body hit, `count` times.
    void DeuceCDTime(bool bheadshot, int count);

    std::string                      BulletPrefab;  // template of the pet's bullet
    engine::Ref<engine::Transform>   BulletPoint;   // the muzzle: where bullets start
    engine::Ref<engine::AudioSource> audioSource;   // plays the shot; the pet object's own when not named

    void Awake() override;
    void OnDestroy() override;
    // Template values: "BulletPrefab" (template path), "BulletPoint" (node name
    // of the muzzle under the pet), "audioSource" (node name, optional).
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();

private:
    std::string configuredAt, bulletPointNode, audioSourceNode;
};
