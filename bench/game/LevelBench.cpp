// CPU cost of a level in play, measured headless on the memory store with the
// shipped content (boot to the main menu, then a level card started as a player
// would start it):
//   BusiestLevelStep   one runtime.Tick(0.02) at time scale 1 (exactly one fixed step
//                      plus one frame; counter fixed_steps_per_tick) of the busiest
//                      level, every one of its zombies alive, walking and colliding.
//                      The zombies are made as the spawner makes them (its template,
//                      its table values, its `zombie` array); nothing damages them,
//                      and the player's health and the level clock are topped up
//                      outside the timed region so their blows never end the level.
//                      Counters: alive (checked every 256 ticks), spawned, x_spread
//                      (rightmost - leftmost zombie x at the end: they walked in).
//   BusiestLevelFrame  the same Tick(0.02) with the fixed step switched off: the
//                      frame alone, so Step - Frame is the fixed step's own cost.
//   BusiestLevelStepWithBurst  BusiestLevelStep with a full burst of the
//                      fastest-firing weapon (most throws per release, then the
//                      fastest flight) in flight all the time: a weapon that has
//                      ended is replaced outside the timed region. The weapons deal
//                      no damage, so the field stays alive; they stick in zombies,
//                      burst or bounce as in play. Counter "in_flight".
//   BusiestLevelStepWithPet/id  BusiestLevelStep with pet `id` taken into the level
//                      (saved pet slot 0) and attacking all the time: its cooldown is
//                      cleared outside the timed region, so it plays its attack,
//                      fires at its animation's shot event, idles and attacks again.
//                      Its bullets deal no damage, so the field stays alive; they
//                      fly, hit, show their number and effect as in play. Counters
//                      "shots" (fired in the measured window) and "in_flight".
//   BombBlastOverWave  one bomb blast (Bomb's start: the area damage with its
//                      numbers) of the widest bomb amid the busiest level's whole
//                      field, crowded round it; the health it took is given back
//                      outside the timed region. Counter "reached".
//   WholeLevel/row     a level from its start until it ends, ticking 0.02 s; each
//                      tick a zombie in view (AiGenerate::HasEnemyInView) is killed
//                      by a direct damage call (currenthp = 0, Hurt()), the player's
//                      health is not touched. Counter "game_s_per_wall_s"; "won" is 1
//                      when the level ended in victory, 0 when lost (time-out or death).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "combat/AiHurt.h"
#include "combat/Bomb.h"
#include "combat/PetWeapon.h"
#include "combat/Player.h"
#include "combat/Weapon.h"
#include "combat/Zombie.h"
#include "data/Data.h"
#include "data/Level_class.h"
#include "data/Monster_class.h"
#include "data/Prop_class.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadProp.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/device/FixedClock.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "world/AiGenerate.h"
#include "world/CurrentLevel.h"
#include "world/Pet.h"

namespace {

namespace fs = std::filesystem;

constexpr double kStep      = 0.02;  // the runtime's fixed step
constexpr int    kMaxFrames = 60 * 60 * 10;

fs::path Assets() {
    fs::path built(UV_BUILD_ASSETS);
    return fs::exists(built / "scenes" / "Menu.json") ? built : fs::path(UV_SOURCE_ASSETS);
}

void QuietLog() {
    engine::Debug::SetEchoToStderr(std::getenv("UV_BENCH_LOG") != nullptr);  // UV_BENCH_LOG=1 shows the game log
}

int MonsterCount(const Level_struct& row) {
    int n = 0;
    for (const auto& wave : row.Monster) n += static_cast<int>(wave.ID.size());
    return n;
}

// The game headless as the host makes it, booted to the main menu on a fresh save.
struct Game {
    engine::MemoryKeyValueStore       store;
    engine::FixedClock                clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    std::unique_ptr<app::GameRuntime> game;
    engine::Runtime&                  runtime;
    int                               frames = 0;
    std::string                       error;

