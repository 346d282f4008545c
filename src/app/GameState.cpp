/*
 * Builds the JSON snapshot of the running game: GameStateJson calls one small builder for each
 * section and sets the results side by side. The builders share no state and read the live objects
 * at the moment of the call, so a snapshot shows the frame in which it is taken. Each builder
 * checks the singleton it reads before using it, which lets the snapshot be taken at the menu or
 * before a level as well.
 */
#include "app/GameState.h"

#include <nlohmann/json.hpp>

#include "combat/Player.h"
#include "combat/Shell.h"
#include "combat/Zombie.h"
#include "data/BaseDefine.h"
#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Runtime.h"
#include "world/AiGenerate.h"

namespace app {
namespace {

// Two floats in braces become a JSON array, [x, y]; lists of pairs that begin with a string, as in
// the builders below, become objects.
nlohmann::json Position(const engine::Component& component) {
    const engine::Vector3 p = component.transform()->Position();
    return {p.x, p.y};
}

// The type arrives as a plain int, so a value outside the enumeration is possible; it passes the
// switch and reads "Unknown".
const char* KindName(int type) {
    switch (static_cast<BaseDefine::EnemyType>(type)) {
        case BaseDefine::EnemyType::Normal: return "Normal";
        case BaseDefine::EnemyType::Strong: return "Strong";
        case BaseDefine::EnemyType::Flight: return "Flight";
        case BaseDefine::EnemyType::Shell: return "Shell";
        case BaseDefine::EnemyType::Shield: return "Shield";
    }
    return "Unknown";
}

// What the zombie is doing, most telling first.
const char* ZombieState(const Zombie& z) {
    // Several of these flags can be set at once and the first match wins: a zombie with both
    // isdongjie and isAttack set reads "frozen".
    if (z.isdongjie) return "frozen";
    if (z.isAttack) return "attacking";
    if (z.stopmove) return "halted";
    return z.ismoving ? "stepping" : "walking";
}

// Reads track 0 alone. No view, no animation state or nothing playing on the track all give an
// empty string.
std::string CurrentAnimation(engine::SkeletonAnimation* view) {
    engine::TrackEntry* entry = view && view->GetAnimationState() ? view->GetAnimationState()->GetCurrent(0) : nullptr;
    return entry ? entry->AnimationName() : "";
}

nlohmann::json PlayerJson() {
    const Player* player = Player::init;
    if (!player) return nullptr;
    // The weapon index comes from UIManager, not from the player; without a manager it reads 0,
    // the same as a real index 0.
    return {
        {"position", Position(*player)},
        {"health", player->playerHealth},
        {"combo", player->combo},
        {"comboScore", player->comboScore},
        {"weapon", UIManager::init ? UIManager::init->currentWeapon : 0},
        {"dead", player->left},
    };
}

nlohmann::json ZombiesJson() {
    nlohmann::json zombies = nlohmann::json::array();
    if (!AiGenerate::aiGenerate) return zombies;
    for (const auto& ref : AiGenerate::aiGenerate->zombie) {
        engine::GameObject* body = ref.Get();
        Zombie*             z    = body ? body->GetComponent<Zombie>() : nullptr;
        // Entries that are gone, inactive or out of health are left out, so a position in this
        // list is not the zombie's slot in the spawner.
        if (!z || !body->ActiveInHierarchy() || z->currenthp <= 0) continue;
        zombies.push_back({
            {"monster", z->id},
            {"kind", KindName(z->type)},
            {"position", Position(*z)},
            {"health", z->currenthp},
            {"state", ZombieState(*z)},
            {"animation", CurrentAnimation(z->skeletonAnimation())},
        });
    }
    return zombies;
}

// The thrown weapons in flight: the children of the spawner's weapon container.
nlohmann::json WeaponsJson() {
    nlohmann::json      weapons   = nlohmann::json::array();
    engine::GameObject* container = AiGenerate::aiGenerate ? AiGenerate::aiGenerate->weaponOBJ.Get() : nullptr;
    if (!container) return weapons;
    for (int i = 0; i < container->transform()->childCount(); ++i) {
        engine::Transform* weapon = container->transform()->GetChild(i);
        if (!weapon->gameObject()->ActiveInHierarchy()) continue;
        weapons.push_back({{"name", weapon->gameObject()->name}, {"position", Position(*weapon)}});
    }
    return weapons;
}

nlohmann::json ShellsJson() {
    nlohmann::json shells = nlohmann::json::array();
    if (!engine::Runtime::HasCurrent()) return shells;
    // Shells are found by type among all active components, so each snapshot walks the whole
    // runtime.
    for (engine::Component* c : engine::Runtime::Current().ActiveComponents())
        if (auto* shell = dynamic_cast<Shell*>(c); shell && !shell->beDestroy)
            shells.push_back({{"monster", shell->id}, {"position", Position(*shell)}, {"travelled", shell->x}});
    return shells;
}

}  // namespace

nlohmann::json SaveValue(const engine::KeyValueStore& store, const std::string& key) {
    // Asked first, because an absent key would otherwise come out as a plain int.
    if (!store.HasKey(key)) return nullptr;
    // A key holds an int or a text; a text read as an int gives the fallback.
    const std::string marker = "\x01not-a-text";
    // The marker comes back when the key holds no text: a stored int 7 returns the marker and is
    // then read as 7, while a stored text "7" stays a text.
    std::string       text   = store.GetString(key, marker);
    if (text != marker) return text;
    return store.GetInt(key);
}

std::vector<std::pair<const char*, bool>> LevelFlags(const UIManager& manager) {
    return {
        {"isPlay", manager.isPlay},
        {"isControl", manager.isControl},
        {"isSettle", manager.isSettle},
        {"isRelive", manager.isRelive},
        {"isLevelLoad", manager.isLevelLoad},
        {"isPropLoad", manager.isPropLoad},
        {"isPlayerKnock", manager.isPlayerKnock},
        {"isMonsterGuide", manager.isMonsterGuide},
    };
}

nlohmann::json GameStateJson(const engine::KeyValueStore& store) {
    nlohmann::json save = nlohmann::json::object();
    // Each key in SaveKeys appears in the result, with null for those the save does not hold.
    for (const std::string& key : Data::SaveKeys()) save[key] = SaveValue(store, key);

    nlohmann::json flags = nullptr;
    nlohmann::json page  = nullptr;
    // Null flags mean that no controller exists, which differs from a controller whose flags are
    // all false.
    if (const UIManager* manager = UIManager::init) {
        flags = nlohmann::json::object();
        for (const auto& [name, value] : LevelFlags(*manager)) flags[name] = value;
        page = manager->GetCurrentUI();
    }
    return {
        {"save", save},
        {"page", page},
        {"flags", flags},
        {"player", PlayerJson()},
        {"zombies", ZombiesJson()},
        {"weapons", WeaponsJson()},
        {"shells", ShellsJson()},
    };
}

}  // namespace app
