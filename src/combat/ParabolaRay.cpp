/*
 * Turns finger touches into an aimed throw or a retreat, and draws the dotted flight path. On each
 * playing frame Update places the held weapon at the hand, lets the touch methods set isTarget and
 * second (the finger's world point), and then has DrawAim derive angle, strength, dot spacing and
 * velocity from first (the pivot) and second. Lifting the aiming finger calls Release, which
 * starts SpwanWeapon with the values of the aim last drawn. The throw animation's events then take
 * player control away and give it back through isControl on the UIManager. Retreating is a single
 * flag, isMoving, on the spawner.
 */
#include "combat/ParabolaRay.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "combat/AiHurt.h"
#include "combat/Player.h"
#include "combat/Weapon.h"
#include "data/Data.h"
#include "data/ReadProp.h"
#include "flow/AudioHolder.h"
#include "flow/UIManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Runtime.h"
#include "platform/ui/FindNode.h"
#include "world/AiGenerate.h"
#include "world/CurrentLevel.h"

using engine::Debug;
using engine::GameObject;
using engine::Touch;
using engine::TouchPhase;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The one live instance, set in Awake and again in Start, and cleared in OnDestroy. It is null
// outside that span.
ParabolaRay* ParabolaRay::init = nullptr;

namespace {

constexpr float       kRadToDeg       = 57.29578f;
constexpr float       kDegToRad       = 0.017453292f;
constexpr const char* kPlayerCollider = "Player";  // the player's touch collider
constexpr const char* kWeaponPoint    = "WeaponPoint";

// Holding and Lifted leave TouchPhase::Began to neither, so callers that test only these two must
// deal with a starting touch themselves.
bool Holding(TouchPhase phase) { return phase == TouchPhase::Moved || phase == TouchPhase::Stationary; }
bool Lifted(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
bool OnPlayer(const GameObject* object) { return object && object->name == kPlayerCollider; }

UIManager*  Flow() { return UIManager::init; }
AiGenerate* Spawner() { return AiGenerate::aiGenerate; }

// Null when the table is not loaded or the index lies outside it. The pointer leads into
// ReadProp's own table, so callers here fetch it anew instead of storing it.
const Prop_struct* WeaponRow(int index) {
    if (!ReadProp::init || index < 0 || index >= static_cast<int>(ReadProp::init->Prop.size())) return nullptr;
    return &ReadProp::init->Prop[static_cast<size_t>(index)];
}
const Prop_struct* CurrentRow() { return Flow() ? WeaponRow(Flow()->currentWeapon) : nullptr; }

// The player's view may be absent or have no state yet, so every caller has to check for null.
engine::AnimationState* PlayerState() {
    engine::SkeletonAnimation* view = Player::init ? Player::init->skeletonAnimation() : nullptr;
    return view ? view->GetAnimationState() : nullptr;
}

std::string PlayerAnimation() {
    engine::AnimationState* state = PlayerState();
    engine::TrackEntry*     entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->AnimationName() : "";
}

void Animate(float timeScale, bool loop, const char* name) {
    if (Player::init) Player::init->ChangeAnimator(timeScale, loop, name);
}

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

}  // namespace

void ParabolaRay::Register() { engine::ComponentRegistry::Add<ParabolaRay>("ParabolaRay"); }

// ---- the trajectory maths ---------------------------------------------------------

std::optional<float> ParabolaRay::Band(float rawAngle) {
    // The limits themselves count as throwable. Just outside them the angle sticks to the nearer
    // limit, so a slightly wrong drag still throws: anything above kMaxThrow and below 109 gives
    // kMaxThrow, and anything above -65 and below kMinThrow gives kMinThrow. At 109 or -65
    // exactly, and beyond, there is no angle.
    if (rawAngle >= kMinThrow && rawAngle <= kMaxThrow) return rawAngle;
    if (rawAngle > kMaxThrow && rawAngle < 109) return kMaxThrow;
    if (rawAngle > -65 && rawAngle < kMinThrow) return kMinThrow;
    return std::nullopt;
}

// Scales the drag length by kDragToA and keeps it between lowest and kMaxA. A longer drag beyond
// the cap adds nothing, and a tiny one still gets the lowest strength.
float ParabolaRay::Strength(float dragLength, float lowest) {
    const float value = kDragToA * dragLength;
    if (value > kMaxA) return kMaxA;
    if (value < lowest) return lowest;
    return value;
}

// The finger's height below the pivot, scaled by kDyToB and kept between lowest and kMaxB. A
// finger above the pivot gives a negative dy. The result feeds only the dot spacing, not the
// flight.
float ParabolaRay::VerticalTerm(float dy, float lowest) {
    const float value = dy / kDyToB;
    if (value < lowest) return lowest;
    if (value > kMaxB) return kMaxB;
    return value;
}

// Seconds of flight between two dots, smaller the further the finger is pulled down. With a
// standard of 0.03 a vertical of 1 gives 0.03 - 0.01 = 0.02.
float ParabolaRay::Spacing(float strength, float vertical, float standard, float previous) {
    // At full strength the spacing keeps its last value.
    float value = strength != kMaxA ? standard - vertical / 100 : previous;
    // A value under 0.01 becomes 0.025, not 0.01: with a standard of 0.03 and a vertical of 2.5
    // the 0.005 turns into 0.025. The result therefore lies between 0.01 and 0.03.
    if (value < 0.01f) value = 0.025f;
    if (value > 0.03f) value = 0.03f;
    return value;
}

// Locus type 1 flies at the fixed kLineSpeed, so the drag length does not matter to it; other
// types use the strength as their speed. Strength 10, multiplier 1 and 60 degrees give about (5,
// 8.66).
Vector2 ParabolaRay::LaunchVelocity(int locusType, float strength, float multiplier, float angleDegrees) {
    const float theta = angleDegrees * kDegToRad;
    const float speed = (locusType == 1 ? kLineSpeed : strength) * multiplier;
    return {speed * std::cos(theta), speed * std::sin(theta)};
}

// Position after t seconds from the tip. Type 1 moves in a straight line, the others fall by half
// of gravity times t squared. From (0, 0) with v (5, 8.66), gravity 10 and t 0.1 the point is
// (0.5, 0.866 - 0.05) = (0.5, 0.816).
Vector2 ParabolaRay::DotPoint(int locusType, Vector2 tip, Vector2 v, float gravity, float t) {
    Vector2 p{tip.x + v.x * t, tip.y + v.y * t};
    if (locusType != 1) p.y -= 0.5f * gravity * t * t;
    return p;
}

// ---- template values ----------------------------------------------------------------

void ParabolaRay::Configure(const nlohmann::json& fields, const std::string& where) {
    // Only names are read here for the scene nodes; ResolveReferences turns them into objects. A
    // negative density is refused because it is a count.
    engine::FieldBinder bind(fields, where);
    bind.Field("test", test);
    bind.Field("minA", minA);
    bind.Field("minB", minB);
    bind.Field("weapon", weaponNames);
    bind.Field("weaponPrefabs", weaponPrefabs);
    bind.Name("parabolaRayDot", parabolaRayDotName);
    bind.Field("c", c);
    bind.Field("density", density).AtLeast(0, "a number of dots");
    bind.Field("spaceStandard", spaceStandard);
    bind.Field("space", space);
    bind.Name("sphere", sphere);
    bind.Name("rayPointCenter", rayPointCenterName);
    bind.Field("power", power);
    bind.Field("handBone", handBone);
    bind.Finish();
}

// Builds weapon in step with weaponNames, since both are indexed by the weapon row. An unnamed
// entry gets an empty reference rather than being skipped, otherwise every later weapon would
// shift by one.
void ParabolaRay::ResolveReferences(GameObject* templateRoot) {
    weapon.clear();
    for (size_t i = 0; i < weaponNames.size(); ++i) {
        if (weaponNames[i].empty()) {
            weapon.emplace_back();
            continue;
        }
        GameObject* held = engine::FindNodeObject(templateRoot, weaponNames[i]);
        // Checked while the template loads, because the tip is where the dots begin and a missing
        // one would otherwise only show up during play.
        if (!held->transform()->Find(kWeaponPoint))
            throw engine::TemplateError(held->Path() + ": an in-hand weapon needs a child \"WeaponPoint\" (its tip)");
        weapon.emplace_back(held);
        // The parent of the first named weapon is taken as the hand that FollowHand moves, so the
        // held weapons need to share that parent to follow along.
        if (!hand) hand = held->transform()->parent();
    }
    parabolaRayDot = engine::FindNodeObject(templateRoot, parabolaRayDotName);
    rayPointCenter = engine::FindNodeObject(templateRoot, rayPointCenterName)->transform();
}

// ---- life ------------------------------------------------------------------------------

void ParabolaRay::Awake() {
    // Published at once: the level load selects the weapon before the first Start.
    init = this;
}

void ParabolaRay::OnDestroy() {
    // Clears the pointer only if it is still this object, so that a successor which has already
    // published itself is not wiped out.
    if (init == this) init = nullptr;
}

void ParabolaRay::Start() {
    init                  = this;
    GameObject* container = parabolaRayDot.Get();
    // The dots are made once and reused. The test for an empty list keeps a second Start from
    // adding another set.
    if (container && !sphere.empty() && points.empty()) {
        for (int i = 0; i < density; ++i) {
            GameObject* dot = engine::Runtime::Current().Templates().Instantiate(sphere, container->transform());
            if (!dot) break;  // logged by the templates
            points.emplace_back(dot);
        }
    }
    prevPoint = Flat(transform()->Position());
    ShowDots(false);
    // Guards against subscribing twice, which would run each animation handler twice. Without an
    // animation state nothing is marked as subscribed.
    if (!subscribed) {
        if (engine::AnimationState* state = PlayerState()) {
            // The handlers belong to the player's animation state, which can outlive this
            // component. They hold a reference and test it on each call instead of capturing this.
            engine::Ref<ParabolaRay> self(this);
            state->Event().Add([self](engine::TrackEntry& entry, const engine::AnimationEvent& e) {
                if (ParabolaRay* ray = self.Get()) ray->State_Event(entry, e);
            });
            state->Complete().Add([self](engine::TrackEntry& entry) {
                if (ParabolaRay* ray = self.Get()) ray->WeaponShow(entry);
            });
            state->End().Add([self](engine::TrackEntry& entry) {
                if (ParabolaRay* ray = self.Get()) ray->ThrowCutShort(entry);
            });
            subscribed = true;
        }
    }
    // The weapons ride in the hand: the skeleton's own drawing of one gives way.
    if (engine::SkeletonAnimation* view = Player::init ? Player::init->skeletonAnimation() : nullptr)
        if (engine::Skeleton* skeleton = view->GetSkeleton();
            skeleton && !handBone.empty() && skeleton->FindSlot(handBone))
            skeleton->SetAttachment(handBone, "");
    ChangeWeapon();
}

// ---- the in-hand weapon -------------------------------------------------------------------

GameObject* ParabolaRay::HandWeapon() const {
    // Without a UIManager the first weapon counts as selected. An index past the list and an
    // unnamed entry both give null.
    const int index = Flow() ? Flow()->currentWeapon : 0;
    if (index < 0 || index >= static_cast<int>(weapon.size())) return nullptr;
    return weapon[static_cast<size_t>(index)].Get();
}

// Hides every weapon before showing the selected one, so at most one is in the hand. It also has
// to refresh currentWeaponPoint, because the dots start from that tip.
void ParabolaRay::ChangeWeapon() {
    for (const auto& held : weapon)
        if (GameObject* object = held.Get()) object->SetActive(false);
    GameObject* held = HandWeapon();
    if (!held) {
        // With the tip cleared, DrawAim falls back to this object's own position instead of using
        // the previous weapon's tip.
        currentWeaponPoint = {};
        if (Flow())
            Debug::LogWarning("ParabolaRay: no in-hand weapon for weapon index " +
                              std::to_string(Flow()->currentWeapon));
        return;
    }
    held->SetActive(true);
    currentWeaponPoint = held->transform()->Find(kWeaponPoint);
}

// Moves the weapons' parent to the hand bone in x and y and keeps its own z, so the drawing depth
// is not disturbed. It does nothing when the skeleton lacks the bone.
void ParabolaRay::FollowHand() {
    Transform*                 holder = hand.Get();
    engine::SkeletonAnimation* view   = Player::init ? Player::init->skeletonAnimation() : nullptr;
    if (!holder || !view || handBone.empty()) return;
    engine::Skeleton* skeleton = view->GetSkeleton();
    if (!skeleton || !skeleton->FindBone(handBone)) return;
    const Vector3 bone = view->BoneWorldPosition(handBone);
    holder->SetPosition({bone.x, bone.y, holder->Position().z});
}

// Touches the container only when its state changes, since this is called on every frame of a
// drag.
void ParabolaRay::ShowDots(bool value) {
    if (GameObject* dots = parabolaRayDot.Get(); dots && dots->ActiveSelf() != value) dots->SetActive(value);
}

// ---- every frame ----------------------------------------------------------------------------

void ParabolaRay::Update() {
    // The hand first: the dots start from the tip where it is drawn this frame.
    FollowHand();
    if (Transform* pivot = rayPointCenter.Get()) first = Flat(pivot->Position());
    const int count = engine::Input::touchCount();
    // A finger on the interface (a slot, the pause button) is the interface's.
    if (count > 0 && engine::Input::IsPointerOverUI(engine::Input::GetTouch(0).fingerId)) return;
    UIManager* flow = Flow();
    if (!flow) return;
    // During a throw neither Touches nor DrawAim runs. Only a lone finger is followed, so that an
    // aim or a retreat does not get stuck.
    if (!flow->isControl) {
        if (count == 1) SuspendedTouch();
        return;
    }
    if (!flow->isPlay) return;
    // Touches come before DrawAim so that the dots follow this frame's finger. A release handled
    // here therefore still tests the angle that DrawAim left on an earlier frame.
    Touches();
    if (GameObject* held = HandWeapon(); held && held->ActiveInHierarchy()) DrawAim();
}

void ParabolaRay::SuspendedTouch() {
    // A touch that begins on the player during the throw keeps aiming once control returns.
    const Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began && OnPlayer(ObjectUnder(touch))) {
        RecordAim(touch);
        isTarget = true;
    }
    // A retreat begun just before the throw took control ends when its finger lifts.
    if (!isTarget && Lifted(touch.phase)) StopRetreat();
    // A finger lifted before control returns cancels the aim without a throw.
    if (isTarget && Lifted(touch.phase)) isTarget = false;
}

