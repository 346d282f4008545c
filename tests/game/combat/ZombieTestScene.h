#pragma once
// A headless level for the zombie, shell and hole tests: the game as its
// composition root builds it (silent audio on the null backend), the memory
// save store, the shipped tables, a controller that holds the level flags (not
// on the canvas: none of its pages is needed), the level record, the camera
// with its shaker, a spawner that spawns nothing by itself (its containers are
// used), and the real player from its template at the battle position. The
// level is in play after SetUp.
//
// Zombies come from the real templates with the values the spawner writes:
//
//   Zombie* z = Spawn(2001, 101, {-3, -3.2f});   // template Zombie/2001, monster 101
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "combat/Player.h"
#include "combat/Zombie.h"
#include "data/Data.h"
#include "data/Level_class.h"
#include "data/Monster_class.h"
#include "data/Player_class.h"
#include "data/Prop_class.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadPlayer.h"
#include "data/ReadProp.h"
#include "flow/UIManager.h"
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
#include "support/GameRuntimeHandle.h"
#include "support/MetMonsters.h"
#include "world/AiGenerate.h"
#include "world/CameraShack.h"
#include "world/CurrentLevel.h"

namespace zombie_test {

namespace fs = std::filesystem;

template <class Table>
std::shared_ptr<const Table> ReadTable(const std::string& file) {
    engine::DataFolder folder(fs::path(UV_BUILD_ASSETS) / "data");
    return std::make_shared<const Table>(Table::FromJson(engine::ParseJson(folder.ReadText(file).text, file), file));
}

class ZombieScene : public ::testing::Test {
protected:
    static constexpr double kFrame   = 1.0 / 60;
    static constexpr float  kGroundY = -3.2f;

    void SetUp() override {
        engine::Screen::Configure(1920, 1080);
        ReadLevel::init   = ReadTable<Level_class>("Level.json");
        ReadMonster::init = ReadTable<Monster_class>("Monster.json");
        ReadPlayer::init  = ReadTable<Player_class>("Player.json");
        ReadProp::init    = ReadTable<Prop_class>("Prop.json");
        runtime.Build({.assets = UV_BUILD_ASSETS, .store = &store, .clock = &clock});
        test::MeetEveryMonster(store);

        engine::GameObject::Create("GameData")->AddComponent<Data>();
        flow            = std::make_unique<UIManager>();
        UIManager::init = flow.get();

        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->tag                = "MainCamera";
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<CameraShack>();

        level                    = engine::GameObject::Create("CurrentLevel")->AddComponent<CurrentLevel>();
        spawner                  = engine::GameObject::Create("AiGenerate")->AddComponent<AiGenerate>();
        engine::GameObject* hero = runtime->Templates().Instantiate("Level/Player");
        ASSERT_NE(hero, nullptr);
        player = hero->GetComponent<Player>();
        ASSERT_EQ(Player::init, player);

        Frame();                      // every Start runs
        spawner->spawnNum = 1 << 20;  // the tests place their own zombies
        player->transform()->SetPosition({kBattleX, kGroundY, 0});
        flow->isPlay    = true;
        flow->isControl = true;
    }

    void TearDown() override {
        runtime.reset();
        if (UIManager::init == flow.get()) UIManager::init = nullptr;
        ReadLevel::init.reset();
        ReadMonster::init.reset();
        ReadPlayer::init.reset();
        ReadProp::init.reset();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime->Tick(kFrame);
    }
    void Seconds(double seconds) { Frame(static_cast<int>(std::lround(seconds / kFrame))); }
    // Frames until `done` holds; fails naming `what` after `maxSeconds` of game time.
    ::testing::AssertionResult FramesUntil(const std::function<bool()>& done, double maxSeconds,
                                           const std::string& what) {
        return test::FramesUntil(
            *runtime, [this] { Frame(); }, done, maxSeconds, what);
    }

    static const Monster_struct& Monster(int id) {
        for (const Monster_struct& m : ReadMonster::init->Monster)
            if (m.ID == id) return m;
        throw std::runtime_error("no monster " + std::to_string(id));
    }

    // A zombie from "Zombie/<templateId>" at `at`, with the values the spawner
    // writes from monster `id`'s record.
    Zombie* Spawn(int templateId, int id, engine::Vector2 at) {
        engine::GameObject* obj = runtime->Templates().Instantiate("Zombie/" + std::to_string(templateId),
                                                                   {at.x, at.y, 0}, spawner->transform());
        if (!obj) throw std::runtime_error("template Zombie/" + std::to_string(templateId) + " did not load");
        Zombie*               z = obj->GetComponent<Zombie>();
        const Monster_struct& m = Monster(id);
        z->TakeMonsterRow(id, m, player->GetMoveSpeed());
        spawner->zombie.push_back(obj);
        return z;
    }

    static std::string Animation(const Zombie* z) {
        engine::TrackEntry* e = z->skeletonAnimation()->GetAnimationState()->GetCurrent(0);
        return e ? e->AnimationName() : "";
    }
    static float X(const Zombie* z) { return z->transform()->Position().x; }
    static float Y(const Zombie* z) { return z->transform()->Position().y; }
    float        PlayerPointX() const { return player->pointOBJ->transform()->Position().x; }
    int          FullHealth() const { return ReadPlayer::init->Player[0].Hp; }

    static constexpr float kBattleX = -5.4f;

    engine::MemoryKeyValueStore store;
    engine::FixedClock          clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    std::unique_ptr<UIManager>  flow;
    test::GameRuntimeHandle     runtime;
    CurrentLevel*               level   = nullptr;
    AiGenerate*                 spawner = nullptr;
    Player*                     player  = nullptr;
};

}  // namespace zombie_test
