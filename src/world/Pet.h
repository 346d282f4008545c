#pragma once
// The pet the player takes into a level. The player creates it from "Pet/" +
// PrefabName at the level start and calls InitBaseData, LoadPassiveEffect and
// InitRuntimeData in that order. The player and the damage code read the rates
// and the shield through Pet::Instance, which stays null in a level without a pet.
//
// While the level is in play, every fixed step:
//   Init     -> Idle ("daiji" looping);
//   Idle     -> Move when its anchor (Player::petPointOBJ[PosIndex]) is 1 unit
//               away or more; else Attack ("gongji" once) when the cooldown is
//               over, a zombie is on screen and the pet has an attack; else now
//               and then XiuXian ("xianxia" once, its rest: a 15% chance once a
//               second while the cooldown has 3 s or more to go, or at any time
//               for a pet without an attack);
//   Move     -> flies straight at its anchor, at least 4.5 units a second, and
//               is Idle again within 0.1 of it;
//   Attack, XiuXian -> Idle ("daiji") when their animation completes;
// and the cooldown counts down in every state. The shots leave when the attack
// animation raises "FS" "fs": one bullet (ActiveType 1), a burst of three 0.2 s
// apart (2), or a fan of three (3), aimed at the head of the living zombie
// nearest to the player, each shot with its aim spread by AttackDeviation.
//
// Template values: "BulletPrefab" (template path), "BulletPoint" (node name of
// the muzzle under the pet), "audioSource" (node name, optional: else the pet
// object's own). The shot sound is that source's clip; without one, the
// game's fire sound.
#include <string>

#include "data/BaseDefine.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace engine {
class AudioSource;
class SkeletonAnimation;
class TrackEntry;
class Transform;
struct AnimationEvent;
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

    std::string                      BulletPrefab;  // template of the pet's bullet
    engine::Ref<engine::Transform>   BulletPoint;   // the muzzle: where bullets start
    engine::Ref<engine::AudioSource> audioSource;   // plays the shot; the pet object's own when not named

    int shotsFired = 0;  // bullets fired in this level

    static constexpr float kArrived         = 0.1f;  // PetMove stops this close to the anchor
    static constexpr float kFollowDistance  = 1.0f;  // the pet sets off this far from it
    static constexpr float kMinFollowSpeed  = 4.5f;
    static constexpr float kCatchUpSeconds  = 0.6f;  // the follow speed covers the distance in this time
    static constexpr float kRestCooldown    = 3.0f;  // rests only with this much cooldown left
    static constexpr float kRestCheckPeriod = 1.0f;
    static constexpr int   kRestPercent     = 15;
    static constexpr float kBurstGap        = 0.2f;
    static constexpr int   kBurstShots      = 3;

    engine::SkeletonAnimation* skeletonAnimation() const;
    void                       setSkeletonAnimation(engine::SkeletonAnimation* view);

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

    // The shots of the pet's ActiveType (see above); nothing for 0 or an unknown kind.
    void            ActiveEffect();
    void            ActiveNormalBullet();
    engine::Routine ActiveContinuousBullet();
    void            ActiveMultiBullet();
    // TargetPosition: the head of the leftmost living zombie (the later one on
    // equal x), or the spawn point when there is none.
    void SelectEnemy(BaseDefine::SelectAIType type);
    // Only Idle -> XiuXian, Attack, Move; Move -> Idle; Init, XiuXian, Attack -> Idle.
    void                ChangeAnimationStatus(BaseDefine::PetStatus currentStatus, BaseDefine::PetStatus newStatus);
    engine::TrackEntry* ChangeAnimator(float timeScale, bool loop, const std::string& animationName);
    bool                IsCanMove();
    bool                IsCanAttack();  // restarts the cooldown when it says yes
    bool                IsCanXiuxian();
    bool                PetMove();  // false once arrived

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();

private:
    engine::Transform* Anchor() const;
    // One bullet from the muzzle at `target`, turned to face it, under the
    // spawner's weapon container.
    void FireAt(engine::Vector3 target);
    void PlayFireSound();
    void AddSpread();
    void State_Event(engine::TrackEntry& entry, const engine::AnimationEvent& e);
    // Back to Idle when the one-off animation of `status` completes.
    void ReturnToIdleAfter(engine::TrackEntry* entry, BaseDefine::PetStatus status);

    engine::Ref<engine::SkeletonAnimation> skeleton;
    std::uint64_t                          eventHandler = 0;
    std::string                            configuredAt, bulletPointNode, audioSourceNode;
};