// Only the first two fingers count; further ones are ignored.
void ParabolaRay::Touches() {
    const int count = engine::Input::touchCount();
    if (count == 0) return;
    const Touch a      = engine::Input::GetTouch(0);
    GameObject* underA = ObjectUnder(a);
    if (count == 1) {
        OneTouch(a, underA);
        return;
    }
    const Touch b = engine::Input::GetTouch(1);
    TwoTouches(a, underA, b, ObjectUnder(b));
}

// With no aim under way, a finger on the player starts one only in its Began phase, so sliding
// onto the player does not. A finger held elsewhere retreats. Once aiming, the finger may be over
// any collider, not just the player's.
void ParabolaRay::OneTouch(const Touch& touch, GameObject* under) {
    if (!isTarget) {
        if (OnPlayer(under)) {
            StopRetreat();
            AutoSwitch();
            if (touch.phase == TouchPhase::Began) BeginAim(touch);
        } else if (Holding(touch.phase)) {
            Retreat();
        } else {
            StopRetreat();
        }
        return;
    }
    if (!under) {
        isTarget = false;  // the finger left every collider: the aim is dropped
        return;
    }
    AimingFinger(touch);
}

// Runs one frame of a drag, for one finger or two: begin, hold or release. Retreating ends first,
// and an empty slot is swapped before the weapon is used.
void ParabolaRay::AimingFinger(const Touch& touch) {
    StopRetreat();
    AutoSwitch();
    if (touch.phase == TouchPhase::Began) {
        RecordAim(touch);
        Animate(1, false, "xuli");
    } else if (Holding(touch.phase)) {
        Hold(touch);
    } else {
        Release();
    }
}

