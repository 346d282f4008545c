#pragma once
// Turns the player's touches into throws. One per level scene, on the object
// "ParabolaRay" of the player's template, reached through ParabolaRay::init.
//
// A touch (or the mouse, finger 0) that begins on the player's collider starts
// aiming: the player draws back ("xuli"), the weapon in the hand turns towards
// the aim and the dotted trajectory is drawn from the weapon's tip. The aim
// is the pull from the pivot `rayPointCenter` (`first`) back to the finger
// (`second`): the throw goes the opposite way,
//
//   angle = atan2(first.y - second.y, first.x - second.x)     degrees, then the bands:
//           [-45, 89] stands, (89, 109) -> 89, (-65, -45) -> -45, anything else throws nothing
//   a     = 5 |first - second| clamped to [minA, 16]          (full strength from a 3.2 unit drag)
//   b     = (first.y - second.y) / 150 clamped to [minB, 2.3]
//   space = spaceStandard - b / 100 unless a is 16, then 0.025 below 0.01 and 0.03 above 0.03
//   dot i = tip + v t - (0, g t^2 / 2) at t = space i,  v = a power (cos, sin)(angle)
//           (HorizontalLine: v = 10 power (cos, sin), no gravity)
//
// Releasing throws the current weapon along that curve: the burst routine
// SpwanWeapon creates `AtkFrequency` copies of weaponPrefabs[currentWeapon],
// 0.2 s apart, under AiGenerate::weaponOBJ (the throw animation plays at double
// speed for a burst), and one use of the selected weapon-bar slot is counted
// down. A drag of 1 unit or less, or an angle outside the bands, throws nothing.
// A finger held anywhere but on the player makes the player retreat
// (AiGenerate::isMoving); a second finger may retreat while the first aims.
// The throw animation's "START" events switch control off ("fs") and on ("js").
//
//   ParabolaRay::init->ChangeWeapon();   // the controller selected another slot
//   ParabolaRay::Band(100)               // 89: the angle a drag at 100 degrees throws at
//
// Template values (FieldBinder): "minA", "minB", "density", "spaceStandard",
// "space", "power", "test", "c"; "weapon" (node names in the player's template,
// by weapon index, each with a child "WeaponPoint" at its tip); "weaponPrefabs"
// (object templates of the thrown weapons, by weapon index); "parabolaRayDot"
// (the dots' container node), "sphere" (the object template of one dot),
// "rayPointCenter" (the pivot node, inside the player's collider), "handBone"
// (the skeleton bone the in-hand weapons' parent follows; its own attachment is
// hidden). The object's parent is moved to the weapon's tip while aiming, so the
// thrown weapon starts where the dots start.
//
// The template also gives the player an "AimArea": a trigger behind and below
// the player where a pulled-back finger stays on "some object" (a finger that
// leaves every collider drops the aim), while the open field to the right stays
// free for the retreat finger.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
class TrackEntry;
struct AnimationEvent;
struct Touch;
}  // namespace engine

class ParabolaRay : public engine::Component {
public:
    static ParabolaRay* init;

    float                                        test = 0;       // read by nothing
    float                                        minA = -1;      // lower bound of the strength a
    float                                        minB = -0.35f;  // lower bound of b
    std::vector<engine::Ref<engine::GameObject>> weapon;         // in-hand weapons by weapon index
    std::vector<std::string>                     weaponPrefabs;  // thrown-weapon templates by weapon index
    engine::Ref<engine::GameObject> parabolaRayDot;         // the dots' container, shown while a valid aim is drawn
    float                           a             = 0;      // throw strength: 5 x drag length in [minA, 16]
    float                           c             = 0;      // read by nothing
    float                           k             = 0;      // read by nothing
    float                           b             = 0;      // vertical drag term in [minB, 2.3]; sets the dot spacing
    int                             density       = 20;     // number of dots
    float                           spaceStandard = 5;      // base dot spacing
    float                           space         = 5;      // dot spacing in flight-time units, clamped every frame
    bool                            isTarget      = false;  // aiming
    int                             type          = 0;      // BaseDefine::WeaponLocusType of the weapon aimed with
    std::string                     sphere;                 // template of one dot
    std::vector<engine::Ref<engine::GameObject>> points;    // the dots, made once at start
    engine::Vector2                              prevPoint{};     // read by nothing
    engine::Ref<engine::Transform>               rayPointCenter;  // the aim pivot; its position is the drag start
    engine::Vector2                              first{};         // drag start, refreshed every frame
    engine::Vector2                              second{};   // the aiming finger in world units; (0, 0) after a release
    float                                        angle = 0;  // aim angle in degrees, 0 to the right, counter-clockwise
    engine::Vector2                              velocity{};          // launch velocity of the last trajectory drawn
    float                                        power          = 1;  // strength multiplier
    float                                        weaponRotation = 0;  // read by nothing
    int                                          spawnCount     = 0;  // read by nothing
    bool                           isAtkMoveAtk = false;              // the aim was started by the first of two fingers
    engine::Ref<engine::Transform> currentWeaponPoint;                // "WeaponPoint" of the weapon in the hand

