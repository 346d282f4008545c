// The player: the template, blows and the knock-back, death and revival, the
// damage of the selected weapon and the retreat input. The combo has its own file.
#include "PlayerFixture.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/BaseDefine.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace player_test {
namespace {

using engine::GameObject;

// The fixture has already built the player here, so the test only reads what the template and row
// 0 of the player table left behind. Health must match exactly; the idle animation is "daiji".
TEST_F(PlayerTest, TemplateStartsWithTheTableStatsAndPlacesTheWallAtTheScreenEdge) {
    const Player_struct& row = ReadPlayer::init->Player[0];
    EXPECT_EQ(player->playerHealth, row.Hp);
    EXPECT_FLOAT_EQ(player->speed, row.RetreatSpeed);
    EXPECT_EQ(player->combo, 0);
    EXPECT_DOUBLE_EQ(player->comboScore, 1);
    EXPECT_EQ(PlayerAnimation(), "daiji");
    EXPECT_EQ(player->background.Get(), BGMove::init);
    ASSERT_TRUE(player->pointOBJ);

    // The touch collider the aiming and the zombies' shots look for.
    GameObject* body = player->transform()->Find("Player")->gameObject();
    EXPECT_EQ(body->tag, BaseDefine::VELTA_TAG_Player);
    EXPECT_TRUE(body->GetComponent<engine::BoxCollider2D>()->isTrigger);

    // The wall: just right of the screen (9.6 at 16:9), and no longer carried by the player.
    ASSERT_TRUE(player->wall);
    EXPECT_EQ(player->wall->name, BaseDefine::Entity_Collision_Wall);
    EXPECT_FLOAT_EQ(player->wall->transform()->Position().x, 9.6f + 0.5f);
    EXPECT_FLOAT_EQ(player->wall->transform()->Position().y, 46.35f);
    // Moves the player after the wall was placed. Were the wall still a child, its x would shift
    // along with the player; it has to stay at 9.6 + 0.5 = 10.1.
    player->transform()->localPosition.x = -12;
    EXPECT_FLOAT_EQ(player->wall->transform()->Position().x, 10.1f);
}

// Configure gets a misspelt key beside a valid "type". The error has to carry the place string
// passed in, followed by the offending key, so that a typing slip in a template can be traced to
// its file.
TEST_F(PlayerTest, UnknownTemplateFieldIsReportedWithItsPlace) {
    Player fresh;
    try {
        fresh.Configure(nlohmann::json{{"type", "Player"}, {"pointOJB", "pointOBJ"}}, "templates/Level/Player.json: X");
        // FAIL records the failure and returns from the test, so a Configure that accepts the key
        // cannot slip past the catch below.
        FAIL() << "no error";
    } catch (const engine::TemplateError& ex) {
        EXPECT_NE(std::string(ex.what()).find("templates/Level/Player.json: X: unknown field \"pointOJB\""),
                  std::string::npos)
            << ex.what();
    }
}

// One player takes the blows of five monsters in turn. PlayerBeHit returns false when the player
// survives and is knocked back, and true when the player dies or the blow is ignored.
TEST_F(PlayerTest, BlowTakesTheMonstersAtkAndKnocksBack) {
    // One monster of each kind: their blows differ.
    for (int id : {101, 201, 301, 401, 501}) {
        SCOPED_TRACE(id);
        player->playerHealth  = FullHealth();
        // The previous pass ended in mid knock-back. Without this reset the next monster's blow
        // would be ignored and its Atk never checked.
        Flow()->isPlayerKnock = false;
        Flow()->isControl     = true;

        EXPECT_FALSE(player->PlayerBeHit(id));
        EXPECT_EQ(player->playerHealth, FullHealth() - MonsterAtk(id));
        EXPECT_TRUE(Flow()->isPlayerKnock);
        EXPECT_FALSE(Flow()->isControl);
        EXPECT_FLOAT_EQ(player->KnockSpeed, 8);
        EXPECT_EQ(PlayerAnimation(), "yubeishouji");
        // True here although health remains and the player was only knocked back, so a true result
        // must not be read as death.
        EXPECT_TRUE(player->IsPlayerWillDie());

        // A second blow during the knock-back is ignored.
        EXPECT_TRUE(player->PlayerBeHit(id));
        // The return value cannot tell an ignored blow from a fatal one, as both give true. The
        // health, still down by just one Atk, shows that nothing more was taken.
        EXPECT_EQ(player->playerHealth, FullHealth() - MonsterAtk(id));
    }
}

// Pins the boundary at zero: health equal to the monster's Atk leaves 0 and kills, while one point
// more leaves 1 and knocks back. Death sets left, stops play and skips the knock-back; control is
// lost either way.
TEST_F(PlayerTest, BlowThatEmptiesTheHealthKillsAndOneThatLeavesAnyKnocksBack) {
    struct Case {
        int  extraHealth;
        bool dies;
    };
    for (Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.extraHealth);
        player->playerHealth  = MonsterAtk(101) + c.extraHealth;
        // The first case ends with the player dead and play stopped, so every flag a blow reads or
        // changes is put back before the second.
        player->left          = false;
        Flow()->isPlay        = true;
        Flow()->isControl     = true;
        Flow()->isPlayerKnock = false;
        // Drops the death recorded by the first case, which would otherwise be found again in the
        // case where the player survives.
        analytics.Clear();

        EXPECT_EQ(player->PlayerBeHit(101), c.dies);
        EXPECT_EQ(player->playerHealth, c.extraHealth);
        EXPECT_EQ(player->left, c.dies);
        EXPECT_EQ(Flow()->isPlay, !c.dies);
        EXPECT_FALSE(Flow()->isControl);
        EXPECT_EQ(Flow()->isPlayerKnock, !c.dies);
        EXPECT_EQ(PlayerAnimation(), c.dies ? "shiwang" : "yubeishouji");
        const auto events        = analytics.Events("EventAnalytics");
        // A death is reported as a level event whose Type is the killer's id as text. The event
        // name is tested first, so at(), which throws on an absent key, is asked only of level
        // events.
        const bool reportedDeath = std::any_of(events.begin(), events.end(), [](const engine::AnalyticsRecord& r) {
            return r.event == BaseDefine::GA_EVENT_Level && r.attributes.at("Type") == "101";
        });
        EXPECT_EQ(reportedDeath, c.dies);
    }
    // Dead: further blows change nothing.
    player->playerHealth = 0;
    EXPECT_TRUE(player->PlayerBeHit(101));
    EXPECT_EQ(player->playerHealth, 0);
}

