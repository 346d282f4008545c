/*
 * Runs the player's part of a level: blows, death and revival, background scrolling, the hit
 * combo, the scene's look and the equipped pet. Node names go from Configure through the pending
 * list into fields: ResolveReferences fills those inside the template, Start those marked
 * "scene:", before the set-up steps that use them. PlayerBeHit starts a knockback; FixedUpdate
 * brakes it, scrolls the background and then gives control back or lets PlayerDead finish. The
 * controller's flags isPlay, isControl, isPlayerKnock and isRelive tie these steps together, so
 * the order in which they are written matters.
 */
#include "combat/Player.h"

#include <charconv>
#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "combat/HitSupport.h"
#include "combat/ParabolaRay.h"
#include "combat/Zombie.h"
#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadMonster.h"
#include "data/ReadPet.h"
#include "data/ReadPlayer.h"
#include "data/ReadProp.h"
#include "data/ReadUpgradeInfo.h"
#include "flow/AudioHolder.h"
#include "flow/LevelHud.h"
#include "flow/UIManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Shown.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/FindNode.h"
#include "services/SDKFuc.h"
#include "world/AiGenerate.h"
#include "world/BGMove.h"
#include "world/Pet.h"

using engine::Debug;
using engine::GameObject;
using engine::Transform;

// Set in Awake and cleared in OnDestroy, so it is null before the player wakes and after it has
// gone.
Player* Player::init = nullptr;

using engine::SetShown;

namespace {

constexpr float       kWallOffset  = 0.5f;    // the wall stands this far right of the screen edge
constexpr float       kWallY       = 46.35f;  // ... at this height
constexpr const char* kScenePrefix = "scene:";

const Player_struct* PlayerRow() {
    if (!ReadPlayer::init || ReadPlayer::init->Player.empty()) {
        Debug::LogError("Player: the player table is not loaded (Player.json, row 0)");
        return nullptr;
    }
    // Row 0 holds the player's values. The pointer aims into the loaded table, so use it at once
    // and do not keep it.
    return &ReadPlayer::init->Player[0];
}

const Monster_struct* MonsterRecord(int monsterID) {
    if (engine::Expect(ReadMonster::init, "ReadMonster"))
        for (const Monster_struct& m : ReadMonster::init->Monster)
            if (m.ID == monsterID) return &m;
    // An unknown ID ends here as null; PlayerBeHit then logs an error and counts the blow as 0
    // damage.
    return nullptr;
}

// Analytics never interrupt play.
void Report(const std::string& eventId, const std::string& type) {
    if (!SDKFuc::instance) return;
    // PlayerDead and SetCombo report before they change any state, so an exception escaping from
    // here would skip the death or the hit count.
    try {
        SDKFuc::instance->LogEvent(eventId, {{"Type", type}});
    } catch (const std::exception& ex) {
        Debug::LogWarning(std::string("Player: analytics report failed: ") + ex.what());
    } catch (...) {
        Debug::LogWarning("Player: analytics report failed");
    }
}

UIManager* Flow() { return engine::Expect(UIManager::init, "UIManager"); }
bool       InPlay() { return engine::Expect(UIManager::init, "UIManager") && UIManager::init->isPlay; }

bool Shown(const engine::Ref<GameObject>& object) { return object && object->ActiveSelf(); }
// Every spawned zombie that still exists and is active, with its behaviour.
template <class Visit>
void ForEachZombie(Visit visit) {
    if (!engine::Expect(AiGenerate::aiGenerate, "AiGenerate")) return;
    for (const engine::Ref<GameObject>& ref : AiGenerate::aiGenerate->zombie) {
        // The list may still hold references to zombies that are gone, so each one is checked
        // before use.
        GameObject* object = ref.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        if (Zombie* zombie = object->GetComponent<Zombie>()) visit(*zombie);
    }
}

// ---- the controller's combo display and defeat flow, the pet -----------------

void ChangeComboView(int mode, int value) {
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->ChangeComboView(mode, value);
}

LevelHud* Hud() { return engine::Expect(UIManager::init, "UIManager") ? UIManager::init->Hud() : nullptr; }

void SetComboAnimation(int value) {
    if (LevelHud* hud = Hud()) hud->SetComboAnimation(value);
}

void ClearComboEffect() {
    if (LevelHud* hud = Hud()) hud->ClearComboEffect();
}

// The defeat flow starts when the death animation completes. The controller's
// handler hears that one completion: the subscription removes itself first.
void AttachReadyToFail(engine::AnimationState& state) {
    // The handler needs its own id to unsubscribe, but Add returns that id only after the handler
    // has been built. Both therefore share one heap value: it is 0 at first and filled in when Add
    // returns. The handler also keeps a reference to the animation state, which must outlive the
    // subscription.
    auto id = std::make_shared<engine::HandlerId>(0);
    *id     = state.Complete().Add([&state, id](engine::TrackEntry& entry) {
        state.Complete().Remove(*id);
        if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->ReadyToFail(entry);
    });
}

// Without a pet both rates are 1, so damage and speed stay at their table values.
float PetDamageRate() { return Pet::Instance ? Pet::Instance->IncreaseDamageRate : 1.0f; }
float PetMoveSpeedRate() { return Pet::Instance ? Pet::Instance->IncreaseMovespeedRate : 1.0f; }

void InitPet(GameObject* object, int index) {
    if (Pet* pet = object->GetComponent<Pet>()) {
        pet->InitBaseData(index);
        pet->LoadPassiveEffect();
        pet->InitRuntimeData();
    }
}

// The aiming component's trajectory dots go when the player is hit.
void HideAimDots() {
    if (ParabolaRay::init)
        if (GameObject* dots = ParabolaRay::init->parabolaRayDot.Get()) dots->SetActive(false);
}

}  // namespace

