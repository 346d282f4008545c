/*
 * Boots the game around an in-memory store, a fixed clock and an analytics recorder, and moves it
 * on only when a test asks. SetUp works in a fixed order, because later steps use earlier ones:
 * runtime, services, canvas, tables, world, spawner, then the player. Tests step the game with
 * Frame and Seconds and read the outcome from the player, the spawner and the recorder. Player,
 * flow and tables are reached through statics, so TearDown drops the runtime and then the tables
 * before the next test.
 */
#pragma once
// A headless level for the player's tests: the game as its composition root
// builds it, on the memory save store and the analytics recorder, the shipped tables,
// the controller's canvas (for the level flags), a camera, the spawner, the
// backdrop and the player from their templates. The level is in play after
// SetUp, with the player at the battle position; the spawner spawns nothing
// (tests place their own zombies with AddZombie).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "combat/Player.h"
#include "combat/Zombie.h"
#include "data/Data.h"
#include "data/Level_class.h"
#include "data/Monster_class.h"
#include "data/Pet_class.h"
#include "data/Player_class.h"
#include "data/Prop_class.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadPet.h"
#include "data/ReadPlayer.h"
#include "data/ReadProp.h"
#include "data/ReadUpgradeInfo.h"
#include "data/TableLoader.h"
#include "data/UpgradeInfo_class.h"
#include "flow/UIManager.h"
#include "platform/analytics/AnalyticsRecorder.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/device/FixedClock.h"
#include "platform/io/DataFolder.h"
#include "platform/io/JsonCursor.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "services/SDKFuc.h"
#include "support/GameRuntimeHandle.h"
#include "support/MetMonsters.h"
#include "world/AiGenerate.h"
#include "world/BGMove.h"
#include "world/Pet.h"

namespace player_test {

namespace fs = std::filesystem;

// Takes the built assets only if the player's skeleton is among them, otherwise the source folder.
inline fs::path Assets() {
    fs::path built(UV_BUILD_ASSETS);
    return fs::exists(built / "skeletons" / "player.json") ? built : fs::path(UV_SOURCE_ASSETS);
}

// Table has to offer a static FromJson taking the parsed JSON and the file name. The result is
// shared and const, so its readers cannot change it.
template <class Table>
std::shared_ptr<const Table> ReadTable(const std::string& file) {
    // The tables come from the source folder even when Assets() picks the built one.
    engine::DataFolder folder(fs::path(UV_SOURCE_ASSETS) / "data");
    return std::make_shared<const Table>(Table::FromJson(engine::ParseJson(folder.ReadText(file).text, file), file));
}

inline void PublishTables() {
    ReadLevel::init   = ReadTable<Level_class>("Level.json");
    ReadMonster::init = ReadTable<Monster_class>("Monster.json");
    ReadPlayer::init  = ReadTable<Player_class>("Player.json");
    ReadProp::init    = ReadTable<Prop_class>("Prop.json");
    ReadPet::init     = ReadTable<Pet_class>("Pet.json");
    engine::DataFolder folder(fs::path(UV_SOURCE_ASSETS) / "data");
    auto               upgrades = std::make_shared<UpgradeInfo_class>();
    // Needs ReadProp::init, published above: each weapon's ID names its upgrade file, so weapon
    // 1001 is read from 1001.json.
    for (const Prop_struct& weapon : ReadProp::init->Prop) {
        const std::string file = std::to_string(weapon.ID) + ".json";
        upgrades->UpgradeInfo[weapon.ID] =
            UpgradeInfo_class::RecordFromJson(engine::ParseJson(folder.ReadText(file).text, file), file);
    }
    // Published only once every record is in, so no reader sees a half-filled table.
    ReadUpgradeInfo::instance = upgrades;
}

inline void ForgetTables() { TableLoader::ForgetPublishedTables(); }

class PlayerTest : public ::testing::Test {
protected:
    static constexpr double kFrame   = 1.0 / 60;
    static constexpr float  kBattleX = -5.4f;