TEST_F(PlayerTest, KnockBackLastsOnePointSixSecondsWhileEveryZombieSlidesRight) {
    Zombie* nearer  = AddZombie(3);
    Zombie* farther = AddZombie(7);
    Frame();  // the zombies start
    const float nearStart = nearer->transform()->Position().x, farStart = farther->transform()->Position().x;
    // Tile 1 belongs to the far layer, the slowest one, whose share of the speed is checked at the
    // end.
    const float farTile = BGMove::init->Tile(1)->localPosition.x;

    ASSERT_FALSE(player->PlayerBeHit(101));
    double knocked = 0;
    // The limit of 3 s ends the loop if the flag never clears; the duration check below then fails
    // instead of the test hanging.
    while (Flow()->isPlayerKnock && knocked < 3) {
        EXPECT_FALSE(Flow()->isControl);
        Frame();
        knocked += kFrame;
    }
    EXPECT_NEAR(knocked, 1.6, 0.05);
    EXPECT_TRUE(Flow()->isControl);
    EXPECT_EQ(PlayerAnimation(), "daiji");

    // The zombies drift with the knock speed (8 falling to 0: 6.4 units) less their own walk.
    const float drift = 6.4f - ReadMonster::init->Monster[0].MovingSpeed * 1.6f;
    EXPECT_NEAR(nearer->transform()->Position().x - nearStart, drift, 0.4f);
    EXPECT_NEAR(farther->transform()->Position().x - farStart, drift, 0.4f);
    // The backdrop slid with it, one step at the knock speed per fixed step:
    // 7.9 + 7.8 + ... + 0 = 316 units of speed, the far layer taking 1/230 of it.
    EXPECT_NEAR(BGMove::init->Tile(1)->localPosition.x - farTile, 316.0f / 230, 0.01f);
}