    Game()
        : game((QuietLog(), app::GameRuntime::Build({.assets = Assets(), .store = &store, .clock = &clock}))),
          runtime(game->runtime()) {
        // A player who has met every kind of monster: no introduction stops the levels measured.
        for (const char* key : {"PutongGuai", "DaxingGuai", "FeixingGuai", "PaodanGuai", "JudunGuai"})
            store.SetInt(key, 1);
        if (!runtime.Scenes().BuildPersistent("Menu").empty()) {
            error = "the start-up scene did not build";
            return;
        }
        while (UIManager::init->GetCurrentUI() != "MainUI" && frames < 600) Frame(1.0 / 60);
        if (UIManager::init->GetCurrentUI() != "MainUI") error = "the main menu did not open";
    }
    void Frame(double dt) {
        runtime.Tick(dt);
        ++frames;
    }
    // Starts level-table row `row` from its card and runs until the run-in has
    // handed over to play; false (with `error`) when it does not.
    bool StartLevel(int row) {
        LevelInfo* card = UIManager::init->LevelCard(row);
        if (!card) return Fail("no level card for row " + std::to_string(row));
        UIManager::init->StartGameWithLevelInfo(card);
        const int limit = frames + 3000;
        while (!(UIManager::init->isPlay && AiGenerate::aiGenerate && CurrentLevel::init &&
                 !CurrentLevel::init->isBenpaoING) &&
               frames < limit)
            Frame(kStep);
        if (!UIManager::init->isPlay) return Fail("level row " + std::to_string(row) + " did not reach play");
        return true;
    }
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
};

// The row of the level with the most zombies in total (ties: the largest wave).
int BusiestRow() {
    const auto levels = ReadLevel::init;
    int        best = 0, bestTotal = -1, bestWave = -1;
    for (size_t i = 0; levels && i < levels->Level.size(); ++i) {
        const Level_struct& row     = levels->Level[i];
        int                 waveMax = 0;
        for (const auto& wave : row.Monster) waveMax = std::max(waveMax, static_cast<int>(wave.ID.size()));
        const int total = MonsterCount(row);
        if (total > bestTotal || (total == bestTotal && waveMax > bestWave)) {
            best      = static_cast<int>(i);
            bestTotal = total;
            bestWave  = waveMax;
        }
    }
    return best;
}

const Monster_struct* MonsterRecord(int id) {
    if (const auto monsters = ReadMonster::init)
        for (const Monster_struct& m : monsters->Monster)
            if (m.ID == id) return &m;
    return nullptr;
}

// Every zombie of the level at once, made as the spawner makes one, spread a
// little to the right of the spawn point so they do not all start in one spot.
int SpawnAll(const Level_struct& row) {
    AiGenerate* ai    = AiGenerate::aiGenerate;
    int         count = 0;
    for (const auto& wave : row.Monster) {
        for (int id : wave.ID) {
            const Monster_struct* m = MonsterRecord(id);
            if (!m) continue;
            const bool            flight = m->Type == static_cast<int>(BaseDefine::EnemyType::Flight);
            const engine::Vector3 at =
                (ai->aiPos ? ai->aiPos->Position() : ai->transform()->Position()) +
                engine::Vector3{0.6f * static_cast<float>(count), flight ? AiGenerate::kFlightHeight : 0.0f, 0};
            engine::GameObject* body = engine::Runtime::Current().Templates().Instantiate(
                "Zombie/200" + std::to_string(m->Type), at, ai->transform());
            if (!body) continue;
            if (ai->spawnNum >= 0 && static_cast<size_t>(ai->spawnNum) < ai->zombie.size())
                ai->zombie[static_cast<size_t>(ai->spawnNum)] = body;
            if (Zombie* z = body->GetComponent<Zombie>()) {
                z->TakeMonsterRow(id, *m, Player::init ? Player::init->GetMoveSpeed() : 0);
            }
            ai->spawnNum += 1;
            ++count;
        }
    }
    // The spawner has nothing left to send: it stops once spawnNum reaches MonsterNum.
    ai->stage = static_cast<int>(row.Monster.size()) - 1;
    ai->aiNum = static_cast<int>(row.Monster.back().ID.size());
    return count;
}

int LivingZombies() {
    int n = 0;
    for (auto& ref : AiGenerate::aiGenerate->zombie)
        if (engine::GameObject* z = ref.Get(); z && z->ActiveInHierarchy())
            if (Zombie* c = z->GetComponent<Zombie>(); c && c->currenthp > 0) ++n;
    return n;
}

void KeepTheFightGoing() {
    if (Player::init) Player::init->playerHealth = 1000000000;
    AiGenerate::aiGenerate->countdown = 100000;
    UIManager::init->isPlay           = true;
}

// Sets up the busiest level with all its zombies on the field and a few
// seconds of walking behind them; returns the number spawned (0 on failure).
int BusiestLevelInPlay(Game& game, benchmark::State& state) {
    if (!game.error.empty()) return state.SkipWithError(game.error.c_str()), 0;
    const int row = BusiestRow();
    if (!game.StartLevel(row)) return state.SkipWithError(game.error.c_str()), 0;
    const int spawned = SpawnAll(ReadLevel::init->Level[static_cast<size_t>(row)]);
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 150; ++i) {
        KeepTheFightGoing();
        game.Frame(kStep);
    }
    state.counters["level_id"] = ReadLevel::init->Level[static_cast<size_t>(row)].ID;
    state.counters["spawned"]  = spawned;
    return spawned;
}