void Player::Register() { engine::ComponentRegistry::Add<Player>("Player"); }

// ---- template values -------------------------------------------------------

void Player::Configure(const nlohmann::json& fields, const std::string& where) {
    // Each name here needs a matching branch in Assign. A single name that Assign does not know is
    // dropped without a message, and an unknown list name would land in petPointOBJ.
    static const char* const kObjects[] = {"background",  "FogNormal", "FogLarge",    "StaticBG1",     "StaticBG2",
                                           "wall",        "yindao",    "yindaoText",  "houtui",        "houtuiText",
                                           "qiehuanwuqi", "pointOBJ",  "rayPointOBJ", "holeTargetPos", "petInitPos"};
    static const char* const kLists[]   = {"Huohai", "comboEffects", "petEffects", "petPointOBJ"};
    engine::FieldBinder      bind(fields, where);
    for (const char* field : kObjects) {
        std::string path;
        bind.Name(field, path);
        if (!path.empty()) pending.push_back({field, path});
    }
    // An empty name keeps its slot empty ("entry 4 is set" matters for petEffects).
    for (const char* list : kLists) {
        std::vector<std::string> paths;
        bind.NodeNames(list, paths);
        // The slot number travels inside the field name: the fifth entry of petEffects is stored
        // as "petEffects#4". Empty entries are queued as well and skipped later, so the numbers of
        // the others do not shift.
        for (size_t i = 0; i < paths.size(); ++i) pending.push_back({list + ("#" + std::to_string(i)), paths[i]});
    }
    bind.Finish();
}

