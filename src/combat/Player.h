#pragma once
// The player character of a level: health, the blows it takes (and the 1.6 s
// knock-back they cause), death and revival, the combo of consecutive hits with
// the damage multiplier it earns, the damage of the selected weapon, the
// equipped pet's creation and the scrolling of the parallax backdrop while the
// player retreats or is knocked back. One per level scene, reached through
// Player::init (set at creation).
//
//   if (!Player::init->PlayerBeHit(monsterID)) ...   // knocked back (false) or ignored / killed (true)
//   Player::init->SetCombo();                          // a hit: combo + 1, multiplier up to 3
//   float damage = Player::init->comboScore * Player::init->CalWeaponDamage(index) * ...;
//   Player::init->bRevive = true;                      // revives on the next fixed step
//
// The retreat: ParabolaRay sets AiGenerate::isMoving while a finger is held
// anywhere but on the player; the spawner then scrolls the world and calls
// BGMove() every fixed step. Aiming and throwing are ParabolaRay's too.
//
// Template "Level/Player" (assets/templates/Level/Player.json): the root carries
// SkeletonAnimation ("skeletons/player.json"), AudioSource and this component;
// its children include the collider "Player" (tag "Player"), the reference point,
// the wall, the hint objects, the effect visuals, the pet stations and the
// aiming component's objects ("RayHolder/ParabolaRay", the weapons in the hand,
// the dots, the aim area; see ParabolaRay.h). Fields naming objects take a
// node name or path inside the template ("pointOBJ": "pointOBJ", "comboEffects":
// ["ComboEffects/Tier0", ...]); objects of the level scene outside the player's
// template ("FogNormal", "StaticBG1", ...) are named "scene:<path>" and are
// looked up at start ("scene:World/FogLarge"; the first part is a root object).
// The backdrop tiles belong to the scene's BGMove (see world/BGMove.h).
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class SkeletonAnimation;
class Transform;
class TrackEntry;
}  // namespace engine

class BGMove;

class Player : public engine::Component {
public:
    static Player* init;

    int    playerHealth      = 0;      // row 0 of the player table's Hp, at start and at revival
    float  speed             = 0;      // retreat speed, row 0's RetreatSpeed
    float  time              = 0;      // seconds since the last hit while in play (combo timeout)
    int    combo             = 0;      // consecutive hits
    double comboScore        = 1;      // 1 + 0.1 x combo, no longer raised once it reached 3
    bool   isPlayer          = false;  // a combo run is in progress
    bool   left              = false;  // died in this life (PlayerDead sets, Relive clears)
    float  KnockSpeed        = 0;      // world units per second: 8 at a blow, falling by 5 per second
    int    AttackerMonsterID = 0;      // reported by a death at the end of a knock-back; never assigned

    engine::SkeletonAnimation* skeletonAnimation() const;
    bool                       nextFire = false;

    // The parallax backdrop: nine tiles, far 0..2, middle 3..5, near 6..8, the
    // rightmost first in each layer. They live on the scene's BGMove; this is it
    // (found at start when the template does not name it).
    engine::Ref<::BGMove>                        background;
    engine::Ref<engine::GameObject>              FogNormal, FogLarge;
    engine::Ref<engine::GameObject>              StaticBG1, StaticBG2;
    std::vector<engine::Ref<engine::GameObject>> Huohai;
    // The right-hand boundary: placed at start just right of the screen.
    engine::Ref<engine::GameObject>              wall;
    engine::Ref<engine::GameObject>              yindao, yindaoText;  // attack hint
    engine::Ref<engine::GameObject>              houtui, houtuiText;  // retreat hint
    engine::Ref<engine::GameObject>              qiehuanwuqi;         // not used: the HUD's own hint is
    std::vector<engine::Ref<engine::GameObject>> comboEffects;        // one per tier, 3 tiers
    std::vector<engine::Ref<engine::GameObject>> petEffects;          // by PassiveEffect value; 4 is the shield
    engine::Ref<engine::AudioSource>             audioSource;
    bool                                         MultipleShotBeHit = false;  // some weapon of the current throw has hit
    bool                                         bRevive           = false;  // set when the relive video has played
    std::vector<engine::Ref<engine::GameObject>> petPointOBJ;                // pet stations
    engine::Ref<engine::GameObject>              pointOBJ;                   // zombies measure their range to it
    engine::Ref<engine::GameObject>              rayPointOBJ;                // no operation reads it
    engine::Ref<engine::Transform>               holeTargetPos;
    engine::Ref<engine::Transform>               petInitPos;
    float retreated = 0;  // world units the backdrop has scrolled in retreats this level (a pet may speed it up)

    // A zombie's blow or projectile. True when ignored (knocked back already, or
    // dead) or when it killed the player; false when it knocked the player back.
    bool  PlayerBeHit(int monsterID);
    void  PlayerDead(int monsterID);
    bool  IsPlayerWillDie();  // the blow reaction "yubeishouji" is playing
    void  SetCombo();
    void  Clear();
    void  SetComboEffect(int index);         // tier 0..2 alone, anything else hides all
    float CalWeaponDamage(int weaponIndex);  // of UIManager::currentWeapon; the argument is not used
    float GetMoveSpeed();
    void  InitActivePet();
    void  OpenPetPassiveEffect(int passive);
    void  Fail();
    void  Relive();  // only while UIManager::isRelive; run by the fixed step on bRevive
    void  BGMove();  // one step of the backdrop at the knock or retreat speed
    void  ChangeAnimator(float timeScale, bool loop, const std::string& animationName);
    void  AddAnimator(bool loop, const std::string& animationName);
    void  ChangeAnimatorWhithPlay(float timeScale, bool loop, const std::string& animationName,
                                  const std::string& lateAnimationName, bool lateLoop);
    void  Playercontrol(int count);
    void  Playerdie();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();

    static constexpr float kKnockStartSpeed = 8;   // world units per second at the blow
    static constexpr float kKnockBrake      = 5;   // ... lost per second
    static constexpr float kComboTimeout    = 15;  // seconds without a hit that end a combo
    static constexpr float kReliveTime      = 30;  // seconds added to the clock by a revival
    static constexpr float kRelivePush      = 10;  // world units every living zombie is pushed right

    // The wall that ends thrown weapons, half a unit beyond the right edge of the
    // main camera's view as it is now (placed again when the view is resized).
    void PlaceWall();

private:
    void RandomBG();
    void SetScenePlan();
    void ResolveSceneObjects();

    engine::Ref<engine::SkeletonAnimation> skeletonAnimationRef;

    // Template names waiting for their objects: inside the template (resolved
    // with the template) or in the scene (resolved at start).
    struct PendingRef {
        std::string field;
        std::string path;
    };
    std::vector<PendingRef> pending;
};