// Revival is a request: the test raises bRevive and a later frame acts on it. Flow's isRelive
// decides whether it is granted, and is used up when it is.
TEST_F(PlayerTest, ReviveRefillsHealthPushesZombiesBackAndAddsTime) {
    Zombie* zombie = AddZombie(2);
    Frame();
    // Health equal to one blow makes the next hit leave exactly 0, so the player is dead before
    // any revival is asked for.
    player->playerHealth = MonsterAtk(101);
    ASSERT_TRUE(player->PlayerBeHit(101));
    ASSERT_TRUE(player->left);

    // Without a relive left, the request changes nothing.
    Flow()->isRelive = false;
    player->bRevive  = true;
    Frame(2);
    // A refused request is cleared too. Otherwise it would stay pending and be granted as soon as
    // isRelive turned true.
    EXPECT_FALSE(player->bRevive);
    EXPECT_TRUE(player->left);
    EXPECT_EQ(player->playerHealth, 0);

    const int levelTime = ReadLevel::init->Level[0].Time;
    // Revival adds 30 s, so a clock at 40 below the level time must end at 10 below. The tolerance
    // of 0.1 covers the two frames that run in between.
    spawner->countdown  = levelTime - 40.0f;
    const float zombieX = zombie->transform()->Position().x;
    Flow()->isRelive    = true;
    player->bRevive     = true;
    Frame(2);
    EXPECT_FALSE(player->bRevive);
    EXPECT_FALSE(Flow()->isRelive);
    EXPECT_FALSE(player->left);
    EXPECT_EQ(player->playerHealth, FullHealth());
    EXPECT_TRUE(Flow()->isPlay);
    EXPECT_TRUE(Flow()->isControl);
    EXPECT_EQ(PlayerAnimation(), "daiji");
    EXPECT_NEAR(spawner->countdown, levelTime - 10.0f, 0.1f);
    EXPECT_NEAR(zombie->transform()->Position().x, zombieX + 10, 0.1f);
    EXPECT_TRUE(zombie->stopmove);
    EXPECT_FALSE(zombie->IsAttack());

    // It waits 2 s, then walks again.
    Seconds(1.9);
    // Just under the 2 s wait, counting the two frames already run; the next 0.2 s carries it past
    // the limit.
    EXPECT_TRUE(zombie->stopmove);
    Seconds(0.2);
    EXPECT_FALSE(zombie->stopmove);
}

// Damage comes from the upgrade table at the level reached, which is one more than the upgrades
// bought: none gives level 1, two give level 3. The argument, 7 or 0, does not show in the result.
TEST_F(PlayerTest, WeaponDamageFollowsTheBoughtUpgrades) {
    const int id          = ReadProp::init->Prop[0].ID;
    Flow()->currentWeapon = 0;
    const int levelOne    = ReadUpgradeInfo::instance->GetAttack(id, 1);
    EXPECT_FLOAT_EQ(player->CalWeaponDamage(7), static_cast<float>(levelOne));

    std::vector<int> ids;
    for (const Prop_struct& p : ReadProp::init->Prop) ids.push_back(p.ID);
    Data::init->InitUpgradeList(ids);
    ASSERT_TRUE(Data::init->WeaponUpgrade(id, 2, 0, 0, 0));  // two upgrades bought: level 3
    const int levelThree = ReadUpgradeInfo::instance->GetAttack(id, 3);
    // If both levels had the same attack, the last check would pass even with the upgrades left
    // out of the sum.
    ASSERT_NE(levelThree, levelOne);
    EXPECT_FLOAT_EQ(player->CalWeaponDamage(0), static_cast<float>(levelThree));
}