namespace {

// Stores `object` into the field named `field` ("petEffects#4" is a list slot).
void Assign(Player& p, const std::string& field, GameObject* object) {
    // For "petEffects#4" the mark is at position 10: the text before it names the list, and the
    // digits after it give index 4.
    auto hash = field.find('#');
    if (hash != std::string::npos) {
        std::string list  = field.substr(0, hash);
        size_t      index = 0;
        std::from_chars(field.data() + hash + 1, field.data() + field.size(), index);
        std::vector<engine::Ref<GameObject>>* target = list == "Huohai"         ? &p.Huohai
                                                       : list == "comboEffects" ? &p.comboEffects
                                                       : list == "petEffects"   ? &p.petEffects
                                                                                : &p.petPointOBJ;
        // Growing on demand leaves skipped slots empty: if just entry 4 is named, the list gets
        // size 5 with slots 0 to 3 null. Empty names at the end add no slots, so readers must
        // check the size before indexing.
        if (target->size() <= index) target->resize(index + 1);
        (*target)[index] = object;
        return;
    }
    Transform* t = object ? object->transform() : nullptr;
    if (field == "background")
        p.background = object ? object->GetComponent<BGMove>() : nullptr;
    else if (field == "FogNormal")
        p.FogNormal = object;
    else if (field == "FogLarge")
        p.FogLarge = object;
    else if (field == "StaticBG1")
        p.StaticBG1 = object;
    else if (field == "StaticBG2")
        p.StaticBG2 = object;
    else if (field == "wall")
        p.wall = object;
    else if (field == "yindao")
        p.yindao = object;
    else if (field == "yindaoText")
        p.yindaoText = object;
    else if (field == "houtui")
        p.houtui = object;
    else if (field == "houtuiText")
        p.houtuiText = object;
    else if (field == "qiehuanwuqi")
        p.qiehuanwuqi = object;
    else if (field == "pointOBJ")
        p.pointOBJ = object;
    else if (field == "rayPointOBJ")
        p.rayPointOBJ = object;
    else if (field == "holeTargetPos")
        p.holeTargetPos = t;
    else if (field == "petInitPos")
        p.petInitPos = t;
}

// Searching backwards from position 0 can match only at the very start, so this is a plain prefix
// test.
bool IsScenePath(const std::string& path) { return path.rfind(kScenePrefix, 0) == 0; }

// "Root/child/grandchild" in the open scenes; the descendants may be inactive.
GameObject* FindInScenes(std::string_view path) {
    // "Root/child/grandchild" splits into the root name "Root" and the remainder
    // "child/grandchild". Without a slash the whole path is the root name, and the root itself is
    // the result.
    size_t           slash    = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& scene : engine::Runtime::Current().Scenes().OpenScenes())
        for (const auto& root : scene->GetRootGameObjects()) {
            if (root->name != rootName) continue;
            if (slash == std::string_view::npos) return root.get();
            // A root with the right name but without the child does not end the search; another
            // root of the same name, in this scene or the next, may still have it.
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
    return nullptr;
}

}  // namespace

// First of two passes. Nodes of the player's own template are stored now, while scene paths wait
// for ResolveSceneObjects in Start.
void Player::ResolveReferences(GameObject* templateRoot) {
    std::vector<PendingRef> later;
    for (const PendingRef& ref : pending) {
        if (ref.path.empty()) continue;
        if (IsScenePath(ref.path)) {
            later.push_back(ref);
            continue;
        }
        GameObject* object = engine::FindNodeObject(templateRoot, ref.path);
        // The leading :: is needed because the method Player::BGMove hides the class of the same
        // name inside this class.
        if (ref.field == "background" && !object->GetComponent<::BGMove>())
            throw engine::TemplateError(object->Path() + ": the player's background has no BGMove");
        Assign(*this, ref.field, object);
    }
    // From here on pending holds scene paths only. ResolveSceneObjects relies on that when it cuts
    // the prefix off without checking for it.
    pending = std::move(later);
}