    // Every thrown weapon of this level, counted as it leaves the hand, and the
    // launch angle of the last one (for scripts and tests).
    int   thrown          = 0;
    float lastThrownAngle = 0;

    // Shows weapon[UIManager::currentWeapon] alone in the hand and takes its tip.
    void ChangeWeapon();
    // A burst of `num` throws of weapon `weaponIndex`, 0.2 s apart, under `wepaonTs`,
    // launched from `objTs`, created at `pos` turned by `rot` degrees; a blow on the
    // player ends it.
    engine::Routine SpwanWeapon(int weaponIndex, int num, engine::Ref<engine::Transform> wepaonTs,
                                engine::Ref<engine::Transform> objTs, engine::Vector2 pos, float rot);
    void            WeaponShow(engine::TrackEntry& trackEntry);
    void            State_Event(engine::TrackEntry& trackEntry, const engine::AnimationEvent& e);

    // ---- the trajectory maths, shared with the aiming bot and the tests ----
    static constexpr float kMaxA      = 16;
    static constexpr float kMaxB      = 2.3f;
    static constexpr float kDragToA   = 5;
    static constexpr float kDyToB     = 150;
    static constexpr float kLineSpeed = 10;  // HorizontalLine strength
    static constexpr float kMinDrag   = 1;   // a release needs a longer drag to throw
    static constexpr float kBurstGap  = 0.2f;
    static constexpr float kMinThrow = -45, kMaxThrow = 89;

    // The angle after the bands, or nothing when the aim throws nothing.
    static std::optional<float> Band(float rawAngle);
    static float                Strength(float dragLength, float minA);  // a
    static float                VerticalTerm(float dy, float minB);      // b
    // The dot spacing after this frame, from the last one.
    static float           Spacing(float a, float b, float spaceStandard, float previous);
    static engine::Vector2 LaunchVelocity(int locusType, float a, float power, float angleDegrees);
    static engine::Vector2 DotPoint(int locusType, engine::Vector2 tip, engine::Vector2 v, float gravity, float t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();  // the type name "ParabolaRay" for templates

private:
    void                Touches();
    void                OneTouch(const engine::Touch& touch, engine::GameObject* under);
    void                TwoTouches(const engine::Touch& a, engine::GameObject* underA, const engine::Touch& b,
                                   engine::GameObject* underB);
    void                SuspendedTouch();
    void                BeginAim(const engine::Touch& touch);
    void                RecordAim(const engine::Touch& touch);
    void                Hold(const engine::Touch& touch);
    void                Release();
    void                AimingFinger(const engine::Touch& touch);
    void                Retreat();
    void                StopRetreat();
    void                AutoSwitch();
    void                HideAttackHint();
    void                DrawAim();
    void                FollowHand();
    void                ShowDots(bool value);
    engine::GameObject* HandWeapon() const;
    engine::Vector2     FingerWorld(const engine::Touch& touch) const;
    engine::GameObject* ObjectUnder(const engine::Touch& touch) const;

    std::vector<std::string>       weaponNames;
    std::string                    parabolaRayDotName = "parabolaRayDot";
    std::string                    rayPointCenterName = "rayPointCenter";
    std::string                    handBone           = "injector";  // the skeleton bone the weapons ride on
    engine::Ref<engine::Transform> hand;                             // the in-hand weapons' common parent
    bool                           subscribed = false;
    bool throwing = false;  // from the throw animation's "fs" to its "js": the player has no control
    // The end of a throw: the next weapon in the hand and control back.
    void EndThrow();
    // The throw animation gave way to another before its "js" (a retreat started during the throw).
    void ThrowCutShort(engine::TrackEntry& trackEntry);
};