// withFixedStep false: the same Tick(0.02) with the fixed steps switched off for
// the timed call (maxFixedSteps 0 drops the step's time), after an untimed normal
// tick so the field keeps moving; Step - Frame is the fixed step's own cost.
void MeasureTicks(benchmark::State& state, bool withFixedStep) {
    Game      game;
    const int spawned = BusiestLevelInPlay(game, state);
    if (spawned == 0) return;
    engine::TimeState& timing   = game.runtime.Timing();
    const int          maxSteps = timing.maxFixedSteps;
    double             stepped  = 0;  // game seconds of fixed steps run by the timed ticks
    int                ticks    = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KeepTheFightGoing();
        // Every so often the field is checked: the figure only counts while they all live.
        if ((++ticks & 255) == 0 && LivingZombies() != spawned) {
            state.SkipWithError("a zombie died in the measured window");
            return;
        }
        if (!withFixedStep) {
            game.runtime.Tick(kStep);
            timing.maxFixedSteps = 0;
        }
        const double before = timing.fixedTime;
        state.ResumeTiming();
        game.runtime.Tick(kStep);
        state.PauseTiming();
        stepped += timing.fixedTime - before;
        timing.maxFixedSteps = maxSteps;
        state.ResumeTiming();
    }
    float lo = 1e9f, hi = -1e9f;
    for (auto& ref : AiGenerate::aiGenerate->zombie)
        if (engine::GameObject* z = ref.Get()) {
            lo = std::min(lo, z->transform()->Position().x);
            hi = std::max(hi, z->transform()->Position().x);
        }
    state.counters["alive"]                = LivingZombies();
    state.counters["x_spread"]             = hi - lo;
    state.counters["x_left"]               = lo;
    state.counters["fixed_steps_per_tick"] = ticks > 0 ? stepped / kStep / ticks : 0;
}

void BM_BusiestLevelStep(benchmark::State& state) { MeasureTicks(state, true); }
BENCHMARK(BM_BusiestLevelStep)->Unit(benchmark::kMicrosecond);

void BM_BusiestLevelFrame(benchmark::State& state) { MeasureTicks(state, false); }
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

// The weapon row with the most throws per release, the fastest flight among them.
int FastestFiringRow() {
    const auto props = ReadProp::init;
    int        best  = 0;
    for (size_t i = 1; props && i < props->Prop.size(); ++i) {
        const Prop_struct &a = props->Prop[i], &b = props->Prop[static_cast<size_t>(best)];
        if (a.AtkFrequency > b.AtkFrequency || (a.AtkFrequency == b.AtkFrequency && a.MotionSpeed > b.MotionSpeed))
            best = static_cast<int>(i);
    }
    return best;
}

int WeaponsInFlight() {
    std::vector<Weapon*> flying;
    if (engine::GameObject* container = AiGenerate::aiGenerate->weaponOBJ.Get())
        container->GetComponentsInChildren(flying);
    return static_cast<int>(flying.size());
}