void Player::ResolveSceneObjects() {
    for (const PendingRef& ref : pending) {
        // Drops the six characters of "scene:", so "scene:Root/hill" is looked up as "Root/hill".
        // The view points into ref.path and is valid as long as pending is unchanged.
        std::string_view path   = std::string_view(ref.path).substr(std::string_view(kScenePrefix).size());
        GameObject*      object = FindInScenes(path);
        if (!object) {
            Debug::LogWarning("Player: " + ref.field + ": no object \"" + std::string(path) + "\" in the open scenes");
            // A scene object that is not found costs a warning; its field keeps the value it had
            // and the level starts anyway.
            continue;
        }
        Assign(*this, ref.field, object);
    }
    pending.clear();
    // A background named in the template wins; the scene's BGMove instance fills in only when none
    // was resolved.
    if (!background && BGMove::init) background = BGMove::init;
}

// ---- life ------------------------------------------------------------------

void Player::Awake() {
    init                 = this;
    skeletonAnimationRef = GetComponent<engine::SkeletonAnimation>();
    // The skeleton may sit on a child node, even an inactive one, hence the second search with
    // true.
    if (!skeletonAnimationRef) skeletonAnimationRef = GetComponentInChildren<engine::SkeletonAnimation>(true);
    audioSource = GetComponent<engine::AudioSource>();
}

engine::SkeletonAnimation* Player::skeletonAnimation() const { return skeletonAnimationRef.Get(); }

void Player::OnDestroy() {
    // The pointer is cleared only if it still names this player, so a player that woke later is
    // not unregistered by the end of an older one.
    if (init == this) init = nullptr;
}

void Player::Start() {
    // Clear comes first and sets combo to 0, so the score computed below is 0 * 0.1 + 1 = 1. It
    // also reports one "Miss" at the start of the level.
    Clear();
    isPlayer   = false;
    comboScore = combo * 0.1 + 1;
    if (const Player_struct* row = PlayerRow()) {
        playerHealth = row->Hp;
        speed        = row->RetreatSpeed;
    }
    // Must run before the next three steps: the wall and the background they work on may be scene
    // objects that are still unresolved until now.
    ResolveSceneObjects();
    PlaceWall();
    RandomBG();
    SetScenePlan();
    InitActivePet();
}

void Player::PlaceWall() {
    GameObject* w = wall.Get();
    if (!w) return;
    // The wall marks the screen's edge, not the player: it leaves the player's
    // hierarchy so that the run-in does not carry it along.
    if (w->transform()->IsChildOf(transform())) {
        // Under another parent the wall simply becomes the player's sibling. Without one it has to
        // become a root, and the player's own scene is made the active one for just that call; the
        // previous active scene is put back afterwards.
        Transform* keeper = transform()->parent();
        if (keeper) {
            w->transform()->SetParent(keeper);
        } else if (engine::Scene* own = gameObject()->scene()) {
            engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
            engine::Scene*        active = scenes.ActiveScene();
            scenes.SetActiveScene(own);
            w->transform()->SetParent(nullptr);
            scenes.SetActiveScene(active);
        }
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        Debug::LogWarning("Player: no camera to place the wall at the screen's right edge");
        return;
    }
    // Converts the right edge of the screen to world units. If the edge lies at x = 10, the wall
    // goes to x = 10.5 and keeps its own z. This is computed once, from the camera's position and
    // the screen width at start.
    float           right = camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::Width()), 0, 0}).x;
    engine::Vector3 at    = w->transform()->Position();
    w->transform()->SetPosition({right + kWallOffset, kWallY, at.z});
}

void Player::RandomBG() {
    if (!background || !Flow()) return;
    // All six tiles move by the same amount, so the distances between them stay as they were. The
    // shift is added to the current position, so a second call would move them again.
    const float offset = Flow()->RandomOffset;
    for (int i = 0; i < 6; ++i)
        if (Transform* tile = background->Tile(i)) tile->localPosition.x += offset;
}