// Sorts out which finger aims and which retreats. An aim under way is handled first: it is either
// frozen while the second finger retreats or carried on by whichever finger is on the player.
// Without an aim, a finger on the player begins one, and otherwise the fingers control the
// retreat.
void ParabolaRay::TwoTouches(const Touch& a, GameObject* underA, const Touch& b, GameObject* underB) {
    AiGenerate* spawner = Spawner();
    if (isTarget) {
        // isAtkMoveAtk marks an aim begun by the first finger while the second was already down.
        // With it set, the second finger off all colliders does not freeze the aim. This branch
        // returns before AimingFinger, so second keeps its old value and nothing is thrown.
        if (!underB && !isAtkMoveAtk) {
            // The second finger retreats while the aim is frozen.
            if (b.phase == TouchPhase::Began) {
                Animate(1, false, "daiji");
                ShowDots(false);
                if (spawner) spawner->isMoving = true;
            } else if (Lifted(b.phase)) {
                StopRetreat();
            }
            if (OnPlayer(underA) && Lifted(a.phase)) {
                isTarget = false;
                ShowDots(false);
                second = {};
            }
            return;
        }
        // The second finger aims if it is on the player; otherwise the first one does, even when
        // it has been dragged off the player.
        const bool   withB  = OnPlayer(underB);
        const Touch& aiming = withB ? b : a;
        if (!(withB ? underB : underA)) {
            isTarget = false;  // the aiming finger left every collider
            return;
        }
        AimingFinger(aiming);
        if (Lifted(aiming.phase)) isAtkMoveAtk = false;
        return;
    }
    if (!underA && !underB) {
        if (Holding(b.phase) || a.phase == TouchPhase::Stationary)
            Retreat();
        else
            StopRetreat();
        return;
    }
    if (OnPlayer(underB) || OnPlayer(underA)) {
        const bool   withB  = OnPlayer(underB);
        const Touch& finger = withB ? b : a;
        StopRetreat();
        AutoSwitch();
        // Unlike with one finger, a finger already held on the player may begin the aim here, so
        // the player can go from retreating to aiming without lifting it.
        if (finger.phase == TouchPhase::Began || Holding(finger.phase)) {
            BeginAim(finger);
            if (!withB) isAtkMoveAtk = true;
        }
        return;
    }
    // What is left is a finger over some other collider with none on the player; holding either
    // one retreats.
    if (Holding(a.phase) || Holding(b.phase))
        Retreat();
    else
        StopRetreat();
}

