#pragma once
// A headless level world for the tests of this folder: the game as its
// composition root builds it over the build's assets, the save store on memory,
// a controller holding the level-state flags (not placed on the canvas, so none
// of its pages is needed), the main camera at (0, 0, -10) and, on request, the
// player (the real component on the real skeleton, without its template) and
// the spawner with its level record.
//
//   WorldFixture world;
//   world.UseLevels({WorldFixture::Level(1, 60, {{3, {11, 11}}, {2, {13}}})});
//   world.UseMonsters({WorldFixture::Monster(11, BaseDefine::EnemyType::Normal, 0.5f)});
//   AiGenerate* ai = world.MakeSpawner(0);
//   world.Play();
//   world.Seconds(3);
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/Player.h"
#include "data/Data.h"
#include "data/Level_class.h"
#include "data/Monster_class.h"
#include "data/Player_class.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadPlayer.h"
#include "flow/UIManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/device/FixedClock.h"
#include "platform/io/JsonCursor.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/ui/Text.h"
#include "support/GameRuntimeHandle.h"
#include "support/MetMonsters.h"
#include "ui/level/UILevel.h"
#include "world/AiGenerate.h"
#include "world/CurrentLevel.h"

class WorldFixture {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit WorldFixture(std::filesystem::path assets = UV_BUILD_ASSETS)
        : game(app::GameRuntime::Build({.assets = assets, .store = &store, .clock = &clock})),
          runtime(game->runtime()) {
        engine::Screen::Configure(1920, 1080);
        test::MeetEveryMonster(store);

        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->tag                = "MainCamera";
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();

        data            = engine::GameObject::Create("GameData")->AddComponent<Data>();
        flow            = std::make_unique<UIManager>();
        UIManager::init = flow.get();

        savedLevels       = ReadLevel::init;
        savedMonsters     = ReadMonster::init;
        savedPlayers      = ReadPlayer::init;
        ReadLevel::init   = std::make_shared<Level_class>(LoadTable<Level_class>("Level.json"));
        ReadMonster::init = std::make_shared<Monster_class>(LoadTable<Monster_class>("Monster.json"));
        ReadPlayer::init  = std::make_shared<Player_class>(LoadTable<Player_class>("Player.json"));
    }

    ~WorldFixture() {
        if (UIManager::init == flow.get()) UIManager::init = nullptr;
        ReadLevel::init   = savedLevels;
        ReadMonster::init = savedMonsters;
        ReadPlayer::init  = savedPlayers;
    }

    WorldFixture(const WorldFixture&)            = delete;
    WorldFixture& operator=(const WorldFixture&) = delete;

    // One wave: its WaitTime and the monster IDs it spawns.
    using Wave = std::pair<int, std::vector<int>>;

    static Level_struct Level(int id, int time, const std::vector<Wave>& waves) {
        Level_struct row;
        row.ID   = id;
        row.Time = time;
        for (size_t i = 0; i < waves.size(); ++i) {
            Monster_ wave;
            wave.Group    = static_cast<int>(i) + 1;
            wave.WaitTime = waves[i].first;
            wave.ID       = waves[i].second;
            row.MonsterNum += static_cast<int>(wave.ID.size());
            row.Monster.push_back(wave);
        }
        row.Reward.push_back({1, 1, 100});
        return row;
    }

    static Monster_struct Monster(int id, BaseDefine::EnemyType type, float waitTime) {
        Monster_struct m;
        m.ID             = id;
        m.Type           = static_cast<int>(type);
        m.MovingSpeed    = 0.8f;
        m.AnimationSpeed = 1.2f;
        m.WaitTime       = waitTime;
        m.Hp             = 120;
        m.AtkCd          = 2;
        m.Atk            = 10;
        m.Range          = 1.6f;
        return m;
    }

    void UseLevels(std::vector<Level_struct> rows) {
        auto table      = std::make_shared<Level_class>();
        table->Level    = std::move(rows);
        ReadLevel::init = table;
    }
    void UseMonsters(std::vector<Monster_struct> rows) {
        auto table        = std::make_shared<Monster_class>();
        table->Monster    = std::move(rows);
        ReadMonster::init = table;
    }

