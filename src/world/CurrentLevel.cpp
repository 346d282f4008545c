#include "world/CurrentLevel.h"

#include "services/ADManager.h"

#include "combat/Player.h"
#include "data/Data.h"
#include "flow/LevelHud.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/core/HtmlColor.h"
#include "platform/log/Debug.h"
#include "platform/ui/Text.h"

using namespace engine;

CurrentLevel* CurrentLevel::init = nullptr;

namespace {

void PlacePlayerX(Player* player, float x) {
    Transform* at = player->transform();
    Vector3    p  = at->Position();
    at->SetPosition({x, p.y, p.z});
}

LevelHud* Hud() { return engine::Expect(UIManager::init, "UIManager") ? UIManager::init->Hud() : nullptr; }
Text*     HudTimer() { return Hud() ? Hud()->TimerText() : nullptr; }

// The timer text with its clock box, which a time-out of the level before hid.
void ShowTimer() {
    if (Text* timer = HudTimer()) timer->gameObject()->SetActive(true);
    if (GameObject* frame = Hud() ? Hud()->TimerFrame() : nullptr) frame->SetActive(true);
}

// Timer shown in yellow, the HUD faded in with its game-over flag down.
void ShowLevelInterface() {
    ShowTimer();
    if (Text* timer = HudTimer()) {
        timer->color = HtmlColor::Parse("#FFCF23").value_or(Color::White());
    }
    if (LevelHud* hud = Hud()) hud->FadeInForPlay();
}

void HandOverControl() {
    if (!engine::Expect(UIManager::init, "UIManager")) return;
    UIManager::init->isControl = true;
    UIManager::init->isPlay    = true;
}

}  // namespace

void CurrentLevel::Register() { ComponentRegistry::Add<CurrentLevel>("CurrentLevel"); }

// Published at creation too: the spawner of the same scene may start first and
// writes the level index into this record when it does.
void CurrentLevel::Awake() { init = this; }

void CurrentLevel::Start() {
    init        = this;
    weaponLimit = {};
    isBenpaoING = false;
}

void CurrentLevel::OnDestroy() {
    if (init == this) init = nullptr;
}

Routine CurrentLevel::PlayerRun() {
    isBenpaoING        = true;
    Ref<Player> player = engine::Expect(Player::init, "Player");
    if (Player* p = player.Get()) {
        p->ChangeAnimator(1, true, "benpao");
        PlacePlayerX(p, kRunStartX);
    } else {
        Debug::LogWarning("CurrentLevel: the run-in has no player to run in");
    }
    if (ADManager::instance) ADManager::instance->ShowBannerView();  // the level's banner, from its run-in

    while (player && player->transform()->Position().x < kRunEndX) {
        player->transform()->Translate({kRunStep, 0, 0});
        co_await WaitForSeconds(kRunStepWait);
    }

    ShowTimer();
    MarkDueTutorials();
    if (Player* p = player.Get()) {
        PlacePlayerX(p, kRunEndX);
        p->ChangeAnimator(1, true, "daiji");
    }
    ShowLevelInterface();
    isBenpaoING = false;
    HandOverControl();

    co_await WaitForSeconds(kGuideDelay);
    ShowDueTutorials();
}

void CurrentLevel::MarkDueTutorials() {
    Data* data = engine::Expect(Data::init, "Data");
    if (data && levelID <= 2 && data->GetAttackGuide()) hasYindaoGuide = true;  // the first three levels
    bShowHoutuiGuide = true;
    if (data && data->GetEquipCount() > 1 && data->GetQiehuanwuqi()) hasWeaponSwitchGuide = true;
}

void CurrentLevel::ShowDueTutorials() {
    Player* player = Player::init;
    if (hasYindaoGuide) {
        hasYindaoGuide = false;
        if (player && player->yindao) player->yindao->SetActive(true);
    }
    if (hasHoutuiGuide) {
        hasHoutuiGuide = false;
        if (player && player->houtui) player->houtui->SetActive(true);
    }
    if (hasWeaponSwitchGuide) {
        hasWeaponSwitchGuide = false;
        if (LevelHud* hud = Hud(); hud && hud->WeaponSwitchHint()) hud->WeaponSwitchHint()->SetActive(true);
    }
}

Routine CurrentLevel::RaiseTutorials() {
    co_await WaitForSeconds(kGuideDelay);
    ShowDueTutorials();
}

void CurrentLevel::RunEnd(bool isBenpao) {
    // A run-in still going would carry on moving the player and raise the
    // opening a second time; the short form replaces it.
    StopCoroutine("PlayerRun");
    if (Player* p = engine::Expect(Player::init, "Player")) {
        PlacePlayerX(p, isBenpao ? kRunEndX : kRunStartX);
        p->ChangeAnimator(1, true, "daiji");
    }
    ShowLevelInterface();
    isBenpaoING = false;
    HandOverControl();
    // The short opening still brings the tutorials this level calls for, as long after play begins.
    MarkDueTutorials();
    StartCoroutine("RaiseTutorials", RaiseTutorials());
}