// Each pass builds a new player under another plan. Plan 1 tints the backdrop and shows the large
// fog, plan 0 shows the normal fog, and plan 2 shows neither.
TEST_F(PlayerTest, ScenePlanDressesTheBackdropAndTheFog) {
    struct Case {
        int           plan;
        engine::Color far, mid;
        bool          fogLarge, fogNormal;
    };
    const engine::Color white   = engine::Color::White();
    const Case          cases[] = {
                 {0, white, white, false, true},
                 {1, BaseDefine::Color_QianHui, BaseDefine::Color_ShenHui, true, false},
                 {2, white, white, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        GameObject* fogNormal = GameObject::Find("World")->transform()->Find("FogNormal")->gameObject();
        // Plan 1 leaves the normal fog hidden. Turning it on first makes plan 2 prove that it
        // hides the fog itself.
        fogNormal->SetActive(true);
        Flow()->LevelScenePlanIndex = c.plan;
        // A fatal failure inside MakePlayer returns only from that helper, so the wrapper is
        // needed to stop the test before it uses a half-built player.
        ASSERT_NO_FATAL_FAILURE(MakePlayer());
        for (int i = 0; i < 6; ++i) {
            const engine::Color tint = BGMove::init->Tile(i)->GetComponent<engine::SpriteRenderer>()->color;
            // Tiles 0 to 2 form the far layer and 3 to 5 the middle one.
            EXPECT_EQ(tint, i < 3 ? c.far : c.mid) << i;
        }
        EXPECT_EQ(player->FogLarge->ActiveSelf(), c.fogLarge);
        EXPECT_EQ(player->FogNormal->ActiveSelf(), c.fogNormal);
    }
}

// The offset is set before a new player is built, and the tiles are compared with their earlier
// places: 0 to 5 move by 0.75, those from 6 on stay put.
TEST_F(PlayerTest, RandomOffsetShiftsTheFarAndMiddleLayersOnly) {
    std::vector<float> before;
    for (int i = 0; i < BGMove::kTileCount; ++i) before.push_back(BGMove::init->Tile(i)->localPosition.x);
    Flow()->RandomOffset = 0.75f;
    ASSERT_NO_FATAL_FAILURE(MakePlayer());
    for (int i = 0; i < BGMove::kTileCount; ++i)
        EXPECT_FLOAT_EQ(BGMove::init->Tile(i)->localPosition.x, before[i] + (i < 6 ? 0.75f : 0)) << i;
}

TEST_F(PlayerTest, EquippedPetWithoutTemplateOrRowLeavesTheLevelWithoutAPet) {
    // A pet row whose template is not shipped, and an id with no row at all.
    auto pets               = std::make_shared<Pet_class>(*ReadPet::init);
    pets->Pet[0].PrefabName = "NoSuchPet";
    ReadPet::init           = pets;
    struct Case {
        int  petID;
        bool logsMissingTemplate;
    };
    for (Case c : {Case{pets->Pet[0].ID, true}, Case{4242, false}}) {
        SCOPED_TRACE(c.petID);
        Data::init->UpdateEquipPetInfo(0, "true", c.petID);
        // Made anew in each pass, so the message logged for the missing template is not counted
        // against the id without a row.
        engine::Debug::Capture log;
        ASSERT_NO_FATAL_FAILURE(MakePlayer());
        EXPECT_EQ(player->petInitPos->childCount(), 0);
        EXPECT_EQ(Pet::Instance, nullptr);
        EXPECT_EQ(log.Contains("Pet/NoSuchPet"), c.logsMissingTemplate);
        EXPECT_FLOAT_EQ(player->GetMoveSpeed(), ReadPlayer::init->Player[0].RetreatSpeed);
    }
}

// The shield has 1 point, fewer than a blow takes, to show that it absorbs the whole blow and
// passes no remainder on. With an Atk of 10, say, it would end at -9 and the player would keep
// full health.
TEST_F(PlayerTest, PetShieldTakesTheFirstBlowAndThePetsRatesScaleSpeedAndDamage) {
    Pet* pet = GameObject::Create("Pet", player->petInitPos.Get())->AddComponent<Pet>();
    ASSERT_EQ(Pet::Instance, pet);
    pet->PetShieldHPValue      = 1;
    pet->IncreaseMovespeedRate = 1.5f;
    pet->IncreaseDamageRate    = 1.2f;
    player->OpenPetPassiveEffect(static_cast<int>(BaseDefine::PassiveEffect::PetShield));

    EXPECT_FALSE(player->PlayerBeHit(101));  // knocked back all the same
    EXPECT_EQ(player->playerHealth, FullHealth());
    EXPECT_EQ(pet->PetShieldHPValue, 1 - MonsterAtk(101));
    EXPECT_FALSE(player->petEffects[4]->ActiveSelf());  // the shield visual closed
    // Longer than the 1.6 s knock-back; a blow struck during it would be ignored and would not
    // show that the shield is spent.
    Seconds(1.8);
    ASSERT_FALSE(Flow()->isPlayerKnock);
    EXPECT_FALSE(player->PlayerBeHit(101));  // the shield is spent
    EXPECT_EQ(player->playerHealth, FullHealth() - MonsterAtk(101));

    EXPECT_FLOAT_EQ(player->GetMoveSpeed(), ReadPlayer::init->Player[0].RetreatSpeed * 1.5f);
    Flow()->currentWeapon = 0;
    EXPECT_FLOAT_EQ(player->CalWeaponDamage(0),
                    ReadUpgradeInfo::instance->GetAttack(ReadProp::init->Prop[0].ID, 1) * 1.2f);
}

TEST_F(PlayerTest, PetEffectIsShownOnlyForASetEntry) {
    player->OpenPetPassiveEffect(static_cast<int>(BaseDefine::PassiveEffect::PetShield));
    EXPECT_TRUE(player->petEffects[4]->ActiveSelf());
    player->OpenPetPassiveEffect(0);   // entry 0 is left empty in the template
    player->OpenPetPassiveEffect(99);  // no such entry
    int shown = 0;
    // Entries may be empty, so each is tested before it is asked whether it is active. Each
    // visible effect adds 1.
    for (const auto& effect : player->petEffects) shown += effect && effect->ActiveSelf();
    EXPECT_EQ(shown, 1);
}

TEST_F(PlayerTest, GivingUpIdlesTheLivingZombiesAndHidesTheCombo) {
    Zombie* zombie = AddZombie(4);
    Frame();
    for (int i = 0; i < 3; ++i) player->SetCombo();
    // The combo effect must be visible before giving up, or finding it hidden afterwards would
    // prove nothing.
    ASSERT_TRUE(player->comboEffects[0]->ActiveSelf());
    player->Fail();
    EXPECT_EQ(zombie->skeletonAnimation()->GetAnimationState()->GetCurrent(0)->AnimationName(), "DJ");
    for (const auto& effect : player->comboEffects) EXPECT_FALSE(effect->ActiveSelf());
}

// Drives the player through touches in screen pixels. A finger change is queued on the input
// system and takes effect when a frame runs, so each test steps frames between touching and
// checking.
class RetreatTest : public PlayerTest {
protected:
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::InputSystem& Fingers() { return *runtime->GetSystem<engine::InputSystem>(); }
};

// A retreat needs a finger that is held, not one that has just landed: the first frame sees the
// touch begin, the second sees it held. Sliding the finger does not interrupt it; lifting it does,
// within a frame.
TEST_F(RetreatTest, FingerHeldAwayFromThePlayerRetreatsUntilLifted) {
    const engine::Vector2 away{1400, 700};
    const float           tileStart = BGMove::init->Tile(7)->localPosition.x;
    Fingers().FingerDown(0, away);
    Frame();  // Began: no retreat yet
    EXPECT_FALSE(spawner->isMoving);
    Frame();  // held
    EXPECT_TRUE(spawner->isMoving);
    Fingers().FingerMove(0, {1450, 690});
    Seconds(0.5);
    EXPECT_TRUE(spawner->isMoving);
    EXPECT_EQ(PlayerAnimation(), "houtui");
    EXPECT_GT(BGMove::init->Tile(7)->localPosition.x, tileStart);  // the world scrolls
    Fingers().FingerUp(0, {1450, 690});
    Frame();
    EXPECT_FALSE(spawner->isMoving);
}

TEST_F(RetreatTest, FingerOnThePlayerNeverRetreats) {
    // The player's position is at the feet; 0.9 higher lies on the body, where the touch collider
    // can be hit.
    const engine::Vector2 onPlayer = ScreenOf(player->transform()->Position() + engine::Vector3{0, 0.9f, 0});
    // Set beforehand so that the first check shows the touch on the player stopping a retreat, not
    // merely failing to start one.
    spawner->isMoving              = true;
    Fingers().FingerDown(0, onPlayer);
    Frame();
    EXPECT_FALSE(spawner->isMoving);
    Seconds(0.3);
    EXPECT_FALSE(spawner->isMoving);
    Fingers().FingerUp(0, onPlayer);
    Frame();
}

TEST_F(RetreatTest, TwoFingersRetreatUnlessOneIsOnThePlayer) {
    const engine::Vector2 onPlayer = ScreenOf(player->transform()->Position() + engine::Vector3{0, 0.9f, 0});
    Fingers().FingerDown(0, {1400, 700});
    Fingers().FingerDown(1, {1000, 300});
    Frame(2);
    EXPECT_TRUE(spawner->isMoving);
    Fingers().FingerUp(1, {1000, 300});
    // This frame lets the lift be seen before finger 1 comes down elsewhere, so the second landing
    // counts as a new touch.
    Frame();
    Fingers().FingerDown(1, onPlayer);
    Frame(2);
    // Finger 0 is still held away from the player, which alone would retreat; the finger on the
    // player overrules it.
    EXPECT_FALSE(spawner->isMoving);
    Fingers().FingerUp(0, {1400, 700});
    Fingers().FingerUp(1, onPlayer);
    Frame();
}

TEST_F(RetreatTest, NoRetreatWithoutControl) {
    Flow()->isControl = false;
    Fingers().FingerDown(0, {1400, 700});
    // Far more than the two frames a held finger needs to start a retreat, so only the lack of
    // control can be holding it back.
    Seconds(0.3);
    EXPECT_FALSE(spawner->isMoving);
}

}  // namespace
}  // namespace player_test