// The flight type is read from the weapon row again, as the weapon may have been switched since
// the last aim. Without a row the former type stays.
void ParabolaRay::RecordAim(const Touch& touch) {
    if (const Prop_struct* row = CurrentRow()) type = row->LocusType;
    second = FingerWorld(touch);
}

void ParabolaRay::BeginAim(const Touch& touch) {
    StopRetreat();
    RecordAim(touch);
    Animate(1, false, "xuli");
    isTarget = true;
    HideAttackHint();
}

// One frame of a held drag. It updates second for DrawAim, which runs later in the same frame.
void ParabolaRay::Hold(const Touch& touch) {
    // Asks for the aiming animation only when another one is playing, not on every frame of the
    // drag.
    if (PlayerAnimation() != "xuli") Animate(1, false, "xuli");
    GameObject* held = HandWeapon();
    if (held) held->SetActive(true);
    // second still holds the finger point recorded earlier; it is replaced further down. A drag no
    // longer than kMinDrag shows no dots, matching the test in Release.
    if (Vector2::Distance(first, second) > kMinDrag) {
        ShowDots(true);
    } else {
        ShowDots(false);
        if (held) held->transform()->SetEulerZ(0);
    }
    isTarget = true;
    HideAttackHint();
    second = FingerWorld(touch);
    if (const Prop_struct* row = CurrentRow()) type = row->LocusType;
    // The throw starts where the dots start: at the weapon's tip.
    if (Transform* tip = currentWeaponPoint.Get())
        if (Transform* parent = transform()->parent()) parent->SetPosition(tip->Position());
}