void Player::SetScenePlan() {
    UIManager* flow = Flow();
    if (!flow) return;
    const int           plan    = flow->LevelScenePlanIndex;
    // Plan 2 takes the B sprites untinted, plan 1 the A sprites tinted in two greys, and any other
    // value the A sprites in white. Tiles 0 to 2 are the far layer with sprite 0, tiles 3 to 5 the
    // near layer with sprite 1.
    const auto&         sprites = plan == 2 ? flow->sceneBGPlanB : flow->sceneBGPlanA;
    const engine::Color white   = engine::Color::White();
    for (int i = 0; i < 6; ++i) {
        Transform* tile     = background ? background->Tile(i) : nullptr;
        auto*      renderer = tile ? tile->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!renderer) continue;
        const bool far = i < 3;
        // A missing sprite leaves the tile's own picture in place; the colour is set either way.
        if (const engine::Sprite* s = sprites[far ? 0 : 1]) renderer->sprite = s;
        if (plan == 1)
            renderer->color = far ? BaseDefine::Color_QianHui : BaseDefine::Color_ShenHui;
        else
            renderer->color = white;
    }
    if (plan == 2) {
        SetShown(FogNormal, false);
        SetShown(FogLarge, false);
        // Returning here leaves the Huohai objects as the template has them; under the other plans
        // they are hidden below.
        return;
    }
    if (plan == 1) {
        SetShown(FogLarge, true);
        SetShown(FogNormal, false);
    } else {
        // FogNormal is not touched in this case and keeps its state from the template.
        SetShown(FogLarge, false);
    }
    for (const auto& fire : Huohai) SetShown(fire, false);
}

void Player::InitActivePet() {
    if (!engine::Expect(Data::init, "Data")) return;
    const std::string petText = Data::init->GetEquipPetID(0)[1];
    int               petID   = 0;
    auto [end, error]         = std::from_chars(petText.data(), petText.data() + petText.size(), petID);
    // The whole text must be a number: "12" passes, "12a" stops at the letter and is refused, and
    // an empty text is an error as well.
    if (error != std::errc() || end != petText.data() + petText.size()) {
        Debug::LogWarning("Player: the equipped pet id \"" + petText + "\" is not a number; no pet");
        return;
    }
    // Id 0 stands for no equipped pet and ends quietly, unlike text that cannot be read.
    if (petID == 0 || !engine::Expect(ReadPet::init, "ReadPet")) return;
    const int index = ReadPet::init->GetPetIndexByID(petID);
    if (index < 0) return;  // a pet without a row: the level goes without a pet
    Transform*        at   = petInitPos.Get();
    const std::string path = "Pet/" + ReadPet::init->Pet[index].PrefabName;
    // With a start node the pet is created at that node's position and under it; without one it
    // hangs directly on the player.
    GameObject*       pet  = at ? engine::Runtime::Current().Templates().Instantiate(path, at->Position(), at)
                                : engine::Resources::Create(path, transform());
    if (!pet) return;  // missing template: logged by Resources, no pet
    InitPet(pet, index);
}

// ---- blows, death, revival --------------------------------------------------

