#pragma once
// The behaviour of every enemy the wave spawner creates ("Zombie/2001" ...
// "Zombie/2005", one template per EnemyType). A zombie walks in from the right
// in steps that its walk animation drives (the "DJ" events "xz" lift a foot,
// "dj" plants it; it only moves in between), halts within `range` of the
// player's reference point, attacks every `atkCd` seconds, drifts with the
// world while the player retreats or is knocked back, freezes for 0.05 s when
// hit, drains its health bar and dies with its death animation; when that ends
// the level's `deathCount` goes up by one, which lets the spawner open the
// next wave.
//
// The spawner fills the table values after creating it and before its first
// frame:
//
//   GameObject* obj = Resources::Create("Zombie/2003", aiGenerate->transform());
//   Zombie* z = obj->GetComponent<Zombie>();
//   z->range = m.Range; z->atkCd = m.AtkCd; z->aihealth = z->currenthp = m.Hp;
//   z->timer = m.AtkCd; z->speed = m.MovingSpeed; z->timescale = m.AnimationSpeed;
//   z->id = id; z->type = m.Type; z->playerspeed = Player::init->GetMoveSpeed();
//
// Damage dealers lower `currenthp` and then call Hurt() (and BeDongjie() for a
// freeze); the next frame's Progress routine drains the bar and, at 0, runs
// the death exactly once (`fixedNum`), however many hits arrived.
//
// The kinds differ as follows:
//   Normal  walks, "GJ" attack with the blow on its "gj" event, "SW", destroyed
//   Strong  as Normal; each foot plant shakes the camera and sounds
//   Flight  flies "FX"; at x <= 0 charges ("XL") and dives to y -2.7; does not
//           drift with the world while standing; dies in the air ("SW1",
//           "SW2"), falls to -3.7 and lands ("SW3") before it counts
//   Shell   fires a Shell projectile on the "fs" event of "FS"; deactivated,
//           not destroyed, at death (its shells still name it)
//   Shield  its blow lands at once, without an attack animation
//
// Template values (see Configure): the object templates "bullet" and
// "holePrefab", the numbers "a", "b", "c", "x", and node names below the
// zombie's object for "hpBarObj", "health_Image" (a FilledSprite),
// "health_Text", "healthMax_Text" (TextMesh), "bulletPos", "holePos",
// "footstepSource", "deathSource", "blowSource" (AudioSource), "LockAnim",
// "TextAnim" (SkeletonGraphic) and "IntroductionText". The skeleton is the
// SkeletonAnimation on the zombie's own object or its first below it.
//
// The first time a kind is met on a device the level stops to introduce it
// (see ChechMonsterGuide): the camera pans right to the newcomer, its lock
// ("LockAnim", with "kai", "daiji" and "guan") opens over it, its
// introduction panel ("IntroductionText") shows and the controller's pause
// panel waits for the player; UIManager::GuideContinue then calls CloseGuide,
// which closes the lock, pans back and resumes play. A Shell zombie fires one
// demonstration shot (on the lower arc) while the camera returns. The hints the
// run-in was about to show are held back and shown when the introduction ends.
// A template without a lock or panel still runs the sequence without them.
#include <string>
#include <string_view>

#include "data/BaseDefine.h"
#include "platform/anim/HandlerList.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class SkeletonAnimation;
class SkeletonComponent;
class SkeletonGraphic;
class TextMesh;
class TrackEntry;
class Transform;
struct AnimationEvent;
}  // namespace engine

class FilledSprite;

struct Monster_struct;

class Zombie : public engine::Component {
public:
    Zombie();