// Throws weapon row `row` from the player's hand towards the field, harmlessly.
void ThrowHarmless(int row, int nth) {
    const Prop_struct& weapon      = ReadProp::init->Prop[static_cast<size_t>(row)];
    UIManager::init->currentWeapon = row;
    // Clear of the player's own collider, high and steep: the burst stays in the air.
    const engine::Vector3 from = Player::init->transform()->Position() + engine::Vector3{1.5f, 2.5f, 0};
    engine::GameObject*   obj  = engine::Runtime::Current().Templates().Instantiate(
           "Weapon/" + std::to_string(weapon.ID), from, AiGenerate::aiGenerate->weaponOBJ->transform());
    if (!obj) return;
    Weapon* w                               = obj->GetComponent<Weapon>();
    w->power                                = 1;
    w->a                                    = 14 + 0.5f * static_cast<float>(nth % 5);
    w->type                                 = weapon.LocusType;
    w->rotation                             = 55 + 4 * static_cast<float>(nth % 4);
    obj->GetComponent<AiHurt>()->armsDamage = 0;
}

void BM_BusiestLevelStepWithBurst(benchmark::State& state) {
    Game      game;
    const int spawned = BusiestLevelInPlay(game, state);
    if (spawned == 0) return;
    const int row    = FastestFiringRow();
    const int burst  = std::max(1, ReadProp::init->Prop[static_cast<size_t>(row)].AtkFrequency);
    int       thrown = 0, ticks = 0;
    double    inFlight = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KeepTheFightGoing();
        if ((++ticks & 255) == 0 && LivingZombies() != spawned) {
            state.SkipWithError("a zombie died in the measured window");
            return;
        }
        // A throw's own start (template, first step, physics body) is paid once per
        // throw in play, not per step: it is made and settled outside the timing.
        if (WeaponsInFlight() < burst) {
            while (WeaponsInFlight() < burst) ThrowHarmless(row, thrown++);
            game.runtime.Tick(kStep);
        }
        inFlight += WeaponsInFlight();
        state.ResumeTiming();
        game.runtime.Tick(kStep);
    }
    state.counters["weapon_id"] = ReadProp::init->Prop[static_cast<size_t>(row)].ID;
    state.counters["in_flight"] = ticks > 0 ? inFlight / ticks : 0;
    state.counters["thrown"]    = thrown;
    state.counters["alive"]     = LivingZombies();
}
BENCHMARK(BM_BusiestLevelStepWithBurst)->Unit(benchmark::kMicrosecond);

int PetBulletsInFlight() {
    std::vector<PetWeapon*> flying;
    if (engine::GameObject* container = AiGenerate::aiGenerate->weaponOBJ.Get())
        container->GetComponentsInChildren(flying);
    return static_cast<int>(flying.size());
}

void BM_BusiestLevelStepWithPet(benchmark::State& state) {
    Game game;
    if (game.error.empty()) Data::init->UpdateEquipPetInfo(0, "true", static_cast<int>(state.range(0)));
    const int spawned = BusiestLevelInPlay(game, state);
    if (spawned == 0) return;
    Pet* pet = Pet::Instance;
    if (!pet) return state.SkipWithError("the level started without its pet");
    pet->Damage         = 0;
    int       ticks     = 0;
    double    inFlight  = 0;
    const int firstShot = pet->shotsFired;
    for (auto _ : state) {
        state.PauseTiming();
        KeepTheFightGoing();
        if ((++ticks & 255) == 0 && LivingZombies() != spawned) {
            state.SkipWithError("a zombie died in the measured window");
            return;
        }
        pet->attackCd = std::min(pet->attackCd, 0.0f);
        inFlight += PetBulletsInFlight();
        state.ResumeTiming();
        game.runtime.Tick(kStep);
    }
    state.counters["pet_id"]    = static_cast<double>(state.range(0));
    state.counters["shots"]     = pet->shotsFired - firstShot;
    state.counters["in_flight"] = ticks > 0 ? inFlight / ticks : 0;
    state.counters["alive"]     = LivingZombies();
}
// Batty (one dart), Buzz (a burst of three), Hoot (a fan of three).
BENCHMARK(BM_BusiestLevelStepWithPet)->Arg(1001)->Arg(1002)->Arg(1003)->Unit(benchmark::kMicrosecond);