bool Player::PlayerBeHit(int monsterID) {
    // Returns true when the blow is ignored, because a knockback is running or health is gone, and
    // when it kills. False means that a knockback has begun.
    UIManager* flow = Flow();
    if ((flow && flow->isPlayerKnock) || playerHealth <= 0) return true;

    int atk = 0;
    if (const Monster_struct* monster = MonsterRecord(monsterID))
        atk = monster->Atk;
    else
        Debug::LogError("Player: a blow from monster " + std::to_string(monsterID) + ", which the monster table lacks");
    // A pet's shield takes the whole blow while it lasts.
    if (Pet::Instance && Pet::Instance->PetShieldHPValue > 0)
        Pet::Instance->PetShieldHPValue -= atk;
    else
        playerHealth -= atk;
    hit::Vibrate(hit::kBlowVibration, hit::kBlowVibrationMs);

    // Outside play a blow that empties health goes on to the knockback; FixedUpdate checks health
    // again when that ends.
    if (playerHealth <= 0 && InPlay()) {
        PlayerDead(monsterID);
        return true;
    }
    ChangeAnimator(1, false, "yubeishouji");
    if (flow) {
        flow->isControl     = false;
        // While this is set further blows are ignored at the top of this method; FixedUpdate
        // clears it once the speed has run out.
        flow->isPlayerKnock = true;
    }
    HideAimDots();
    // The shield visual closes: an animated one plays "guan", a plain picture goes.
    if (petEffects.size() >= 5 && petEffects[4]) {
        GameObject* shieldVisual = petEffects[4].Get();
        auto*       view         = shieldVisual->GetComponent<engine::SkeletonAnimation>();
        if (!view) view = shieldVisual->GetComponentInChildren<engine::SkeletonAnimation>(true);
        if (view && view->GetAnimationState())
            view->GetAnimationState()->SetAnimation(0, "guan", false);
        else
            shieldVisual->SetActive(false);
    }
    KnockSpeed = kKnockStartSpeed;
    return false;
}

void Player::PlayerDead(int monsterID) {
    // Called both from a blow and from the end of a knockback. The first call to get past this
    // line clears isPlay, so a repeated call returns here and the death is reported once.
    if (playerHealth > 0 || !InPlay()) return;
    Report(BaseDefine::GA_EVENT_Level, std::to_string(monsterID));
    left = true;
    ChangeAnimator(1, false, "shiwang");
    if (engine::Expect(Data::init, "Data") && Data::init->GetSound() == 1 && audioSource &&
        engine::Expect(AudioHolder::init, "AudioHolder") && AudioHolder::init->deathClip) {
        audioSource->SetClip(AudioHolder::init->deathClip);
        audioSource->Play();
    }
    // Needs no null check, because InPlay has already required the controller above.
    UIManager* flow = Flow();
    flow->isPlay    = false;
    flow->isControl = false;
    // The defeat flow starts when the death animation ends.
    if (engine::SkeletonAnimation* view = skeletonAnimation(); view && view->GetAnimationState())
        AttachReadyToFail(*view->GetAnimationState());
}

bool Player::IsPlayerWillDie() {
    engine::SkeletonAnimation* view = skeletonAnimation();
    engine::TrackEntry*        current =
        view && view->GetAnimationState() ? view->GetAnimationState()->GetCurrent(0) : nullptr;
    // Judges by the animation on track 0 alone: true while the hit reaction is the current one,
    // whatever the player's health.
    return current && current->AnimationName() == "yubeishouji";
}

void Player::Fail() {
    ForEachZombie([](Zombie& z) {
        // Dead zombies are left out so that their current animation is not replaced by the looping
        // "DJ".
        if (z.Alive()) z.ChangeAnimator(1, true, "DJ");
    });
    for (const auto& effect : comboEffects) SetShown(effect, false);
    ClearComboEffect();
}

void Player::Relive() {
    UIManager* flow = Flow();
    // Works only when the controller has allowed a revival, and uses that permission up, so a
    // second call does nothing.
    if (!flow || !flow->isRelive) return;
    flow->isRelive = false;
    ForEachZombie([](Zombie& z) {
        if (!z.Alive()) return;
        // Living zombies are pushed along x, and their attack and retreat states are switched off
        // before they are halted, so none carries on with an old attack on the revived player.
        z.transform()->Translate({kRelivePush, 0, 0});
        z.ChangeAnimator(1, true, "DJ");
        z.IsAttack(false);
        z.Ishoutui(false);
        z.stopmove = true;
        z.YanchiToMove();
    });
    if (engine::Expect(AiGenerate::aiGenerate, "AiGenerate")) AiGenerate::aiGenerate->AddLevelTime(kReliveTime);
    left = false;
    ChangeAnimator(1, true, "daiji");
    // Health is refilled before isPlay returns. The other way round, the game would be in play
    // with health at 0 or below, which is PlayerDead's condition.
    if (const Player_struct* row = PlayerRow()) playerHealth = row->Hp;
    flow->isPlay    = true;
    flow->isControl = true;
}