    // Fields in the game's declaration order. "spawner" marks what the wave
    // spawner writes from the monster's record before the first frame.
    float       aihealth    = 0;      // spawner: Hp
    float       currenthp   = 0;      // spawner: Hp; damage dealers subtract from it; alive while above 0
    float       range       = 0;      // spawner: Range; horizontal distance to the player at which it halts
    float       atkCd       = 0;      // spawner: AtkCd; seconds between attacks
    int         id          = 0;      // spawner: the monster record's ID
    int         type        = 0;      // spawner: Type (BaseDefine::EnemyType)
    float       speed       = 0;      // spawner: MovingSpeed, world units per second
    float       playerspeed = 0;      // spawner: the player's retreat speed
    float       timer       = 0;      // seconds since the last attack; starts at AtkCd so the first comes at once
    bool        left        = false;  // a gravity well on this side pulls it (written by Gravitation only)
    bool        right       = false;
    bool        isXuli      = false;  // Flight: the charge-up "XL" is playing
    bool        isplay      = false;  // Flight: charged, diving (not the level's play flag)
    std::string bullet;               // Shell: template of the fired projectile
    bool        stopmove  = false;    // walking suspended (in range, attacking, dying)
    float       timescale = 0;        // spawner: AnimationSpeed, the skeleton's speed until the first change
    float       a         = 0;        // Shell: handed to each shell (which replaces it at its start)
    float       b         = 0;
    float       c         = 0;                          // read by nothing
    float       x         = 0;                          // Shell: handed to each shell as its moveSpeed
    float       damage    = 0;                          // read by nothing
    engine::Ref<engine::Transform>   player;            // the player's reference point, fetched at start
    engine::Ref<engine::GameObject>  rightSide;         // copied from the spawner at start; read by nothing
    float                            num      = 0;      // 2 from the constructor; read by nothing
    int                              fixedNum = 0;      // 1 once the death was handled
    bool                             ismoving = false;  // the stepping phase of the walk ("xz" .. "dj")
    bool                             sw       = false;  // Flight: falling after death
    bool                             iswalk = false;  // halted in range; consumed when the player's retreat restarts it
    bool                             isyanchi  = false;  // waiting before walking again
    bool                             isdongjie = false;  // hit freeze
    bool                             isdaiji   = false;  // idle requested while in range; cleared only by YanchiToMove
    bool                             isAttack  = false;
    bool                             ishoutui  = false;  // attacking: does not follow the player's retreat
    bool                             alive     = false;  // from start until AiDie
    bool                             beHurt    = false;  // request: start Progress next frame
    bool                             beDongjie = false;  // request: start Dongjie next frame
    bool                             isFS      = false;  // read by nothing
    engine::Vector2                  v2{};               // (0.9, -2.5) from start; read by nothing
    engine::Ref<engine::GameObject>  hpBarObj;           // hidden until the first hit
    engine::Ref<FilledSprite>        health_Image;
    engine::Ref<engine::TextMesh>    health_Text;
    engine::Ref<engine::TextMesh>    healthMax_Text;
    engine::Ref<engine::Transform>   bulletPos;       // Shell: muzzle; the child "Bullet" when unset
    engine::Ref<engine::AudioSource> footstepSource;  // step sound; Flight: the looping wings
    std::string                      holePrefab;      // template of the hole hazard
    engine::Ref<engine::Transform>   holePos;
    engine::Ref<engine::SkeletonComponent> LockAnim;  // in the world above the zombie
    engine::Ref<engine::SkeletonGraphic>   TextAnim;  // read by nothing
    engine::Ref<engine::GameObject>        IntroductionText;
    bool                                   hasYindaoGuide       = false;
    bool                                   hasHoutuiGuide       = false;
    bool                                   hasWeaponSwitchGuide = false;
    // Our sounds beyond the step: the groan at death and the clang of a blow
    // that lands (the shield bearer's blow has no animation of its own). Optional.
    engine::Ref<engine::AudioSource> deathSource;
    engine::Ref<engine::AudioSource> blowSource;

    // Properties.
    engine::SkeletonAnimation* skeletonAnimation() const;
    bool                       IsAttack() const { return isAttack; }
    void                       IsAttack(bool value) { isAttack = value; }
    bool                       Ishoutui() const { return ishoutui; }
    void                       Ishoutui(bool value) { ishoutui = value; }
    bool                       Alive() const { return alive; }

    // Height of the head above the origin by kind (pets aim at it).
    static float GetHeadOffset(BaseDefine::EnemyType type);

    void Hurt();  // after lowering currenthp: Progress starts next frame
    // What the wave spawner writes from the monster's row before the first frame:
    // range, attack cooldown (also the first blow's timer), health, speed,
    // animation speed, id, kind and the player's speed (for the retreat).
    void TakeMonsterRow(int monsterId, const Monster_struct& row, float playerSpeed);
    void BeDongjie();   // hit freeze starts next frame
    void AiDie();       // the death; run by Progress
    void xiaoshi();     // Flight: landed after the fall
    void Attack();      // not Shell
    void ShellFaShe();  // Shell: the "fs" event fires a shell
    void ShellFaSheEnd(engine::TrackEntry& trackEntry);
    void HoleDrop();       // the "gh" event
    void DefaultMoving();  // a step while the player stands
    void ClickMoving();    // a step while the player retreats
    void YanchiToMove();   // idle now, walk again after 2 s
    // Both return the entry now playing (null without a skeleton or for an unknown name).
    engine::TrackEntry* ChangeAnimator(float timeScale, bool loop, std::string_view animationName);
    engine::TrackEntry* ChangeAnimatorWhithPlay(float timeScale, bool loop, std::string_view animationName,
                                                std::string_view lateAnimationName, bool lateLoop, float lateDelayTime);
    // Every fixed step: starts the introduction of a kind not met before, and in
    // the seventh level's row (levelID 6) shows the retreat hint when a Strong
    // zombie comes within x <= 1 while the move tutorial is due.
    void ChechMonsterGuide();
    // The player dismissed the pause panel: the introduction winds down.
    void CloseGuide();
    void InitHealthValue();
    void Playercontrol(int count);
    void Idle();

