#pragma once
// The level scene's record of the level being played and the director of its
// opening. One per level scene, reached through CurrentLevel::init.
//
// The controller's level load resets `deathCount`, fills `weaponLimit` and then
// starts the run-in:
//
//   CurrentLevel::init->deathCount = 0;
//   CurrentLevel::init->StartCoroutine("PlayerRun", CurrentLevel::init->PlayerRun());
//
// PlayerRun runs the player in from x = -12 to the battle position x = -5.4
// (0.1 per 0.01 s wait), then shows the HUD and the timer, sets
// UIManager::isControl and isPlay (the level clock and the spawner start), and
// 2.01 s later shows the tutorial hints this level calls for. RunEnd(isBenpao)
// ends the opening at once in the same in-play state (the app went to the
// background during the load or the run-in), tutorials 2.01 s later included.
//
// Shared counters: `levelID` (0-based level-table row, written by the spawner
// when it starts), `deathCount` (one per zombie whose death animation ended; the
// spawner opens the next wave from it), `weaponLimit` (throws left per
// weapon-bar slot, -1 unlimited).
#include <array>

#include "platform/core/Component.h"

class CurrentLevel : public engine::Component {
public:
    static CurrentLevel* init;

    int                levelID    = 0;
    int                deathCount = 0;
    std::array<int, 3> weaponLimit{};                 // per weapon-bar slot; -1 means unlimited
    bool               isBenpaoING          = false;  // the run-in is in progress
    bool               hasYindaoGuide       = false;  // aiming tutorial due at the end of the run-in
    bool               hasHoutuiGuide       = false;  // retreat tutorial due (nothing sets it; see bShowHoutuiGuide)
    bool               hasWeaponSwitchGuide = false;  // weapon-switch tutorial due
    bool               bShowHoutuiGuide     = false;  // the next Shell shot may show the retreat tutorial

    // Where the run-in starts and ends, and how it moves.
    static constexpr float kRunStartX   = -12.0f;
    static constexpr float kRunEndX     = -5.4f;
    static constexpr float kRunStep     = 0.1f;
    static constexpr float kRunStepWait = 0.01f;
    static constexpr float kGuideDelay  = 2.01f;  // seconds after the run-in before the tutorials show

    engine::Routine PlayerRun();
    void            RunEnd(bool isBenpao);
    // The tutorials due at the end of an opening, raised kGuideDelay after it.
    engine::Routine RaiseTutorials();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Register();  // the type name "CurrentLevel" for scenes and templates

private:
    void MarkDueTutorials();
    void ShowDueTutorials();
};