// ---- every fixed step --------------------------------------------------------

void Player::FixedUpdate() {
    UIManager*  flow = Flow();
    const float dt   = engine::Time::DeltaTime();
    if (flow && flow->isPlayerKnock) {
        if (KnockSpeed > 0) {
            // The speed drops by kKnockBrake per second, so a knockback lasts about
            // kKnockStartSpeed / kKnockBrake seconds. The step after it reaches 0 or less takes
            // the branch below and ends it.
            KnockSpeed -= kKnockBrake * dt;
            BGMove();
        } else {
            if (playerHealth <= 0 && flow->isPlay) {
                PlayerDead(AttackerMonsterID);
            } else {
                // Both loop: played once, the idle or the retreat would freeze on its last pose.
                const bool retreating =
                    engine::Expect(AiGenerate::aiGenerate, "AiGenerate") && AiGenerate::aiGenerate->isMoving;
                ChangeAnimator(1, true, retreating ? "houtui" : "daiji");
            }
            // Control comes back even after a death; without isPlay it lets nobody aim.
            flow->isPlayerKnock = false;
            flow->isControl     = true;
        }
    }
    if (InPlay()) {
        // Counts seconds since the last hit, and only while in play, so a stopped level does not
        // use up the combo. SetCombo sets it back to 0.
        time += dt;
        // Once per 15 s without a hit: the count restarts, so a long lull reports one
        // miss per 15 s rather than one every step.
        if (time > kComboTimeout) {
            Clear();
            time = 0;
        }
    }
    if (bRevive) {
        Relive();
        // The request is dropped even if Relive refused it, so it cannot take effect later when
        // isRelive happens to be set.
        bRevive = false;
    }
}

void Player::BGMove() {
    if (!background) return;
    const bool knocked = Flow() && Flow()->isPlayerKnock;
    // A knockback scrolls at its own fading speed, a retreat at the player's speed including the
    // pet's rate.
    background->Step(knocked ? KnockSpeed : GetMoveSpeed());
    // Only a retreat adds to the distance: at speed 2 and a fixed step of 0.02 s each call adds
    // 0.04. Being knocked back adds nothing.
    if (!knocked) retreated += GetMoveSpeed() * engine::Time::FixedDeltaTime();
}

// ---- combo ----------------------------------------------------------------------

void Player::SetCombo() {
    Report(BaseDefine::GA_EVENT_Operation, "Hit");
    if (!isPlayer) isPlayer = true;
    const int n = combo + 1;
    // Each hit adds 0.1: the first gives 1.1, the tenth 2 and the twentieth 3, after which the
    // score stays at 3 while the count goes on.
    if (comboScore < 3) comboScore = n * 0.1 + 1;
    time     = 0;
    combo    = n;
    // The first hit keeps -1, which hides every combo effect. Hits 2 to 10 use effect 0, 11 to 20
    // effect 1, and from 21 on effect 2.
    int tier = -1;
    if (n >= 2) {
        ChangeComboView(0, n);
        tier = n <= 10 ? 0 : n <= 20 ? 1 : 2;
    }
    SetComboEffect(tier);
    MultipleShotBeHit = true;
    SetComboAnimation(combo);
}

void Player::Clear() {
    Report(BaseDefine::GA_EVENT_Operation, "Miss");
    // Resets the count and the score but not the timer; FixedUpdate does that itself after calling
    // this.
    combo      = 0;
    isPlayer   = false;
    comboScore = 1;
    ChangeComboView(1, 0);
    SetComboEffect(-1);
    SetComboAnimation(0);
}