    // Routines; Yanchi is also started by a shell whose blow knocked the player back.
    engine::Routine Yanchi();
    engine::Routine Dongjie();
    engine::Routine Progress();
    engine::Routine Siwang();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();  // the type name "Zombie" for templates

    static constexpr float kFreezeSeconds  = 0.05f;
    static constexpr float kDelaySeconds   = 2.0f;
    static constexpr float kBarStep        = 0.02f;  // the health bar drains this much ...
    static constexpr float kBarStepSeconds = 0.01f;  // ... per wait
    static constexpr float kFallSpeed      = 4.0f;   // Flight after death, units per second
    static constexpr float kGroundY        = -3.7f;  // where a falling Flight lands
    static constexpr float kDiveFloorY     = -2.7f;  // where a Flight's dive levels out
    // The introduction's camera pan: this far per step, a step every kPanSeconds,
    // out until x passes kPanOutX and back until x drops below 0.
    static constexpr float kPanStep       = 0.1f;
    static constexpr float kPanSeconds    = 0.01f;
    static constexpr float kPanOutX       = 8.0f;
    static constexpr float kLockSeconds   = 0.67f;  // the lock's opening and closing
    static constexpr float kShotSeconds   = 0.3f;   // a Shell's demonstration shot before the pan back
    static constexpr float kHoutuiHintX   = 1.0f;   // a Strong zombie this close shows the retreat hint
    static constexpr int   kHoutuiLevelID = 6;

private:
    BaseDefine::EnemyType Kind() const { return static_cast<BaseDefine::EnemyType>(type); }
    std::string_view      CurrentAnimation() const;
    void                  State_Event(engine::TrackEntry& entry, const engine::AnimationEvent& event);
    void                  FlightXuliEnd(engine::TrackEntry& entry);
    void                  AttackEnd(engine::TrackEntry& entry);
    void                  CountKill();   // the kill bar goes up by one
    void                  DeathEnd();    // the death animation is over: count it, remove the zombie
    void                  LandingEnd();  // Flight: likewise after "SW3"
    // Charge-up rule of a Flight at x <= 0; true when it holds this frame.
    bool FlightCharges();
    // Shield: halted out of range after the knock-back of its own blow; walk back.
    void WalkBackIntoRange(float d);
    int  yanchiStarts = 0;  // delays begun; a delay lets the zombie walk only if it is still the latest
    void PlayStepSound();
    void PlaySound(engine::AudioSource* source);
    void Move(float dx, float dy);
    // Unsubscribes a completion handler of the skeleton's state.
    void Unsubscribe(engine::HandlerId& handler);

    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::HandlerId                      eventHandler    = 0;
    engine::HandlerId                      xuliEndHandler  = 0;
    engine::HandlerId                      shellEndHandler = 0;

    void BindNodes();

    // The introduction's routines and the hints it holds back.
    engine::Routine MonsterGuideStart();
    engine::Routine MonsterGuideClose();
    engine::Routine ShellMonsterGuideClose();
    engine::Routine PanCameraBack();
    void            TakeOverHints();
    void            RestoreHints();
    void            PlayLock(std::string_view animationName, bool loop);
    void            EndIntroduction();
    bool            introducing    = false;  // from the introduction's start until play resumes
    bool            kindIntroduced = false;  // the save said this kind was met before

    // Node names from the template, resolved once the whole object exists.
    std::string configuredAt;  // the template file and node, for messages
    struct NodeNames {
        std::string hpBarObj, health_Image, health_Text, healthMax_Text, bulletPos, holePos, footstepSource,
            deathSource, blowSource, LockAnim, TextAnim, IntroductionText;
    } nodeNames;
};
