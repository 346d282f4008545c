#pragma once
// The in-level HUD: weapon bar, selected-weapon icon and count, level clock,
// kill bar, hits line, combo counter, distance to the nearest zombie, the pause
// page, the relive panel and the result panel. Hidden at boot; the level flow
// (UIManager) hides it while a level loads and the run-in shows it.
//
//   hud->ChangeEquip(2);                        // slot 2 selected: icon, count, backgrounds
//   hud->SetMonsterDistance(true, 7.4f);        // "7m"
//   hud->SetComboAnimation(12);                 // combo counter shows 12
//   hud->SetSettlement(false, 0);               // the defeat panel
//
// Layout: the page object carries this component and an Animator (states
// "FadeIn", "FadeOut", "Idle", bool "gameover"); below it nodes named after the
// fields ("level_Timer_textText", "level_LevelStatsBar_FillImage", ...), the
// slots "EquippedWeapon0".."EquippedWeapon2", and the buttons "level_PauseBtn",
// "level_ContinueBtn", "level_RestartBtn", "level_HomeBtn", "level_NextBtn",
// "level_ReliveBtnGB", "level_ReliveGiveUpBtnGB", "level_FailHomeBtn",
// "level_FailRestartBtn", "level_settlement_promptBox_victory_reward_Btn". A
// missing node is a layout error naming it, except the skeleton views
// ("ComboEffect", "ReliveEffect", "skeletonView") and the tutorial masks, which
// may be left out: what uses them then does nothing.
#include <array>
#include <string>

#include "data/BaseDefine.h"
#include "flow/LevelHud.h"
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class SkeletonGraphic;
class TrackEntry;
}  // namespace engine

class EquippedWeapon;
class UILevelVectory;

class UILevel : public Page, public LevelHud {
public:
    std::array<engine::Ref<EquippedWeapon>, 3> equippedWeapons;  // index = slot ID
    engine::Ref<engine::UiImage>               level_ItemIconImage;
    engine::Ref<engine::Text>                  level_ItemIcon_TextText;  // "x " + count
    engine::Ref<engine::Text>                  level_coinBar_textText;
    engine::Ref<engine::GameObject>            level_CoinBarGB;
    engine::Ref<engine::GameObject>            level_SettlementGB;
    engine::Ref<engine::GameObject>            level_PausePageGB;
    engine::Ref<engine::GameObject>            level_ReliveGB;
    engine::Ref<engine::Text>                  level_ReliveCDTimeText;
    engine::Ref<engine::SkeletonGraphic>       ReliveEffect;
    engine::Ref<engine::GameObject>            level_ReliveGiveUpBtnGB;
    engine::Ref<engine::GameObject>            level_ReliveBtnGB;
    engine::Ref<engine::GameObject>            level_settlement_promptBox_victoryObj;
    engine::Ref<engine::Text>                  level_settlement_promptBox_victory_reward_coinText;
    engine::Ref<engine::Button>                level_settlement_promptBox_victory_ADReward_Btn;
    engine::Ref<engine::Text>                  level_settlement_promptBox_victory_ADReward_coinText;
    engine::Ref<engine::GameObject>            level_settlement_promptBox_failObj;
    engine::Ref<engine::SkeletonGraphic>       skeletonView;
    engine::Ref<engine::GameObject>            level_HitsBG;
    engine::Ref<engine::Text>                  level_HitsText;
    engine::Ref<engine::GameObject>            level_timerObj;
    engine::Ref<engine::Text>                  level_Timer_textText;
    engine::Ref<engine::Text>                  level_LevelStatsBar_Text_MaxCountText;
    engine::Ref<engine::Text>                  level_LevelStatsBar_Text_CurrentText;
    engine::Ref<engine::UiImage>               level_LevelStatsBar_FillImage;
    engine::Ref<engine::Animator>              animator;
    engine::Ref<engine::AudioSource>           audioSource;
    int                                        currentLevelReward = 0;
    // One payment per victory, whatever is tapped: set by the first claim, cleared
    // when the next victory box opens.
    bool                                 levelRewardClaimed = false;
    engine::Ref<engine::GameObject>      qiehuanwuqi;  // the weapon-switch hint
    engine::Ref<engine::GameObject>      attackMask;
    engine::Ref<engine::GameObject>      houtuiMask;
    engine::Ref<engine::GameObject>      JuliObj;
    engine::Ref<engine::Text>            juliText;
    engine::Ref<UILevelVectory>          uILevelVectory;  // on the victory box
    engine::Ref<engine::SkeletonGraphic> ComboEffect;
    int                                  lastCombo     = 0;
    BaseDefine::ComboEfStatus            comboEfStatus = BaseDefine::ComboEfStatus::Init;

    // Weapon bar. ChangeEquip selects slot iNew on the HUD (backgrounds, the
    // controller's selected/currentWeapon, the icon, the count); SetWeaponLimit
    // shows a slot's count and reads its table limit on the first selection in a level.
    void ChangeEquip(int iNew);
    void SetWeaponLimit(EquippedWeapon* slot);

    // Combo counter (a small state machine over comboEfStatus) and the hits line.
    void            InitiComboEffect();
    void            CloseComboEffect();
    void            ClearComboEffect() override;
    void            SetComboAnimation(int value) override;
    void            SetComboNum(int value);
    engine::Routine StartComboEffect(float delayTime);
    void            OnAppearComplete(engine::TrackEntry& entry);
    void            OnComboDisappearComplete(engine::TrackEntry& entry);
    void            OnComboLostComplete(engine::TrackEntry& entry);
    void            SetHitsInfo(int value);
    // The hits line's bonus: the combo multiplier as a whole percent (2.3 reads 230).
    static int NextHitPercent(double comboScore);
    // The combo number in the bitmap font beside the combo counter (node
    // "ComboNumber", may be left out): "x12" pops up with each combo of 2 or
    // more, stays kComboNumberHold s and fades; hidden when the combo ends.
    void                   ShowComboNumber(int value);
    void                   HideComboNumber();
    engine::Routine        ComboNumberPop();
    engine::Text*          ComboNumber();
    static constexpr float kComboNumberHold = 1.6f;

    // The relive countdown: 10 .. 0, one a second, the give-up button from 6 on;
    // at its end the attempt is given up unless the panel was closed. The count
    // stands still while the relive video is on screen, so a long video cannot
    // settle the defeat behind it.
    engine::Routine      StartReliveUI();
    static constexpr int kReliveSeconds = 10;
    // Closes the relive panel and stops its countdown: every level start, restart
    // and way home does, so a panel never outlives its attempt.
    void CloseRelivePanel();

    // Shown exactly while bActive; "<max(distance, 1), no decimals>m".
    void SetMonsterDistance(bool bActive, float distance) override;

    // LevelHud
    engine::Text*       TimerText() override;
    engine::GameObject* TimerFrame() override;
    engine::GameObject* WeaponSwitchHint() override;
    void                FadeInForPlay() override;

    // Result panel: the defeat box, or the victory box with money and 3 x money.
    void SetSettlement(bool victory, int money);
    void GetLevelReward();
    void GetTripleLevelReward();
    // The HUD's home button: back to the main menu, the level scene unloaded.
    void UILevelToUIMain();

    void Awake() override;

    static void Register();

private:
    void                      BindNodes() override;
    void                      BindButtons();
    void                      PlayCombo(const char* animation, void (UILevel::*onComplete)(engine::TrackEntry&));
    engine::Ref<engine::Text> comboNumber;
    bool                      comboNumberLooked = false;
};
