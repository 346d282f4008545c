#pragma once
// The level scene's director of the fight, reached through AiGenerate::aiGenerate.
// Every fixed step, in this order:
//   1. the level clock counts `countdown` down from the level's Time while
//      UIManager::isPlay (the timer shows the ceiling, red from 10 s); at 0 the
//      level is lost: timer hidden, isPlay/isControl false, the player plays
//      "shibai" once and its completion calls UIManager::ReadyToFail;
//   2. the retreat: while `isMoving` (set by the aiming input) the world scrolls
//      (ClickMoving); on release the player goes back to idle;
//   3. `timer2` counts play time;
//   4. Generate: waves of the level row's Monster list. Nothing spawns before
//      wave 0's WaitTime of play; within a wave each monster comes when `timer`
//      has reached its own Monster_struct.WaitTime since the previous spawn; the
//      next wave opens once every monster spawned so far has died
//      (CurrentLevel::deathCount) and that wave's WaitTime has passed since;
//   5. UpdateMonsterDistance: the HUD's "next zombie" indicator.
//
// Spawned zombies come from the templates "Zombie/<2000 + Type>" under this
// object, at the spawn point (+4 up for Flight), with their table values
// written into their Zombie component. Everybody who hits zombies iterates the
// `zombie` array:
//
//   for (auto& ref : AiGenerate::aiGenerate->zombie)
//       if (engine::GameObject* z = ref.Get(); z && z->ActiveInHierarchy()) ...
//
// Entries are never removed; empty and inactive entries are skipped.
//
// The level load writes `levelID` (0-based row) after the scene is built; the
// start values that depend on it (CurrentLevel::levelID, `countdown`, the
// `zombie` array) are taken again if it changes before anything has been played.
//
// Template values: "aiPos", "weaponOBJ", "rightSide", "shijiezuobiao", "shell"
// name descendant nodes of this object (missing ones are created as children).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
class Text;
}  // namespace engine

struct Level_struct;
struct Monster_struct;

class AiGenerate : public engine::Component {
public:
    static AiGenerate* aiGenerate;

    float                                        timer  = 0;  // seconds since the last spawn (while spawning is active)
    float                                        timer1 = 0;  // seconds waited between waves
    float                                        timer2 = 0;  // play time: fixed steps while isPlay
    engine::Ref<engine::Transform>               aiPos;       // spawn point; moved off screen at start
    int                                          aiNum       = 0;   // monsters of the current wave spawned
    int                                          stage       = 0;   // index of the current wave
    int                                          levelID     = 0;   // 0-based level row
    float                                        countdown   = 0;   // level time left, seconds
    int                                          screenwidth = 0;   // pixels, taken at start
    std::vector<engine::Ref<engine::GameObject>> zombie;            // every spawned zombie, in spawn order
    int                                          spawnNum = 0;      // monsters spawned in this level
    float                                        add      = 0;      // height offset of the current spawn
    bool                                         isMoving = false;  // the player holds the retreat
    bool                                         isplayer = false;  // the retreat animation is playing
    bool                                         onlyone  = false;  // the retreat animation started for this hold
    bool                                         ishoutui = false;  // cleared by a zombie's attack end; nothing sets it
    int                                          back_off = 0;      // retreats started in this level
    engine::Ref<engine::Text>                    timerUI;           // the HUD's timer text
    engine::Ref<engine::GameObject>              timerFrame;        // the HUD's clock box, shown with it
    engine::Ref<engine::GameObject>              weaponOBJ;         // container of thrown weapons
    engine::Ref<engine::GameObject>              rightSide;         // handed to each zombie
    engine::Ref<engine::GameObject>              shijiezuobiao;     // marker for the screen-to-world conversion
    engine::Ref<engine::GameObject>              shell;             // parent of the zombies' shells
    bool                                         HasEnemyInView = false;  // the nearest living zombie is on screen

    static constexpr float       kFlightHeight = 4;      // Flight zombies spawn this far above the spawn point
    static constexpr float       kRedSeconds   = 10;     // the timer turns red at or below this
    static constexpr float       kWeaponDrift  = 0.02f;  // thrown weapons move with the world per retreat step
    static constexpr const char* kTimerYellow  = "#FFCF23";
    static constexpr const char* kTimerRed     = "#FF0000";

    // One retreat step (the step calls it while the retreat is held).
    void ClickMoving();
    void DefaultMoving();
    // Reports the retreat count to analytics (victory and defeat call it).
    void Back_Off();
    // Adds level time (the relive adds 30 s), capped at the level's Time.
    void AddLevelTime(float time);
    // Shows the timer and starts the one-second-tick clock "TimeDown". Nothing in
    // the game starts it; victory and defeat stop it by name.
    void            Countdown();
    engine::Routine TimeDown();

    void Generate();
    void UpdateMonsterDistance();
    void ChangeCoordinate();

    // The level row this spawner plays; null (logged once) when the table is not
    // loaded or `levelID` is outside it.
    const Level_struct* LevelRow();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();  // the type name "AiGenerate" for scenes and templates

private:
    void ApplyLevel();  // the start values that depend on levelID
    void Spawn(const Monster_struct& monster, int id);
    void TimeUp();               // the level is lost on time
    void ShowTimer(bool shown);  // the timer text and its clock box together
    void Bind(bool createMissing);

    std::string aiPosName         = "aiPos";
    std::string weaponOBJName     = "weaponOBJ";
    std::string rightSideName     = "rightSide";
    std::string shijiezuobiaoName = "shijiezuobiao";
    std::string shellName         = "shell";
    int         appliedLevel      = -1;     // levelID the start values were taken for
    bool        reportedRow       = false;  // a bad level row is logged once
    bool        reportedMonster   = false;  // ... and a wave's unknown monster
};
