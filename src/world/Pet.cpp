/*
 * Steps the pet through its states in FixedUpdate, while two animation callbacks do the rest: the
 * event handler added in Start fires the shots, and a completion handler added for each attack or
 * rest returns the pet to Idle. The setup calls build on one another: the table row gives the
 * passive kind, the passive kind sets the rate, and the rate goes into the damage. Every shot
 * shares TargetPosition, which SelectEnemy writes, the spread or fan shifts, and FireAt receives
 * as its target.
 */
#include "world/Pet.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "combat/PetWeapon.h"
#include "combat/Player.h"
#include "combat/Zombie.h"
#include "data/Data.h"
#include "data/ReadPet.h"
#include "data/ReadUpgradeInfo.h"
#include "flow/AudioHolder.h"
#include "flow/UIManager.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/FindNode.h"
#include "world/AiGenerate.h"

Pet* Pet::Instance = nullptr;

void Pet::Register() { engine::ComponentRegistry::Add<Pet>("Pet"); }

namespace {

using Status = BaseDefine::PetStatus;

// Without a controller the level counts as not in play.
bool InPlay() { return UIManager::init && UIManager::init->isPlay; }

// Depth is left out because PetMove never changes the pet's z; a z gap to the anchor would
// otherwise keep the pet from ever arriving.
float Distance2D(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void Pet::Awake() {
    // The first pet to wake keeps the slot; a second one does not replace it. OnDestroy therefore
    // clears the slot only for the pet that holds it.
    if (!Instance) Instance = this;
    attackCd              = 0;
    // The rates start neutral because LoadPassiveEffect sets at most one of these values and
    // leaves the others alone.
    IncreaseDamageRate    = 1;
    IncreaseMovespeedRate = 1;
    IncreaseHeadShotRate  = 1;
    PetShieldHPValue      = 0;
    animaStatus           = Status::Init;
    auto* view            = GetComponent<engine::SkeletonAnimation>();
    skeleton              = view ? view : GetComponentInChildren<engine::SkeletonAnimation>(true);
    // A source that was already set by node name is kept.
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void Pet::Start() {
    engine::SkeletonAnimation* view = skeleton.Get();
    if (!view || !view->GetAnimationState()) {
        engine::Debug::LogError("Pet: " + gameObject()->Path() + " has no skeleton to animate");
        return;
    }
    engine::Ref<Pet> self(this);
    // The handler holds a Ref and asks it for the pet at each event, so an event after the pet is
    // gone does nothing. The returned ID is kept for OnDestroy to remove the handler.
    eventHandler =
        view->GetAnimationState()->Event().Add([self](engine::TrackEntry& entry, const engine::AnimationEvent& e) {
            if (Pet* pet = self.Get()) pet->State_Event(entry, e);
        });
}

engine::SkeletonAnimation* Pet::skeletonAnimation() const { return skeleton.Get(); }
void                       Pet::setSkeletonAnimation(engine::SkeletonAnimation* view) { skeleton = view; }

void Pet::Configure(const nlohmann::json& fields, const std::string& where) {
    // Kept because ResolveReferences gets no location of its own, yet its errors must say where
    // the pet was configured.
    configuredAt = where;
    engine::FieldBinder bind(fields, where);
    bind.Field("BulletPrefab", BulletPrefab);
    bind.Field("BulletPoint", bulletPointNode);
    bind.Field("audioSource", audioSourceNode);
    bind.Finish();
}

void Pet::ResolveReferences(engine::GameObject*) {
    try {
        // A misspelt bullet shows when the pet loads, not at its first shot.
        if (!BulletPrefab.empty() && !engine::Runtime::Current().Templates().Exists(BulletPrefab))
            throw engine::TemplateError("BulletPrefab: no template \"" + BulletPrefab + "\"");
        if (!bulletPointNode.empty())
            BulletPoint = engine::FindNode<engine::GameObject>(this, bulletPointNode)->transform();
        if (!audioSourceNode.empty()) audioSource = engine::FindNode<engine::AudioSource>(this, audioSourceNode);
    } catch (const engine::TemplateError& error) {
        // Errors from the template check and from both node lookups pass through here and gain the
        // configured location as a prefix.
        throw engine::TemplateError(configuredAt + ": " + error.what());
    }
}

void Pet::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    engine::SkeletonAnimation* view = skeleton.Get();
    // An ID of 0 means Start added no handler, for instance because there was no skeleton.
    if (eventHandler && view && view->GetAnimationState())
        view->GetAnimationState()->Event().Remove(static_cast<engine::HandlerId>(eventHandler));
}

// The index is the 0-based position in the table, not the row's ID. On a bad index the fields keep
// their present values.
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

// Needs PassiveType from InitBaseData, and must run before InitRuntimeData, which multiplies the
// damage by the rate set here.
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

// The damage is worked out once, from the weapon bar as it is at this moment; FireAt copies the
// result to each bullet. With DamageUp, a base of 32.5 becomes 32.5 × 1.2 = 39.
void Pet::InitRuntimeData() {
    attackCd = AttackCDTime;
    Damage   = CalPetDamage(AttackRateA, AttackRateB, AttackRateC);
    if (PassiveType == static_cast<int>(BaseDefine::PassiveEffect::DamageUp)) Damage *= IncreaseDamageRate;
}

// Example: rates 0.5, 0.3 and 0.2, with attacks 100 and 50 in the first two slots and \"0\" in the
// third. The empty slot lowers n to 2, so the result is (100 × 0.5 + 50 × 0.3) / 2 = 32.5.
float Pet::CalPetDamage(float rateA, float rateB, float rateC) {
    float       n        = 3;
    float       a[3]     = {0, 0, 0};
    const float rates[3] = {rateA, rateB, rateC};
    for (int s = 0; s < 3; ++s) {
        // Without Data each slot reads as \"0\" and is skipped, so the lookups further down run
        // only when Data exists.
        std::string weapon = engine::Expect(Data::init, "Data") ? Data::init->GetEquipList(s)[1] : "0";
        if (weapon == "0" || weapon.empty()) {
            n -= 1;
            continue;
        }
        int id         = 0;
        auto [end, ec] = std::from_chars(weapon.data(), weapon.data() + weapon.size(), id);
        // The whole text must be a number: \"12x\" parses as 12 but stops before the end, so it is
        // refused.
        if (ec != std::errc() || end != weapon.data() + weapon.size()) {
            n -= 1;  // a slot record that is no weapon ID counts as empty
            continue;
        }
        // The first upgrade value counts from 0 while levels count from 1: a stored 2 means level
        // 3. A weapon without an upgrade record is level 1.
        int level = 1;
        if (Data::init->GetIsUpgrade(id))
            if (auto info = Data::init->GetUpgradeInfo(id); info && !info->empty())
                level = static_cast<int>((*info)[0]) + 1;
        // Without the upgrade table the slot adds 0 but still counts in n, unlike an empty slot.
        a[s] = engine::Expect(ReadUpgradeInfo::instance, "ReadUpgradeInfo")
                   ? static_cast<float>(ReadUpgradeInfo::instance->GetAttack(id, level))
                   : 0;
    }
    // The weapon bar always holds at least one weapon; an empty one gives no damage rather than a division by 0.
    if (n <= 0) return 0;
    return (a[0] * rates[0] + a[1] * rates[1] + a[2] * rates[2]) / n;
}

// With a HeadShotTime of 0.5, two head shots take 1 second off. The cooldown may fall below 0,
// which IsCanAttack treats as ready.
void Pet::DeuceCDTime(bool bheadshot, int count) { attackCd -= (bheadshot ? HeadShotTime : HitTime) * count; }

// ---- the fight ------------------------------------------------------------------

void Pet::FixedUpdate() {
    // Out of play the cooldown stands still too, because the countdown at the end is skipped.
    if (!InPlay()) return;
    switch (animaStatus) {
        case Status::Init: ChangeAnimationStatus(Status::Init, Status::Idle); break;
        case Status::Idle:
            // The order matters: IsCanAttack restarts the cooldown when it agrees, so it is asked
            // only once the pet needs no move. IsCanXiuxian comes last and also advances its own
            // timer.
            if (IsCanMove())
                ChangeAnimationStatus(Status::Idle, Status::Move);
            else if (IsCanAttack())
                ChangeAnimationStatus(Status::Idle, Status::Attack);
            else if (IsCanXiuxian())
                ChangeAnimationStatus(Status::Idle, Status::XiuXian);
            break;
        case Status::Move:
            if (!PetMove()) ChangeAnimationStatus(Status::Move, Status::Idle);
            break;
        case Status::Attack:
        case Status::XiuXian: break;  // they end with their animation
    }
    // Runs after the switch, so the step that starts an attack already counts towards the next
    // one.
    attackCd -= engine::Time::FixedDeltaTime();
}

// The caller passes the state it believes the pet is in; animaStatus itself is not compared with
// it. Pairs that no branch covers change nothing.
void Pet::ChangeAnimationStatus(Status currentStatus, Status newStatus) {
    if (currentStatus == Status::Idle) {
        if (newStatus == Status::Move) {
            animaStatus = newStatus;  // the idle keeps playing while it flies
        } else if (newStatus == Status::Attack || newStatus == Status::XiuXian) {
            // Set before the animation starts: without a track entry ReturnToIdleAfter goes back
            // to Idle at once, and a later assignment would overwrite that and leave the pet
            // stuck.
            animaStatus = newStatus;
            ReturnToIdleAfter(ChangeAnimator(1, false, newStatus == Status::Attack ? "gongji" : "xianxia"), newStatus);
        }
        return;
    }
    if (newStatus != Status::Idle) return;
    if (currentStatus == Status::Move) {
        // The idle loop was never replaced during the flight, so it is not started again here.
        animaStatus = Status::Idle;
    } else if (currentStatus == Status::Init || currentStatus == Status::XiuXian || currentStatus == Status::Attack) {
        animaStatus = Status::Idle;
        ChangeAnimator(1, true, "daiji");
    }
}

void Pet::ReturnToIdleAfter(engine::TrackEntry* entry, Status status) {
    if (!entry) {
        // No animation to wait for (logged by the skeleton): the attack still
        // fires, and the pet does not stay stuck in a state only an animation ends.
        if (status == Status::Attack) ActiveEffect();
        ChangeAnimationStatus(status, Status::Idle);
        return;
    }
    engine::Ref<Pet> self(this);
    // The handler must remove itself but learns its ID only after Add has returned. The shared
    // value is filled in then and read when the animation completes.
    auto             id = std::make_shared<engine::HandlerId>(0);
    *id                 = entry->Complete().Add([self, id, status, entry](engine::TrackEntry&) {
        entry->Complete().Remove(*id);
        if (Pet* pet = self.Get()) pet->ChangeAnimationStatus(status, Status::Idle);
    });
}

// Uses track 0 for every animation, so a new one takes the place of the one playing. Returns null
// when there is no skeleton to play it, which ReturnToIdleAfter handles.
engine::TrackEntry* Pet::ChangeAnimator(float timeScale, bool loop, const std::string& animationName) {
    engine::SkeletonAnimation* view = skeleton.Get();
    if (!view || !view->GetAnimationState()) return nullptr;
    view->timeScale = timeScale;
    return view->GetAnimationState()->SetAnimation(0, animationName, loop);
}

// Null when there is no player, when PosIndex lies outside the player's list, or when that entry
// is empty. IsCanMove and PetMove then both answer false, so the pet stays where it is but can
// still attack.
engine::Transform* Pet::Anchor() const {
    if (!Player::init || PosIndex < 0 || PosIndex >= static_cast<int>(Player::init->petPointOBJ.size())) return nullptr;
    engine::GameObject* anchor = Player::init->petPointOBJ[static_cast<size_t>(PosIndex)].Get();
    return anchor ? anchor->transform() : nullptr;
}

// The pet sets off at 1 unit but flies on to within 0.1. The gap between the two limits keeps it
// from switching between Idle and Move at every small shift of the anchor.
bool Pet::IsCanMove() {
    engine::Transform* anchor = Anchor();
    return anchor && Distance2D(anchor->Position(), transform()->Position()) >= kFollowDistance;
}

bool Pet::PetMove() {
    engine::Transform* anchor = Anchor();
    if (!anchor) return false;
    const engine::Vector3 at   = transform()->Position();
    const engine::Vector3 goal = anchor->Position();
    const float           d    = Distance2D(goal, at);
    // Returning here also keeps d above 0 for the divisions below.
    if (d <= kArrived) return false;
    // The speed is worked out anew each step. At 6 units it is 6 / 0.6 = 10 units a second; at 1.2
    // units it would be 2, so the minimum of 4.5 applies. Without that minimum the pet would slow
    // down more and more as it came near.
    moveSpeed        = std::max(d / kCatchUpSeconds, kMinFollowSpeed);
    const float step = std::min(moveSpeed * engine::Time::FixedDeltaTime(), d);  // never past the anchor
    transform()->SetPosition({at.x + (goal.x - at.x) / d * step, at.y + (goal.y - at.y) / d * step, at.z});
    return true;
}

bool Pet::IsCanAttack() {
    const bool enemy = AiGenerate::aiGenerate && AiGenerate::aiGenerate->HasEnemyInView;
    if (attackCd > 0 || !enemy || ActiveType == static_cast<int>(BaseDefine::ActiveEffect::None)) return false;
    // Assigned, not added: a cooldown that ran far below 0 while no enemy was in view does not
    // shorten the next wait.
    attackCd = AttackCDTime;
    return true;
}

bool Pet::IsCanXiuxian() {
    // A pet rests only while its next attack is far off. One without an attack
    // never restarts its cooldown, which would run below that for good after
    // its first seconds: it may rest at any time instead.
    const bool quiet = attackCd >= kRestCooldown || ActiveType == static_cast<int>(BaseDefine::ActiveEffect::None);
    // The timer also grows while the cooldown is short, so the roll may come on the first quiet
    // step. With an AttackCDTime of 5, a pet that attacks can rest at most during the first 2
    // seconds after an attack starts.
    if (quiet && xiuxianCd >= kRestCheckPeriod) {
        // A failed roll resets the timer as well, so the next try is a full period of idle steps
        // away.
        xiuxianCd = 0;
        return engine::Random::Range(0, 100) < kRestPercent;
    }
    xiuxianCd += engine::Time::FixedDeltaTime();
    return false;
}

void Pet::State_Event(engine::TrackEntry&, const engine::AnimationEvent& e) {
    // Animation events do not pass through FixedUpdate, so play is checked here again.
    if (e.name == "FS" && e.text == "fs" && InPlay()) ActiveEffect();
}

void Pet::ActiveEffect() {
    using A = BaseDefine::ActiveEffect;
    switch (static_cast<A>(ActiveType)) {
        case A::NormalBullet: ActiveNormalBullet(); break;
        // The burst runs as a coroutine beside the state machine, so its later shots do not depend
        // on the pet still being in Attack.
        case A::ContinuousButtle: StartCoroutine("ActiveContinuousBullet", ActiveContinuousBullet()); break;
        case A::MultiBullet: ActiveMultiBullet(); break;
        default: break;
    }
}

void Pet::SelectEnemy(BaseDefine::SelectAIType type) {
    if (type != BaseDefine::SelectAIType::DistanceFirst) return;
    AiGenerate* spawner = AiGenerate::aiGenerate;
    if (!spawner) return;
    // The spawn point is the fallback and is overwritten by the first living zombie found. Without
    // either, the previous target stays.
    if (engine::Transform* spawn = spawner->aiPos.Get()) TargetPosition = spawn->Position();
    const engine::GameObject* target = nullptr;
    for (const auto& ref : spawner->zombie) {
        engine::GameObject* object = ref.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        const Zombie* zombie = object->GetComponent<Zombie>();
        if (!zombie || zombie->currenthp <= 0) continue;
        const engine::Vector3 at = object->transform()->Position();
        if (target && at.x > target->transform()->Position().x) continue;
        target         = object;
        TargetPosition = {at.x, at.y + Zombie::GetHeadOffset(static_cast<BaseDefine::EnemyType>(zombie->type)), at.z};
    }
}

// Shifts the height only, by up to AttackDeviation either way. It changes TargetPosition in place,
// so it belongs after SelectEnemy has set a fresh aim.
void Pet::AddSpread() { TargetPosition.y += engine::Random::Range(-AttackDeviation, AttackDeviation); }

void Pet::ActiveNormalBullet() {
    SelectEnemy(BaseDefine::SelectAIType::DistanceFirst);
    AddSpread();
    FireAt(TargetPosition);
    PlayFireSound();
}

engine::Routine Pet::ActiveContinuousBullet() {
    for (int shot = 0; shot < kBurstShots; ++shot) {
        // Waiting before the later shots only, not after the last, puts the three shots at 0, 0.2
        // and 0.4 seconds.
        if (shot > 0) co_await engine::WaitForSeconds(kBurstGap);
        // Each shot takes aim afresh: the first target may have died meanwhile.
        SelectEnemy(BaseDefine::SelectAIType::DistanceFirst);
        AddSpread();
        FireAt(TargetPosition);
        PlayFireSound();
    }
}

void Pet::ActiveMultiBullet() {
    SelectEnemy(BaseDefine::SelectAIType::DistanceFirst);
    // Copied because the loop overwrites TargetPosition. With an aim height of 2 and a deviation
    // of 0.5 the shots go to 1.5, 2 and 2.5.
    const engine::Vector3 aim = TargetPosition;
    for (float dy : {-AttackDeviation, 0.0f, AttackDeviation}) {
        TargetPosition = {aim.x, aim.y + dy, aim.z};
        FireAt(TargetPosition);
    }
    // One sound for the whole fan, while a burst plays one per shot.
    PlayFireSound();
}

void Pet::FireAt(engine::Vector3 target) {
    if (BulletPrefab.empty()) {
        engine::Debug::LogError("Pet: " + gameObject()->Path() + " has no bullet template to fire");
        return;
    }
    engine::Transform*    muzzle = BulletPoint ? BulletPoint.Get() : transform();
    const engine::Vector3 from   = muzzle->Position();
    // The factor turns radians into degrees: a target 3 units right and 3 up of the muzzle gives
    // 45.
    const float           angle  = std::atan2(target.y - from.y, target.x - from.x) * 57.29578f;
    engine::Transform*    parent = nullptr;
    if (AiGenerate::aiGenerate)
        if (engine::GameObject* container = AiGenerate::aiGenerate->weaponOBJ.Get()) parent = container->transform();
    engine::GameObject* bullet = engine::Runtime::Current().Templates().Instantiate(BulletPrefab, from, parent);
    if (!bullet) return;  // logged by the templates
    bullet->transform()->SetEulerZ(angle);
    // Counts bullets that were really created, so a failed template does not count.
    ++shotsFired;
    if (PetWeapon* weapon = bullet->GetComponent<PetWeapon>()) {
        weapon->Damage         = Damage;
        weapon->TargetPosition = target;
    } else {
        engine::Debug::LogError("Pet: the bullet \"" + BulletPrefab + "\" has no pet weapon to carry the damage");
    }
}

void Pet::PlayFireSound() {
    engine::AudioSource* own = audioSource.Get();
    if (own && own->Clip()) {
        // Sound is on only when Data exists and its setting is 1.
        const bool on = Data::init && Data::init->GetSound() == 1;
        own->SetMute(!on);
        if (on) own->Play();
        // Also returns when the sound is off: the pet's own clip stays in charge, and the shared
        // fire clip is only for pets without one.
        return;
    }
    if (AudioHolder::init) AudioHolder::init->PlaySound(AudioHolder::init->fireClip);
}