void Player::SetComboEffect(int index) {
    // An index outside the list, -1 included, hides all effects, and so does a call while the
    // level is not in play.
    if (index < 0 || index >= static_cast<int>(comboEffects.size()) || !InPlay()) {
        for (const auto& effect : comboEffects) SetShown(effect, false);
        return;
    }
    // Hits within the same tier leave the running effect alone, so it is not switched off and on
    // again with each hit.
    if (Shown(comboEffects[index])) return;
    for (const auto& effect : comboEffects) SetShown(effect, false);
    SetShown(comboEffects[index], true);
}

// ---- numbers other parts read ------------------------------------------------------

float Player::CalWeaponDamage(int /*weaponIndex*/) {
    if (!Flow() || !ReadProp::init || !ReadUpgradeInfo::instance) {
        Debug::LogError("Player: CalWeaponDamage needs the controller and the weapon and upgrade tables");
        return 0;
    }
    // The damage is that of the weapon selected in the controller at the time of the call; the
    // argument is ignored.
    const int row = Flow()->currentWeapon;
    if (row < 0 || row >= static_cast<int>(ReadProp::init->Prop.size())) {
        Debug::LogError("Player: the current weapon " + std::to_string(row) + " is not a row of the weapon table");
        return 0;
    }
    const int id    = ReadProp::init->Prop[row].ID;
    int       level = 1;
    if (engine::Expect(Data::init, "Data") && Data::init->GetIsUpgrade(id))
        if (auto info = Data::init->GetUpgradeInfo(id); info && !info->empty())
            level = static_cast<int>((*info)[0]) + 1;
    const float attack = static_cast<float>(ReadUpgradeInfo::instance->GetAttack(id, level));
    // The pet's bonus is a factor: an attack of 20 at a rate of 1.5 gives 30.
    return attack * PetDamageRate();
}

float Player::GetMoveSpeed() { return speed * PetMoveSpeedRate(); }

void Player::OpenPetPassiveEffect(int passive) {
    // The passive's number is its slot in petEffects, and a slot left empty in the template shows
    // nothing. Slot 4 is the shield visual that PlayerBeHit closes.
    if (passive < 0 || passive >= static_cast<int>(petEffects.size()) || !petEffects[passive]) return;
    SetShown(petEffects[passive], true);
}

// ---- animation helpers ---------------------------------------------------------------

void Player::ChangeAnimator(float timeScale, bool loop, const std::string& animationName) {
    engine::SkeletonAnimation* view = skeletonAnimation();
    if (!view || !view->GetAnimationState()) return;
    // The time scale belongs to the whole skeleton view, not to this animation, so it stays in
    // force until the next change. AddAnimator queues without touching it.
    view->timeScale = timeScale;
    view->GetAnimationState()->SetAnimation(0, animationName, loop);
}

void Player::AddAnimator(bool loop, const std::string& animationName) {
    engine::SkeletonAnimation* view = skeletonAnimation();
    if (!view || !view->GetAnimationState()) return;
    view->GetAnimationState()->AddAnimation(0, animationName, loop, 0);
}

void Player::ChangeAnimatorWhithPlay(float timeScale, bool loop, const std::string& animationName,
                                     const std::string& lateAnimationName, bool lateLoop) {
    engine::SkeletonAnimation* view = skeletonAnimation();
    if (!view || !view->GetAnimationState()) return;
    engine::AnimationState* state = view->GetAnimationState();
    view->timeScale               = timeScale;
    state->SetAnimation(0, animationName, loop);
    // The second animation is queued behind the first on track 0, so the first should not loop if
    // it is meant to play just once.
    state->AddAnimation(0, lateAnimationName, lateLoop, 0);
    // Events of the animation mixed out still fire during the first half of the mix.
    if (engine::TrackEntry* current = state->GetCurrent(0)) current->eventThreshold = 0.5f;
}

void Player::Playercontrol(int count) {
    // 0 takes control away from the player; any other value gives it back.
    if (Flow()) Flow()->isControl = count != 0;
}

void Player::Playerdie() {}