// Ends the aim and either starts a burst or returns to the idle animation. A throw needs a long
// enough drag, an angle within the limits, a slot that is not used up and a UIManager.
void ParabolaRay::Release() {
    isTarget            = false;
    AiGenerate* spawner = Spawner();
    if (spawner) spawner->isMoving = false;
    UIManager*    flow  = Flow();
    CurrentLevel* level = CurrentLevel::init;
    const int     slot  = flow ? flow->selected : -1;
    // Points into the level's own list so that the countdown below changes it directly. It stays
    // null for a slot outside 0 to 2 or without a level, and the throw is then not counted.
    int*          limit = level && slot >= 0 && slot <= 2 ? &level->weaponLimit[static_cast<size_t>(slot)] : nullptr;
    // A used-up slot with nowhere to fall back to (slot 0) throws nothing:
    // counting it down would make it unlimited.
    const bool usedUp = limit && *limit == 0;
    if (Vector2::Distance(first, second) > kMinDrag && angle >= kMinThrow && angle <= kMaxThrow && !usedUp && flow) {
        const Prop_struct*     row  = CurrentRow();
        // A missing row, or a frequency of 0 or 1, gives a single shot; a frequency of 3 gives
        // three.
        const int              n    = row && row->AtkFrequency > 1 ? row->AtkFrequency : 1;
        GameObject*            held = HandWeapon();
        // Position and turn are taken now, because the hand moves during the throw animation and
        // the later shots of a burst start from the same place.
        const Vector2          pos  = held ? Flat(held->transform()->Position()) : Flat(transform()->Position());
        const float            rot  = held ? held->transform()->EulerZ() : 0;
        engine::Ref<Transform> container;
        if (spawner && spawner->weaponOBJ) container = spawner->weaponOBJ->transform();
        StartCoroutine(SpwanWeapon(flow->currentWeapon, n, container, transform(), pos, rot));
        // A whole burst costs one use: a limit of 5 becomes 4 even when three shots fly. A limit
        // of -1 is unlimited and is left alone.
        if (limit && *limit != -1) {
            *limit -= 1;
            flow->ModifyWeaponLimit(*limit);
        }
    } else {
        Animate(1, true, "daiji");
    }
    ShowDots(false);
    second = {};
}

