// The pet in a level: its damage from the weapon bar, its passive effect, the
// cooldown rules, the choice of target, the three kinds of attack and the
// states it goes through while following the player.
#include <cmath>

#include "PetScene.h"
#include "data/ReadUpgradeInfo.h"
#include "data/UpgradeInfo_class.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/time/Time.h"

namespace pet_test {
namespace {

using Status = BaseDefine::PetStatus;

// Name of the animation on track 0, or an empty string when nothing plays there, so a comparison
// fails plainly instead of reading through null.
std::string Playing(const Pet* pet) {
    engine::TrackEntry* e = pet->skeletonAnimation()->GetAnimationState()->GetCurrent(0);
    return e ? e->AnimationName() : "";
}

// ---- damage from the weapon bar ---------------------------------------------------

struct DamageCase {
    const char* name;
    int         slots[3];  // weapon IDs in the bar, 0 for an empty slot
    int         upgraded;  // a weapon with two upgrades bought (level 3), or 0
    // One weight per slot, in the order of `slots`; the weight belongs to the slot, not to the
    // weapon.
    float       rates[3];
    // Sum of attack x rate over the filled slots, divided by the number of filled slots.
    float       expected;
};

class PetDamageTest : public PetScene, public ::testing::WithParamInterface<DamageCase> {};

// Level 1 attacks: 1001 20, 1002 40, 1003 35; 1002 at level 3: 48.
TEST_P(PetDamageTest, WeighsTheSlotsAttacksAndDividesByTheFilledSlots) {
    const DamageCase& c = GetParam();
    Data::init->InitUpgradeList({1001, 1002, 1003});
    // Two levels are added to the starting level 1, which gives level 3 and lifts the attack of
    // 1002 from 40 to 48.
    if (c.upgraded) Data::init->WeaponUpgrade(c.upgraded, 2, 0, 0, 0);
    // All three slots are written, zeros too, so the weapon the scene puts in the bar does not
    // leak into the result.
    for (int s = 0; s < 3; ++s) Data::init->UpdateEquipInfo(s, "false", c.slots[s]);
    EXPECT_FLOAT_EQ(Pet::CalPetDamage(c.rates[0], c.rates[1], c.rates[2]), c.expected);
}

// EmptyMiddleSlotIsNotCounted: (20 x 0.5 + 40 x 1) / 2 = 25; dividing by all three slots would
// give 16.7. OnlySlot2 uses the third rate: 35 x 0.4 / 1 = 14. The empty bar has no filled slot to
// divide by and must still give 0.
INSTANTIATE_TEST_SUITE_P(
    Bars, PetDamageTest,
    ::testing::Values(DamageCase{"OneWeaponInSlot0", {1001, 0, 0}, 0, {0.5f, 1, 1}, 10},
                      DamageCase{"EmptyMiddleSlotIsNotCounted", {1001, 0, 1002}, 0, {0.5f, 1, 1}, 25},
                      DamageCase{"ThreeWeapons", {1001, 1002, 1003}, 0, {0.5f, 0.5f, 1}, (10 + 20 + 35) / 3.0f},
                      DamageCase{"UpgradedWeaponAtItsLevel", {1002, 0, 0}, 1002, {0.5f, 1, 1}, 24},
                      DamageCase{"OnlySlot2", {0, 0, 1003}, 0, {1, 1, 0.4f}, 14},
                      DamageCase{"EmptyBarDealsNothing", {0, 0, 0}, 0, {1, 1, 1}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- each pet taken into a level ----------------------------------------------------

struct PetCase {
    int   id;
    float damage;  // with the injector alone in the bar (attack 20)
    // Expected factors of the passive effect; 1 means the pet leaves that value alone.
    float damageRate, moveRate, headRate;
    // Expected PetShieldHPValue, 0 for pets without a shield.
    int   shield;
    int   visual;  // the player's pet-effect visual shown
};

class PetTakenTest : public PetScene, public ::testing::WithParamInterface<PetCase> {};

TEST_P(PetTakenTest, StartsWithAFullCooldownItsDamageAndItsPassiveEffect) {
    const PetCase& c   = GetParam();
    Pet*           pet = TakePet(c.id);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->ID, c.id);
    EXPECT_EQ(pet->transform()->parent(), player->petInitPos.Get());
    EXPECT_FLOAT_EQ(pet->Damage, c.damage);
    EXPECT_FLOAT_EQ(pet->attackCd, pet->AttackCDTime) << "the first attack comes after one full cooldown";
    EXPECT_FLOAT_EQ(pet->IncreaseDamageRate, c.damageRate);
    EXPECT_FLOAT_EQ(pet->IncreaseMovespeedRate, c.moveRate);
    EXPECT_FLOAT_EQ(pet->IncreaseHeadShotRate, c.headRate);
    EXPECT_EQ(pet->PetShieldHPValue, c.shield);
    // The passive effect must reach the player: the speed is the table's retreat speed times the
    // pet's factor, 1.5 for pet 1002 and 1 for the others.
    EXPECT_FLOAT_EQ(player->GetMoveSpeed(), ReadPlayer::init->Player[0].RetreatSpeed * c.moveRate);
    // Entries of the list may be null and are skipped. Among the rest, only the one at the case's
    // index may be active.
    for (size_t i = 0; i < player->petEffects.size(); ++i)
        if (player->petEffects[i]) {
            EXPECT_EQ(player->petEffects[i]->ActiveSelf(), static_cast<int>(i) == c.visual) << i;
        }
}

// The damage-up pets apply their factor to their own damage as well: 1001 deals 20 x 0.4 x 1.2 =
// 9.6 and 1005 deals 20 x 0.6 x 1.2 = 14.4, while 1002 stays at 20 x 0.3 = 6.
INSTANTIATE_TEST_SUITE_P(Pets, PetTakenTest,
                         ::testing::Values(PetCase{1001, 20 * 0.4f * 1.2f, 1.2f, 1, 1, 0, 1},  // DamageUp
                                           PetCase{1002, 20 * 0.3f, 1, 1.5f, 1, 0, 2},         // MoveSpeedUp
                                           PetCase{1003, 20 * 0.35f, 1, 1, 1.5f, 0, 3},        // HeadShotRateUp
                                           PetCase{1004, 20 * 0.5f, 1, 1, 1, 1, 4},            // PetShield
                                           PetCase{1005, 20 * 0.6f * 1.2f, 1.2f, 1, 1, 0, 1}),
                         [](const auto& param) { return std::to_string(param.param.id); });

// ---- cooldown ------------------------------------------------------------------------

struct DeuceCase {
    // Chooses which time is taken off per hit: HeadShotTime when true, HitTime when false.
    bool  headShot;
    int   count;
    float takenOff;  // with HeadShotTime 0.5 and HitTime 0.25
};

TEST_F(PetScene, PlayersHitsShortenTheCooldownByTheHitsKind) {
    Pet* pet = TakePet(1001);
    ASSERT_NE(pet, nullptr);
    // Set by hand so the expected numbers do not hang on the pet's table row.
    pet->HeadShotTime = 0.5f;
    pet->HitTime      = 0.25f;
    for (const DeuceCase& c :
         {DeuceCase{true, 2, 1.0f}, DeuceCase{false, 1, 0.25f}, DeuceCase{false, 3, 0.75f}, DeuceCase{true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.headShot << " x" << c.count);
        // Reset on each round, so the cases do not add up. Two head shots: 5 - 2 x 0.5 = 4; three
        // body hits: 5 - 3 x 0.25 = 4.25; a count of 0 leaves 5.
        pet->attackCd = 5;
        pet->DeuceCDTime(c.headShot, c.count);
        EXPECT_FLOAT_EQ(pet->attackCd, 5 - c.takenOff);
    }
}

// The same rule reached through a real weapon: the hit itself has to shorten the cooldown, with no
// direct call from the test.
TEST_F(PetScene, AnInjectorsHeadShotTakesTheHeadShotTimeOffTheCooldown) {
    Pet* pet = TakePet(1001);
    ASSERT_NE(pet, nullptr);
    pet->SetEnabled(false);  // its own clock stands still: only the hit counts
    pet->attackCd = 30;
    Zombie* z     = Spawn(2001, 101, {0, kGroundY});
    Frame();
    Throw(1001, {-2.5f, PartY(z, "Head")}, 0, 10, kLine, 10);
    ASSERT_TRUE(RunUntil([&] { return z->currenthp < Monster(101).Hp; }, 2));
    // Exactly one HeadShotTime is gone, so the single hit was counted once and as a head shot.
    EXPECT_FLOAT_EQ(pet->attackCd, 30 - pet->HeadShotTime);
}

struct AttackCase {
    const char* name;
    float       cooldown;
    bool        enemyInView;
    // Kind of attack; 0 means the pet has none.
    int         activeType;
    bool        attacks;
};

class PetAttackGateTest : public PetScene, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(PetAttackGateTest, AttacksOnlyWithItsCooldownOverAZombieInViewAndAnAttack) {
    const AttackCase& c   = GetParam();
    Pet*              pet = TakePet(1001);
    ASSERT_NE(pet, nullptr);
    pet->attackCd           = c.cooldown;
    pet->ActiveType         = c.activeType;
    // Set directly, with no zombie placed and no frame run before the question, so the flag alone
    // stands for the view.
    spawner->HasEnemyInView = c.enemyInView;
    // Asked once and kept, because a yes has a side effect: it sets attackCd back to AttackCDTime,
    // and a second call would find the pet cooling down.
    const bool attacks      = pet->IsCanAttack();
    EXPECT_EQ(attacks, c.attacks);
    EXPECT_FLOAT_EQ(pet->attackCd, c.attacks ? pet->AttackCDTime : c.cooldown) << "a yes restarts the cooldown";
}

// A cooldown of 0 or less counts as ready. Overdue starts at -0.7 and must return to the full
// AttackCDTime, so the overshoot is not carried over. Each refused case fails on one condition
// only and keeps its cooldown.
INSTANTIATE_TEST_SUITE_P(Gates, PetAttackGateTest,
                         ::testing::Values(AttackCase{"Ready", 0, true, 1, true},
                                           AttackCase{"Overdue", -0.7f, true, 3, true},
                                           AttackCase{"CoolingDown", 0.1f, true, 1, false},
                                           AttackCase{"NoZombieOnScreen", 0, false, 2, false},
                                           AttackCase{"NoAttackKind", 0, true, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- target ----------------------------------------------------------------------------

TEST_F(PetScene, AimsAtTheHeadOfTheLeftmostLivingZombieTheLaterOneOnATie) {
    Pet* pet = TakePet(1001);
    ASSERT_NE(pet, nullptr);
    flow->isPlay = false;  // nobody walks
    pet->SelectEnemy(BaseDefine::SelectAIType::DistanceFirst);
    EXPECT_FLOAT_EQ(pet->TargetPosition.x, spawner->aiPos->Position().x) << "no zombie: the spawn point";

    // The zombies stand at x = 3, 1, 1, -1 and -2. The dead and the hidden one are furthest left,
    // so either would win if it were not passed over.
    Spawn(2001, 101, {3, kGroundY});
    Spawn(2001, 101, {1, kGroundY});
    // A different type at a different height: the x values tie, so only the aim point's y tells
    // which of the two was chosen.
    Zombie* later   = Spawn(2003, 301, {1, 0.5f});  // the same x, spawned later
    Zombie* dead    = Spawn(2001, 101, {-1, kGroundY});
    dead->currenthp = 0;
    Zombie* hidden  = Spawn(2001, 101, {-2, kGroundY});
    hidden->gameObject()->SetActive(false);
    pet->SelectEnemy(BaseDefine::SelectAIType::DistanceFirst);
    EXPECT_FLOAT_EQ(pet->TargetPosition.x, 1);
    // The head is the zombie's y plus an offset that depends on its type, here the flying one.
    EXPECT_FLOAT_EQ(pet->TargetPosition.y, Y(later) + Zombie::GetHeadOffset(BaseDefine::EnemyType::Flight));
}

// ---- the three attacks -------------------------------------------------------------------

TEST_F(PetScene, AFanSendsThreeBulletsBelowAtAndAboveTheHead) {
    Pet* pet = TakePet(1003);
    ASSERT_NE(pet, nullptr);
    flow->isPlay         = false;
    Zombie* z            = Spawn(2001, 101, {2, kGroundY});
    // A known step: the three aim points lie 0.3 below, at and 0.3 above the head.
    pet->AttackDeviation = 0.3f;
    pet->ActiveMultiBullet();
    // No frame runs after the firing, so the bullets are still at the muzzle with their starting
    // angle. Their order is the firing order, which is what lets bullet i be matched with dy[i].
    const std::vector<PetWeapon*> bullets = Bullets();
    // Fatal, because the loop below indexes three bullets.
    ASSERT_EQ(bullets.size(), 3u);
    const float head = Y(z) + Zombie::GetHeadOffset(BaseDefine::EnemyType::Normal);
    const float dy[] = {-0.3f, 0, 0.3f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(bullets[i]->TargetPosition.x, 2);
        EXPECT_FLOAT_EQ(bullets[i]->TargetPosition.y, head + dy[i]) << i;
        // Each bullet carries the pet's full damage; it is not split among the three.
        EXPECT_FLOAT_EQ(bullets[i]->Damage, pet->Damage);
        // Each leaves the muzzle turned towards its own aim point.
        const engine::Vector3 from = bullets[i]->transform()->Position();
        // 57.29578 turns the radians of atan2 into degrees.
        EXPECT_NEAR(bullets[i]->transform()->EulerZ(), std::atan2(head + dy[i] - from.y, 2 - from.x) * 57.29578f,
                    1e-3f);
        EXPECT_NEAR(from.x, pet->BulletPoint->Position().x, 1e-5f);
    }
    EXPECT_EQ(pet->shotsFired, 3);
}

TEST_F(PetScene, ASingleShotIsSpreadWithinTheDeviationAndABurstFiresThreeTimes0_2SecondsApart) {
    Pet* pet = TakePet(1002);  // Buzz: the burst
    ASSERT_NE(pet, nullptr);
    Zombie* z        = Spawn(2001, 101, {4, kGroundY});
    flow->isPlay     = true;
    const float head = Y(z) + Zombie::GetHeadOffset(BaseDefine::EnemyType::Normal);
    // Twenty shots, since the spread may differ from one to the next and every one has to stay
    // within the deviation. No frame runs in between, so the zombie stays put and `head` stays
    // right.
    for (int i = 0; i < 20; ++i) {
        pet->ActiveNormalBullet();
        EXPECT_LE(std::fabs(pet->TargetPosition.y - head), pet->AttackDeviation + 1e-5f);
    }
    EXPECT_EQ(pet->shotsFired, 20);

    // Cleared so the burst is counted from 0.
    pet->shotsFired = 0;
    pet->ActiveEffect();  // ActiveType 2
    EXPECT_EQ(pet->shotsFired, 1) << "the first shot at once";
    // Shots are due at 0, 0.2 and 0.4 s. The checks fall at 0, 0.15, 0.25, 0.45 and 1.45 s,
    // between the shots and well after the last.
    Seconds(0.15);
    EXPECT_EQ(pet->shotsFired, 1);
    Seconds(0.1);
    EXPECT_EQ(pet->shotsFired, 2);
    Seconds(0.2);
    EXPECT_EQ(pet->shotsFired, 3);
    Seconds(1);
    EXPECT_EQ(pet->shotsFired, 3) << "and the burst ends";
}

// ---- states -------------------------------------------------------------------------------

TEST_F(PetScene, FollowsItsAnchorIdlesAndAttacksOnTheAnimationsShotEvent) {
    Pet* pet = TakePet(1004);  // Shelldon follows anchor 1, below its start point
    ASSERT_NE(pet, nullptr);
    engine::Transform* anchor = player->petPointOBJ[1]->transform();
    Frame();
    EXPECT_EQ(Playing(pet), "daiji");
    // From its start point the pet is away from the anchor, so it must set off before an arrival
    // can be tested.
    ASSERT_TRUE(RunUntil([&] { return pet->animaStatus == Status::Move; }, 0.5));
    ASSERT_TRUE(RunUntil([&] { return pet->animaStatus == Status::Idle; }, 2)) << "arrives";
    // The follow speed does not drop below this floor, even close to the anchor.
    EXPECT_GE(pet->moveSpeed, Pet::kMinFollowSpeed);
    EXPECT_LE(std::hypot(pet->transform()->Position().x - anchor->Position().x,
                         pet->transform()->Position().y - anchor->Position().y),
              Pet::kArrived + 1e-4f);

    // A zombie on screen: when the cooldown is over the pet plays its attack, and
    // the shot leaves at the animation's event, not before.
    Spawn(2001, 101, {2, kGroundY});
    // Shortened so the attack starts within a few frames instead of after a full cooldown.
    pet->attackCd = 0.05f;
    ASSERT_TRUE(RunUntil([&] { return pet->animaStatus == Status::Attack; }, 1));
    EXPECT_EQ(Playing(pet), "gongji");
    // The cooldown runs on once restarted, hence the tolerance.
    EXPECT_NEAR(pet->attackCd, pet->AttackCDTime, 0.05f) << "the cooldown restarted";
    // Entering the attack state fires nothing by itself; the shot has to wait for the event.
    EXPECT_EQ(pet->shotsFired, 0);
    ASSERT_TRUE(RunUntil([&] { return pet->shotsFired == 1; }, 1));
    EXPECT_EQ(pet->animaStatus, Status::Attack);
    ASSERT_TRUE(RunUntil([&] { return pet->animaStatus == Status::Idle; }, 1)) << "the attack animation ends";
    EXPECT_EQ(Playing(pet), "daiji");
    // The end of the animation adds no second shot.
    EXPECT_EQ(pet->shotsFired, 1);
}

TEST_F(PetScene, APetWithoutAnAttackNeverFiresButRestsNowAndThen) {
    Pet* pet = TakePet(1001);
    ASSERT_NE(pet, nullptr);
    pet->ActiveType = 0;
    // A target is there, so the pet's silence comes from its missing attack and not from an empty
    // screen.
    Spawn(2001, 101, {2, kGroundY});
    bool rested = false;
    // Up to 30 s of frames, left at the first rest.
    for (int i = 0; i < static_cast<int>(30 / kFrame); ++i) {
        Frame();
        if (pet->animaStatus == Status::XiuXian) {
            rested = true;
            EXPECT_EQ(Playing(pet), "xianxia");
            ASSERT_TRUE(RunUntil([&] { return pet->animaStatus == Status::Idle; }, 3)) << "the rest ends";
            EXPECT_EQ(Playing(pet), "daiji");
            break;
        }
    }
    EXPECT_TRUE(rested) << "15% a second over 30 s";
    EXPECT_EQ(pet->shotsFired, 0);
}

TEST_F(PetScene, OutOfPlayThePetKeepsItsStateAndItsCooldown) {
    Pet* pet = TakePet(1001);
    ASSERT_NE(pet, nullptr);
    Spawn(2001, 101, {2, kGroundY});
    // Play is stopped before the test runs its first frame, so the pet has no chance to leave
    // Init.
    flow->isPlay      = false;
    const float start = pet->attackCd;
    // Ten seconds in which a running cooldown would clearly have moved.
    Seconds(10);
    EXPECT_EQ(pet->animaStatus, Status::Init);
    EXPECT_FLOAT_EQ(pet->attackCd, start);
    EXPECT_EQ(pet->shotsFired, 0);
}

// Only the listed pairs change the state.
TEST_F(PetScene, AcceptsOnlyTheStateChangesOfItsRules) {
    Pet* pet = TakePet(1001);
    ASSERT_NE(pet, nullptr);
    struct Change {
        Status from, to;
        bool   accepted;
    };
    // A moving or resting pet has to go idle before it can attack, and an attacking one cannot
    // walk off. A refused change leaves the state as it was.
    for (const Change& c : {Change{Status::Move, Status::Attack, false}, Change{Status::XiuXian, Status::Attack, false},
                            Change{Status::Attack, Status::Move, false}, Change{Status::Init, Status::Move, false},
                            Change{Status::Idle, Status::Move, true}, Change{Status::Move, Status::Idle, true},
                            Change{Status::XiuXian, Status::Idle, true}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to));
        // Written directly, so each row starts from its own state whatever the row before left
        // behind.
        pet->animaStatus = c.from;
        pet->ChangeAnimationStatus(c.from, c.to);
        EXPECT_EQ(pet->animaStatus, c.accepted ? c.to : c.from);
    }
}

}  // namespace
}  // namespace pet_test