    void SetUp() override {
        engine::Screen::Configure(1920, 1080);
        runtime.Build({.assets = Assets(), .store = &store, .clock = &clock, .analytics = &analytics});
        test::MeetEveryMonster(store);

        engine::GameObject* services = engine::GameObject::Create("GameData");
        services->AddComponent<Data>();
        services->AddComponent<SDKFuc>();
        // The canvas brings the UIManager, which Flow() hands out and the rest of SetUp relies on.
        ASSERT_NE(runtime->Templates().Instantiate("UI/Canvas"), nullptr);
        ASSERT_NE(UIManager::init, nullptr);
        PublishTables();  // after the controller, which forgets the tables of an earlier boot

        engine::GameObject* camera         = engine::GameObject::Create("Main Camera");
        camera->tag                        = "MainCamera";
        camera->transform()->localPosition = {0, 0, -10};
        camera->AddComponent<engine::Camera>();

        // The world's objects the player switches (the world template has more).
        engine::GameObject* world = engine::GameObject::Create("World");
        for (const char* name : {"FogNormal", "FogLarge", "StaticBG1", "StaticBG2"})
            engine::GameObject::Create(name, world->transform());
        // One of the two fogs and one of the two backgrounds start hidden, so a switch by the
        // player can be seen.
        world->transform()->Find("FogLarge")->gameObject()->SetActive(false);
        world->transform()->Find("StaticBG2")->gameObject()->SetActive(false);

        spawner = engine::GameObject::Create("AiGenerate")->AddComponent<AiGenerate>();
        ASSERT_NE(runtime->Templates().Instantiate("Level/Backdrop"), nullptr);
        // A fatal assert inside MakePlayer leaves only that function; the macro makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(MakePlayer());
        spawner->spawnNum                    = 1 << 20;  // nothing spawns: the tests place their zombies
        // After MakePlayer, whose frame runs the player's Start. Only x is moved; the other
        // coordinates stay as the template gives them.
        player->transform()->localPosition.x = kBattleX;
        Flow()->isPlay                       = true;
        Flow()->isControl                    = true;
        // Last, so reports made while the level was set up are not counted by the tests.
        analytics.Clear();
    }

    void TearDown() override {
        // The runtime goes first, so the tables are still published while it shuts down.
        runtime.reset();
        ForgetTables();
    }

    static UIManager* Flow() { return UIManager::init; }

    // The player from its template, started (a second call replaces the first).
    void MakePlayer() {
        if (player) engine::Destroy(player->gameObject());
        engine::GameObject* hero = runtime->Templates().Instantiate("Level/Player");
        ASSERT_NE(hero, nullptr);
        // The new player must have put itself into the static; after a second call it would
        // otherwise still lead to the old one.
        ASSERT_EQ(Player::init, hero->GetComponent<Player>());
        player = Player::init;
        Frame();  // every Start runs
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime->Tick(kFrame);
    }
    // Rounds to the nearest whole frame: 0.2 s is 12 frames, even if the division comes out
    // slightly below 12.
    void Seconds(double seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5)); }

    // Empty when track 0 plays nothing.
    std::string PlayerAnimation() const {
        engine::TrackEntry* e = player->skeletonAnimation()->GetAnimationState()->GetCurrent(0);
        return e ? e->AnimationName() : "";
    }
    int MonsterAtk(int id) const {
        for (const Monster_struct& m : ReadMonster::init->Monster)
            if (m.ID == id) return m.Atk;
        // Marks the test as failed without leaving the function, which a fatal assert could not do
        // here because a value is returned.
        ADD_FAILURE() << "no monster " << id;
        return 0;
    }
    int FullHealth() const { return ReadPlayer::init->Player[0].Hp; }

    // A walking zombie of monster 101 at `x`, registered with the spawner.
    Zombie* AddZombie(float x) {
        engine::GameObject* obj         = engine::GameObject::Create("Zombie", spawner->transform());
        obj->transform()->localPosition = {x, -3.2f, 0};
        auto* view                      = obj->AddComponent<engine::SkeletonAnimation>();
        view->skeletonPath              = "skeletons/zombie_normal.json";
        view->startingAnimation         = "XZ";
        view->startingLoop              = true;
        // Called after the path, the starting animation and the loop flag are set.
        view->Initialize();
        auto*                 z = obj->AddComponent<Zombie>();
        const Monster_struct& m = ReadMonster::init->Monster[0];
        // Uses the table's first row, and the player's current speed, so the player has to exist
        // before a zombie is added.
        z->TakeMonsterRow(m.ID, m, player->GetMoveSpeed());
        spawner->zombie.push_back(obj);
        return z;
    }

    // The runtime holds the addresses of the store, the clock and the recorder. They are declared
    // before it, so they are also destroyed after it.
    engine::MemoryKeyValueStore store;
    engine::FixedClock          clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    engine::AnalyticsRecorder   analytics;
    test::GameRuntimeHandle     runtime;
    AiGenerate*                 spawner = nullptr;
    Player*                     player  = nullptr;
};

}  // namespace player_test