void ParabolaRay::Retreat() {
    ShowDots(false);
    if (AiGenerate* spawner = Spawner()) spawner->isMoving = true;
}

void ParabolaRay::StopRetreat() {
    if (AiGenerate* spawner = Spawner()) spawner->isMoving = false;
}

// Leaves a slot whose limit has reached 0 for a lower one. From slot 2 it tries slot 1, and if
// that one's equip entry holds "0" it goes to slot 0. From slot 0 there is nothing lower, so the
// selection stays and Release refuses the throw.
void ParabolaRay::AutoSwitch() {
    UIManager*    flow  = Flow();
    CurrentLevel* level = CurrentLevel::init;
    if (!flow || !level || !Data::init || flow->selected < 0 || flow->selected > 2) return;
    if (level->weaponLimit[static_cast<size_t>(flow->selected)] != 0) return;
    int slot = flow->selected - 1;
    if (slot >= 0 && Data::init->GetEquipList(slot)[1] == "0") slot = flow->selected - 2;
    if (slot >= 0) flow->ChangeWeapon(slot);
}

// Acts only while the hint is visible, so the guide is not closed again on every frame of a drag.
void ParabolaRay::HideAttackHint() {
    Player* player = Player::init;
    if (!player || !player->yindao || !player->yindao->ActiveSelf()) return;
    player->yindao->SetActive(false);
    if (player->yindaoText) player->yindaoText->SetActive(false);
    if (Data::init) Data::init->CloseAttackGuide();
}

// ---- the aim drawn ----------------------------------------------------------------------------