void BM_BombBlastOverWave(benchmark::State& state) {
    Game      game;
    const int spawned = BusiestLevelInPlay(game, state);
    if (spawned == 0) return;
    // The strongest bomb: the widest blast.
    int row = -1;
    for (size_t i = 0; i < ReadProp::init->Prop.size(); ++i) {
        const Prop_struct& p = ReadProp::init->Prop[i];
        if (p.Icon.rfind("Bomb", 0) == 0 && p.CdTime <= 0 &&
            (row < 0 || p.AtkRange >= ReadProp::init->Prop[static_cast<size_t>(row)].AtkRange))
            row = static_cast<int>(i);
    }
    if (row < 0) return state.SkipWithError("no bomb in the weapon table");
    UIManager::init->currentWeapon = row;
    const std::string blastPath =
        "Effect/Blast" + std::to_string(ReadProp::init->Prop[static_cast<size_t>(row)].AtkRange);
    double reached = 0;
    int    blasts  = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The whole wave crowds round the blast, as it does at the player.
        constexpr float kMiddle = 2;
        int             n       = 0;
        for (auto& ref : AiGenerate::aiGenerate->zombie)
            if (engine::GameObject* z = ref.Get()) {
                const engine::Vector3 at = z->transform()->Position();
                z->transform()->SetPosition({kMiddle + 0.4f * static_cast<float>(n++ % 9 - 4), at.y, at.z});
            }
        engine::GameObject* fx    = engine::Runtime::Current().Templates().Instantiate(blastPath, {kMiddle, -3.2f, 0});
        Bomb*               blast = fx ? fx->GetComponent<Bomb>() : nullptr;
        if (!blast) return state.SkipWithError(("no blast in " + blastPath).c_str());
        state.ResumeTiming();
        blast->Start();
        state.PauseTiming();
        reached += blast->combo;
        ++blasts;
        fx->SetActive(false);  // the runtime must not start it a second time
        engine::Destroy(fx);
        for (auto& ref : AiGenerate::aiGenerate->zombie)
            if (engine::GameObject* z = ref.Get())
                if (Zombie* c = z->GetComponent<Zombie>()) {
                    c->currenthp = c->aihealth;
                    c->beHurt    = false;
                }
        KeepTheFightGoing();
        game.Frame(kStep);
        state.ResumeTiming();
    }
    state.counters["reached"] = blasts > 0 ? reached / blasts : 0;
    state.counters["alive"]   = LivingZombies();
}
BENCHMARK(BM_BombBlastOverWave)->Unit(benchmark::kMicrosecond);

// Kills the nearest living zombie when the spawner reports one in view.
bool KillOneInView() {
    AiGenerate* ai = AiGenerate::aiGenerate;
    if (!ai || !ai->HasEnemyInView) return false;
    Zombie* nearest  = nullptr;
    float   nearestX = 0;
    for (auto& ref : ai->zombie) {
        engine::GameObject* z = ref.Get();
        if (!z || !z->ActiveInHierarchy()) continue;
        Zombie* c = z->GetComponent<Zombie>();
        if (!c || c->currenthp <= 0) continue;
        const float x = z->transform()->Position().x;
        if (!nearest || x < nearestX) nearest = c, nearestX = x;
    }
    if (!nearest) return false;
    nearest->currenthp = 0;
    nearest->Hurt();
    return true;
}

void BM_WholeLevel(benchmark::State& state) {
    const bool busiest     = state.range(0) < 0;
    double     gameSeconds = 0, wallSeconds = 0;
    int        won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
        const int row = busiest ? BusiestRow() : static_cast<int>(state.range(0));
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const int  first = game.frames;
        if (!game.StartLevel(row)) return state.SkipWithError(game.error.c_str());
        int kills = 0;
        while (UIManager::init->isPlay && game.frames - first < kMaxFrames) {
            kills += KillOneInView();
            game.Frame(kStep);
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += (game.frames - first) * kStep;
        // The last kill stops play at once (the camera's victory move); a defeat is
        // the clock at 0 or the player's death.
        const Level_struct& level = ReadLevel::init->Level[static_cast<size_t>(row)];
        won                       = !UIManager::init->isPlay && AiGenerate::aiGenerate->countdown > 0 && Player::init &&
              !Player::init->left && kills == level.MonsterNum;
        state.counters["level_id"] = ReadLevel::init->Level[static_cast<size_t>(row)].ID;
        state.counters["game_s"]   = (game.frames - first) * kStep;
        state.counters["kills"]    = kills;
    }
    state.counters["won"]               = won;
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
// Row 0 is level 1; -1 stands for the busiest level of the content.
BENCHMARK(BM_WholeLevel)->Arg(0)->Arg(-1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