    // The player at the battle position on its real skeleton, idle, with the two
    // tutorial hints as hidden children.
    Player* MakePlayer() {
        engine::GameObject* body = engine::GameObject::Create("Player");
        body->transform()->SetPosition({-5.4f, -3.2f, 0});
        auto* view              = body->AddComponent<engine::SkeletonAnimation>();
        view->skeletonPath      = "skeletons/player.json";
        view->startingAnimation = "daiji";
        view->startingLoop      = true;
        view->Initialize();
        Player* player = body->AddComponent<Player>();
        for (auto* hint : {&player->yindao, &player->yindaoText, &player->houtui, &player->houtuiText}) {
            engine::GameObject* node = engine::GameObject::Create("hint", body->transform());
            node->SetActive(false);
            *hint = node;
        }
        return player;
    }

    // The level record and the spawner of level row `levelID`, with a spawn point
    // at `spawnPoint` and a timer text; started by one frame.
    AiGenerate* MakeSpawner(int levelID, engine::Vector3 spawnPoint = {8, -3.2f, 0}) {
        level                    = engine::GameObject::Create("CurrentLevel")->AddComponent<CurrentLevel>();
        engine::GameObject* root = engine::GameObject::Create("AiGenerate");
        engine::GameObject* at   = engine::GameObject::Create("aiPos", root->transform());
        at->transform()->SetPosition(spawnPoint);
        AiGenerate* ai           = root->AddComponent<AiGenerate>();
        ai->levelID              = levelID;
        timerFrame               = engine::GameObject::Create("level_timerObj");
        engine::GameObject* text = engine::GameObject::Create("level_Timer_textText", timerFrame->transform());
        timer                    = text->AddComponent<engine::Text>();
        Frame();
        ai->timerUI    = timer;  // the HUD's timer text and its clock box, which the test owns
        ai->timerFrame = timerFrame;
        return ai;
    }

    // The real level HUD from its template, handed to the controller; null (the
    // failure logged) when the template does not build.
    UILevel* MakeHud() {
        engine::GameObject* page = runtime.Templates().Instantiate("UI/UILevel");
        UILevel*            hud  = page ? page->GetComponent<UILevel>() : nullptr;
        flow->uILevel            = hud;
        return hud;
    }

    void Play(bool play = true) {
        flow->isPlay    = play;
        flow->isControl = play;
    }

    void Frame() { runtime.Tick(kFrame); }
    // Whole frames covering `seconds` of game time (fixed steps of 0.02 s run on it).
    void Seconds(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Exactly `count` fixed steps: frames of one step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) runtime.Tick(runtime.Timing().fixedDeltaTime);
    }
    // Frames until `done` holds; fails naming `what` after `maxSeconds` of game time.
    ::testing::AssertionResult FramesUntil(const std::function<bool()>& done, double maxSeconds,
                                           const std::string& what) {
        return test::FramesUntil(
            runtime, [this] { Frame(); }, done, maxSeconds, what);
    }
    // The same in single fixed steps.
    ::testing::AssertionResult StepsUntil(const std::function<bool()>& done, double maxSeconds,
                                          const std::string& what) {
        return test::FramesUntil(
            runtime, [this] { Steps(1); }, done, maxSeconds, what);
    }

    // The spawned zombies that exist, in spawn order.
    static std::vector<engine::GameObject*> Spawned(const AiGenerate& ai) {
        std::vector<engine::GameObject*> out;
        for (const auto& ref : ai.zombie)
            if (engine::GameObject* z = ref.Get()) out.push_back(z);
        return out;
    }

    static std::string CurrentAnimation(Player* player) {
        engine::TrackEntry* entry = player->skeletonAnimation()->GetAnimationState()->GetCurrent(0);
        return entry ? entry->AnimationName() : "";
    }

    engine::MemoryKeyValueStore store;
    engine::FixedClock          clock{engine::DateTime(2024, 5, 1, 12, 0, 0)};

private:
    std::unique_ptr<app::GameRuntime> game;  // after the services it is handed

public:
    engine::Runtime&           runtime;
    Data*                      data = nullptr;
    std::unique_ptr<UIManager> flow;
    CurrentLevel*              level      = nullptr;
    engine::Text*              timer      = nullptr;
    engine::GameObject*        timerFrame = nullptr;

private:
    template <class Table>
    static Table LoadTable(const std::string& file) {
        std::ifstream in(std::filesystem::path(UV_BUILD_ASSETS) / "data" / file, std::ios::binary);
        std::string   text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Table::FromJson(engine::ParseJson(text, file), file);
    }

    std::shared_ptr<const Level_class>   savedLevels;
    std::shared_ptr<const Monster_class> savedMonsters;
    std::shared_ptr<const Player_class>  savedPlayers;
};