void ParabolaRay::DrawAim() {
    GameObject* held = HandWeapon();
    // The angle runs from the finger to the pivot, so the throw goes opposite to the pull, like a
    // slingshot. With the pivot at (0, 0) and the finger at (-1, -1) it is 45 degrees.
    const float raw  = std::atan2(first.y - second.y, first.x - second.x) * kRadToDeg;
    if (std::optional<float> banded = Band(raw)) {
        angle = *banded;
        if (held) held->transform()->SetEulerZ(angle);
    } else {
        angle = raw;  // stays out of range: a release throws nothing
        ShowDots(false);
    }
    const Prop_struct* row = CurrentRow();
    // A weapon whose icon name contains "Bomb" is held upright. Only its picture is affected: the
    // flight still uses angle, and Release passes the upright turn on to the thrown object.
    if (held && row && row->Icon.find("Bomb") != std::string::npos) held->transform()->SetEulerZ(0);

    // The vertical term and the strength must be computed before the spacing, which needs both.
    // The old space goes in as well, as it is kept at full strength.
    b     = VerticalTerm(first.y - second.y, minB);
    a     = Strength(Vector2::Distance(first, second), minA);
    space = Spacing(a, b, spaceStandard, space);

    const Transform* tip     = currentWeaponPoint.Get();
    const Vector2    p       = tip ? Flat(tip->Position()) : Flat(transform()->Position());
    // Only the size of gravity is used; DotPoint applies it downwards.
    const float      gravity = engine::Physics2D::Gravity().Magnitude();
    velocity                 = LaunchVelocity(type, a, power, angle);
    Vector2 previous         = p;
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* dot = points[i].Get();
        if (!dot) continue;
        const Vector2 at = DotPoint(type, p, velocity, gravity, space * static_cast<float>(i));
        Transform*    ts = dot->transform();
        ts->SetPosition({at.x, at.y, ts->Position().z});
        // The first dot has no predecessor and points along the launch velocity. Each later one
        // points along the line from the dot before it, so the row bends with the curve.
        const Vector2 along = i == 0 ? velocity : at - previous;
        ts->SetEulerZ(std::atan2(along.y, along.x) * kRadToDeg);
        // Dots fade along the path: with a density of 10 the first is opaque and the sixth, at
        // index 5, has an alpha of 0.5.
        if (auto* renderer = dot->GetComponent<engine::SpriteRenderer>())
            renderer->color.a = 1 - static_cast<float>(i) / static_cast<float>(density);
        previous = at;
    }
}

// ---- throwing ---------------------------------------------------------------------------------

engine::Routine ParabolaRay::SpwanWeapon(int weaponIndex, int num, engine::Ref<Transform> wepaonTs,
                                         engine::Ref<Transform> objTs, Vector2 pos, float rot) {
    // The weapon leaves the hand as the throw begins; EndThrow shows it again.
    if (weaponIndex >= 0 && weaponIndex < static_cast<int>(weapon.size()))
        if (GameObject* held = weapon[static_cast<size_t>(weaponIndex)].Get()) held->SetActive(false);
    if (Player::init) Player::init->MultipleShotBeHit = false;
    // The whole burst flies the curve the dots showed at the release: the throw
    // animation's "js" event may come mid-burst and redraw the aim from a zero drag.
    const int     throwType     = type;
    const Vector2 throwVelocity = velocity;
    const float   throwAngle    = angle;
    const float   throwStrength = a;
    const float   throwPower    = power;
    for (int i = 0; i < num; ++i) {
        // Tested before every shot, because the player can be struck during the wait between two
        // of them.
        if (Player::init && Player::init->IsPlayerWillDie()) break;  // a blow ends the burst
        if (weaponIndex < 0 || weaponIndex >= static_cast<int>(weaponPrefabs.size())) {
            Debug::LogError("ParabolaRay: no thrown-weapon template for weapon index " + std::to_string(weaponIndex));
            break;
        }
        // The container is held as a reference and tested on each pass, as it may vanish while the
        // coroutine waits.
        if (!wepaonTs) {
            Debug::LogError("ParabolaRay: no container for thrown weapons (AiGenerate.weaponOBJ)");
            break;
        }
        GameObject* thrownObject = engine::Runtime::Current().Templates().Instantiate(
            weaponPrefabs[static_cast<size_t>(weaponIndex)], {pos.x, pos.y, 0}, wepaonTs.Get());
        // If the template does not load, the shot is not counted, but the animation, the sound and
        // the wait still follow.
        if (thrownObject) {
            thrownObject->transform()->SetEulerZ(rot);
            if (Weapon* flight = thrownObject->GetComponent<Weapon>()) {
                flight->weaponTs = objTs;
                flight->velocity = throwVelocity;
                flight->power    = throwPower;
                flight->a        = throwStrength;
                flight->type     = throwType;
                flight->rotation = throwAngle;
            }
            if (AiHurt* hurt = thrownObject->GetComponent<AiHurt>()) {
                hurt->initSprit();
                hurt->armsDamage = Player::init ? Player::init->CalWeaponDamage(weaponIndex) : 0;
            }
            ++thrown;
            lastThrownAngle = throwAngle;
        }
        // In a burst the throwing animation runs at double speed.
        Animate(num > 1 ? 2.0f : 1.0f, false, "touzhi");
        if (AudioHolder::init) AudioHolder::init->PlaySound(AudioHolder::init->fireClip);
        co_await engine::WaitForSeconds(kBurstGap);
    }
}

// ---- the player's animations ----------------------------------------------------------------------

void ParabolaRay::EndThrow() {
    // Shared by the normal end of a throw and a cut-short one. Clearing throwing first keeps
    // ThrowCutShort from ending the same throw again.
    throwing = false;
    if (GameObject* held = HandWeapon()) held->SetActive(true);
    if (UIManager* flow = Flow()) flow->isControl = true;  // the throw has ended
}

// End also comes after a throw that ran its course, but by then the "js" event has cleared
// throwing, so nothing happens twice.
void ParabolaRay::ThrowCutShort(engine::TrackEntry& trackEntry) {
    // Without this the player would stay without control for the rest of the level.
    if (throwing && trackEntry.AnimationName() == "touzhi") EndThrow();
}

// Returns to the looping idle animation once the throwing one has played through.
void ParabolaRay::WeaponShow(engine::TrackEntry& trackEntry) {
    if (trackEntry.AnimationName() == "touzhi") Animate(1, true, "daiji");
}

// Reacts to events placed in the player's animations: "START" with "fs" takes control away,
// "START" with "js" gives it back, and "SY" with "jby" plays a footstep.
void ParabolaRay::State_Event(engine::TrackEntry& /*trackEntry*/, const engine::AnimationEvent& e) {
    UIManager* flow = Flow();
    if (e.name == "START" && e.text == "fs") {
        throwing = true;
        if (flow) flow->isControl = false;  // the throw has begun
    } else if (e.name == "START" && e.text == "js") {
        EndThrow();
    } else if (e.name == "SY") {
        std::string text(e.text);
        // The text is lowered first so that its spelling in capitals does not matter. The cast to
        // unsigned char is needed because tolower is undefined for negative values.
        for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (text != "jby" || !Data::init || Data::init->GetSound() != 1 || !AudioHolder::init || !Player::init) return;
        engine::AudioSource* source = Player::init->audioSource.Get();
        if (!source || !AudioHolder::init->playerFootstepClip) return;
        source->SetClip(AudioHolder::init->playerFootstepClip);
        source->SetPitch(AudioHolder::init->GetRandomPitch(0));
        source->Play();
    }
}

// ---- fingers in the world -----------------------------------------------------------------------

Vector2 ParabolaRay::FingerWorld(const Touch& touch) const {
    // Without a main camera the result is the world origin, which looks like a real point, so
    // callers that must tell the difference check the camera themselves.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    return Flat(camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}));
}

GameObject* ParabolaRay::ObjectUnder(const Touch& touch) const {
    // Checked here as well, since FingerWorld would otherwise report the origin and a collider
    // lying there would count as touched.
    if (!engine::Camera::main()) return nullptr;
    auto hits = engine::Physics2D::OverlapPoint(FingerWorld(touch));
    // Only the first collider reported at the point counts when several overlap.
    return hits.empty() ? nullptr : hits.front()->gameObject();
}
