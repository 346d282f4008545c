/*
 * Runs the in-level HUD: weapon bar, combo display, revive countdown, monster distance, result
 * panel and the way back to the menu. Awake binds the nodes and buttons, and most buttons pass
 * their action on to UIManager. The combo display is a small state machine in comboEfStatus, moved
 * on by hits and by the completion callbacks of its animations. SetSettlement stores the level's
 * reward and opens it for claiming; the plain and the triple claim share one flag, so a level pays
 * once. The revive countdown watches its own panel and ends quietly when something else closes it.
 */
#include "ui/level/UILevel.h"

#include "data/Strings.h"
#include "services/ADManager.h"

#include <algorithm>
#include <cmath>

#include "combat/CustomFontImportor.h"
#include "combat/Player.h"
#include "data/Data.h"
#include "data/ReadLetter.h"
#include "data/ReadPet.h"
#include "data/ReadProp.h"
#include "flow/UIManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/TrackEntry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/Resources.h"
#include "platform/core/Shown.h"
#include "platform/log/Debug.h"
#include "platform/render/BitmapFont.h"
#include "platform/time/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "services/SDKFuc.h"
#include "ui/level/UILevelVectory.h"
#include "ui/menu/EquippedWeapon.h"
#include "ui/menu/UILetter.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIPet.h"
#include "world/CurrentLevel.h"

using namespace engine;

namespace {

// A colour string that cannot be parsed gives white.
void SetColor(const Ref<Text>& text, const char* html) {
    if (Text* t = text.Get()) t->color = HtmlColor::Parse(html).value_or(Color::White());
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->text = value;
}

const Sprite* LevelSprite(BaseDefine::LevelSpritesType type) {
    return engine::Expect(UIManager::init, "UIManager") ? UIManager::init->levelSprites[static_cast<size_t>(type)]
                                                        : nullptr;
}

// The old background stays when the slot, its image or the sprite is absent.
void SetBackground(EquippedWeapon* slot, BaseDefine::LevelSpritesType type) {
    if (!slot) return;
    if (UiImage* bg = slot->bgImage.Get())
        if (const Sprite* sprite = LevelSprite(type)) bg->sprite = sprite;
}

// Exceptions are dropped so that a failed report cannot interrupt a reward claim.
void Report(const std::string& event, const std::string& key, const std::string& value) {
    try {
        if (SDKFuc::instance) SDKFuc::instance->LogEvent(event, {{key, value}});
    } catch (...) {}
}

}  // namespace

void UILevel::Register() { ComponentRegistry::Add<UILevel>("UILevel"); }

void UILevel::BindNodes() {
    // The node's number is the slot index that ChangeEquip and the slot buttons use.
    for (int i = 0; i < 3; ++i)
        equippedWeapons[i] = FindNode<EquippedWeapon>(this, "EquippedWeapon" + std::to_string(i));
    level_ItemIconImage                   = FindNode<UiImage>(this, "level_ItemIconImage");
    level_ItemIcon_TextText               = FindNode<Text>(this, "level_ItemIcon_TextText");
    level_coinBar_textText                = FindNode<Text>(this, "level_coinBar_textText");
    level_CoinBarGB                       = FindNode<GameObject>(this, "level_CoinBarGB");
    level_SettlementGB                    = FindNode<GameObject>(this, "level_SettlementGB");
    level_PausePageGB                     = FindNode<GameObject>(this, "level_PausePageGB");
    level_ReliveGB                        = FindNode<GameObject>(this, "level_ReliveGB");
    level_ReliveCDTimeText                = FindNode<Text>(this, "level_ReliveCDTimeText");
    // Nodes found with FindOptionalNode may be absent from a layout, so their users test the
    // reference. FindNode is for nodes the layout must have; it reports a missing one with a
    // TemplateError, which ComboNumber catches for itself.
    ReliveEffect                          = FindOptionalNode<SkeletonGraphic>(this, "ReliveEffect");
    level_ReliveGiveUpBtnGB               = FindNode<GameObject>(this, "level_ReliveGiveUpBtnGB");
    level_ReliveBtnGB                     = FindNode<GameObject>(this, "level_ReliveBtnGB");
    level_settlement_promptBox_victoryObj = FindNode<GameObject>(this, "level_settlement_promptBox_victoryObj");
    level_settlement_promptBox_victory_reward_coinText =
        FindNode<Text>(this, "level_settlement_promptBox_victory_reward_coinText");
    level_settlement_promptBox_victory_ADReward_Btn =
        FindNode<Button>(this, "level_settlement_promptBox_victory_ADReward_Btn");
    level_settlement_promptBox_victory_ADReward_coinText =
        FindNode<Text>(this, "level_settlement_promptBox_victory_ADReward_coinText");
    level_settlement_promptBox_failObj    = FindNode<GameObject>(this, "level_settlement_promptBox_failObj");
    skeletonView                          = FindOptionalNode<SkeletonGraphic>(this, "skeletonView");
    level_HitsBG                          = FindNode<GameObject>(this, "level_HitsBG");
    level_HitsText                        = FindNode<Text>(this, "level_HitsText");
    level_timerObj                        = FindNode<GameObject>(this, "level_timerObj");
    level_Timer_textText                  = FindNode<Text>(this, "level_Timer_textText");
    level_LevelStatsBar_Text_MaxCountText = FindNode<Text>(this, "level_LevelStatsBar_Text_MaxCountText");
    level_LevelStatsBar_Text_CurrentText  = FindNode<Text>(this, "level_LevelStatsBar_Text_CurrentText");
    level_LevelStatsBar_FillImage         = FindNode<UiImage>(this, "level_LevelStatsBar_FillImage");
    animator                              = gameObject()->GetComponent<Animator>();
    audioSource                           = gameObject()->GetComponent<AudioSource>();
    qiehuanwuqi                           = FindNode<GameObject>(this, "qiehuanwuqi");
    attackMask                            = FindOptionalNode<GameObject>(this, "attackMask");
    houtuiMask                            = FindOptionalNode<GameObject>(this, "houtuiMask");
    JuliObj                               = FindNode<GameObject>(this, "JuliObj");
    juliText                              = FindNode<Text>(this, "juliText");
    ComboEffect                           = FindOptionalNode<SkeletonGraphic>(this, "ComboEffect");
    // May stay empty: SetSettlement then shows the victory box directly and skips the details of
    // unlocked items.
    if (GameObject* box = level_settlement_promptBox_victoryObj.Get())
        uILevelVectory = box->GetComponent<UILevelVectory>();
}

void UILevel::BindButtons() {
    // Buttons are looked up by node name here, so a renamed node must be changed in this method
    // too.
    auto on = [this](const char* node, auto action) {
        if (Button* b = FindNode<Button>(this, node)) b->onClick.AddListener(action);
    };
    // The pause page opens and closes with the pause and continue buttons.
    on("level_PauseBtn", [this] {
        SetShown(level_PausePageGB, true);
        if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->Pause();
    });
    on("level_ContinueBtn", [this] {
        SetShown(level_PausePageGB, false);
        if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->Continue();
    });
    on("level_RestartBtn", [] {
        if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->Restart();
    });
    on("level_FailRestartBtn", [] {
        if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->Restart();
    });
    on("level_NextBtn", [this] {
        GetLevelReward();  // going on claims the plain reward, unless a claim was made
        if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->NextLevel();
    });
    // The panel stays open while the request runs; StartReliveUI holds its count during the video.
    on("level_ReliveBtnGB", [] {
        if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->RequestRelive();
    });
    on("level_ReliveGiveUpBtnGB", [this] {
        // Hidden before giving up: the countdown sees the closed panel at its next tick and
        // returns without calling GiveUpRelive a second time.
        SetShown(level_ReliveGB, false);
        if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->GiveUpRelive();
    });
    on("level_HomeBtn", [this] { UILevelToUIMain(); });
    on("level_FailHomeBtn", [this] { UILevelToUIMain(); });
    on("level_settlement_promptBox_victory_reward_Btn", [this] {
        GetLevelReward();
        UILevelToUIMain();
    });
    // Three times the reward for a watched video; the ad manager pays through GetTripleLevelReward.
    on("level_settlement_promptBox_victory_ADReward_Btn", [] {
        if (ADManager::instance)
            ADManager::instance->TripleLevelReward();
        else if (UIManager::init)
            UIManager::init->Tips(Strings::Text("tip.ad_not_ready", "AD not ready yet!"));
    });
    // Each slot's button selects it.
    for (int i = 0; i < 3; ++i)
        if (EquippedWeapon* slot = equippedWeapons[i].Get())
            if (Button* b = slot->gameObject()->GetComponent<Button>())
                b->onClick.AddListener([i] {
                    // The index is captured by value, so each button keeps its own slot number
                    // after the loop has ended.
                    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->ChangeWeapon(i);
                });
}

void UILevel::Awake() {
    // The nodes must be bound before BindButtons, which reads equippedWeapons.
    Bind();
    BindButtons();
    if (SkeletonGraphic* combo = ComboEffect.Get()) {
        // Set before Initialize, so that the skeleton is built with this animation as its start.
        combo->startingAnimation = "xiaosi";
        if (!combo->Initialize(true)) Debug::LogError("UILevel: the combo effect's skeleton did not load");
    }
    comboEfStatus = BaseDefine::ComboEfStatus::Init;
}

// ---- weapon bar ----------------------------------------------------------------

void UILevel::ChangeEquip(int iNew) {
    // An index outside 0 to 2 or an unbound slot changes nothing.
    UIManager* ui = engine::Expect(UIManager::init, "UIManager");
    if (!ui || iNew < 0 || iNew > 2) return;
    EquippedWeapon* slot = equippedWeapons[iNew].Get();
    if (!slot) return;
    // The old slot loses its highlight before the new one gains it. Selecting the same slot again
    // therefore still ends highlighted.
    if (ui->selected >= 0 && ui->selected <= 2)
        SetBackground(equippedWeapons[ui->selected].Get(), BaseDefine::LevelSpritesType::LST_Quan);
    // Weapon ids start at 1001 and currentWeapon at 0, so weapon 1003 becomes 2.
    ui->currentWeapon = slot->weaponID - 1001;
    SetBackground(slot, BaseDefine::LevelSpritesType::LST_Lvquan);
    // The next call uses this value as an index into equippedWeapons, so a slot's ID has to equal
    // its position in the bar.
    ui->selected = slot->ID;
    SetWeaponLimit(slot);
    if (UiImage* icon = level_ItemIconImage.Get())
        if (UiImage* from = slot->equippedImage.Get()) icon->sprite = from->sprite;
}

void UILevel::SetWeaponLimit(EquippedWeapon* slot) {
    // Shows how many uses the slot's weapon has left, and fills the level's counter the first
    // time. In the weapon table -1 means unlimited; in the counter it means unlimited or not
    // filled yet, and the table value tells the two apart.
    if (!slot || !engine::Expect(ReadProp::init, "ReadProp") || !CurrentLevel::init) return;
    const int row = ReadProp::init->Get(slot->weaponID);
    if (row < 0 || ReadProp::init->Prop[row].NumLimit.empty()) {
        Debug::LogWarning("UILevel.SetWeaponLimit: weapon " + std::to_string(slot->weaponID) +
                          " has no row with a use limit in the weapon table");
        return;
    }
    const int b     = ReadProp::init->Prop[row].NumLimit[0].BasisNum;
    // A reference, so the assignments below change the level's own counter. The clamp keeps a
    // stray slot ID inside the array.
    int&      limit = CurrentLevel::init->weaponLimit[static_cast<size_t>(std::clamp(slot->ID, 0, 2))];
    Text*     count = level_ItemIcon_TextText.Get();
    if (b == -1) {
        // An unlimited weapon shows no number, and its counter is set back to -1 in case the slot
        // held a limited weapon before.
        if (count) count->gameObject()->SetActive(false);
        SetText(slot->equippedText, "");
        limit = -1;
        return;
    }
    if (count) count->gameObject()->SetActive(true);
    const char* colour = "#FFFFFF";
    // With a table value of 30, the first call turns -1 into 30 and shows "x 30" in white. A later
    // call with 3 left shows "x 3" in red, and one with 4 left is still white.
    if (limit == -1) {
        limit = b;
    } else if (limit <= 3) {
        colour = "#FF0000";
    }
    SetText(level_ItemIcon_TextText, "x " + std::to_string(limit));
    SetText(slot->equippedText, std::to_string(limit));
    SetColor(level_ItemIcon_TextText, colour);
    SetColor(slot->equippedText, colour);
}

// ---- combo counter ------------------------------------------------------------

void UILevel::PlayCombo(const char* animation, void (UILevel::*onComplete)(TrackEntry&)) {
    SkeletonGraphic* combo = ComboEffect.Get();
    AnimationState*  state = combo ? combo->GetAnimationState() : nullptr;
    // Without a loaded skeleton nothing plays and onComplete is never called. Callers set
    // comboEfStatus themselves after this call, so the status still moves on.
    if (!state) return;
    combo->gameObject()->SetActive(true);
    TrackEntry* entry = state->SetAnimation(0, animation, false);
    if (entry && onComplete) {
        // The callback holds a Ref rather than a bare pointer, so an animation that completes
        // after the HUD is gone does nothing.
        Ref<UILevel> self(this);
        entry->Complete().Add([self, onComplete](TrackEntry& e) {
            if (UILevel* hud = self.Get()) (hud->*onComplete)(e);
        });
    }
}

void UILevel::InitiComboEffect() {
    if (SkeletonGraphic* combo = ComboEffect.Get()) {
        // Rebuilds the effect and returns the status to Init, which also lifts the Finished state
        // that makes SetComboAnimation ignore hits.
        combo->startingAnimation = "xiaosi";
        combo->Initialize(true);
    }
    comboEfStatus = BaseDefine::ComboEfStatus::Init;
    HideComboNumber();
}

void UILevel::CloseComboEffect() {
    if (SkeletonGraphic* combo = ComboEffect.Get()) {
        // Track 0 is put back to the resting animation before the object is hidden, so the next
        // appearance does not begin on a leftover pose.
        if (AnimationState* state = combo->GetAnimationState()) state->SetAnimation(0, "xiaosi", false);
        combo->gameObject()->SetActive(false);
    }
    comboEfStatus = BaseDefine::ComboEfStatus::Init;
    HideComboNumber();
}

void UILevel::ClearComboEffect() {
    // Plays the losing animation whatever the present status is. Finished then blocks new hits
    // until the animation completes and OnComboLostComplete sets Brokened, or until the effect is
    // reset.
    PlayCombo("sibai", &UILevel::OnComboLostComplete);
    comboEfStatus = BaseDefine::ComboEfStatus::Finished;
    HideComboNumber();
}

void UILevel::SetComboAnimation(int value) {
    using S = BaseDefine::ComboEfStatus;
    // A value other than 0 is a hit and starts the appear animation afresh, even while the
    // previous one is running. 0 means the combo is lost.
    if (value != 0) {
        if (comboEfStatus == S::Finished) return;
        lastCombo = value;
        ShowComboNumber(value);
        // The digits are attached before the animation starts, so it opens with the new number.
        SetComboNum(value);
        PlayCombo("chuxian", &UILevel::OnAppearComplete);
        comboEfStatus = S::Appear;
        return;
    }
    // Only a combo that has been shown can break. After hits 1, 2 and then 0 the status goes from
    // Appear to Brokening; another 0 returns here, so the losing animation is not restarted.
    if (comboEfStatus != S::Appear && comboEfStatus != S::Disappearing && comboEfStatus != S::Disappeared) return;
    HideComboNumber();
    PlayCombo("sibai", &UILevel::OnComboLostComplete);
    comboEfStatus = S::Brokening;
}

void UILevel::OnAppearComplete(TrackEntry&) {
    // Second link of the chain: "chuxian" ends here, "kaishi" follows, and its end sets
    // Disappeared. In each of these states a 0 still breaks the combo.
    PlayCombo("kaishi", &UILevel::OnComboDisappearComplete);
    comboEfStatus = BaseDefine::ComboEfStatus::Disappearing;
}

void UILevel::OnComboDisappearComplete(TrackEntry&) { comboEfStatus = BaseDefine::ComboEfStatus::Disappeared; }

void UILevel::OnComboLostComplete(TrackEntry&) { comboEfStatus = BaseDefine::ComboEfStatus::Brokened; }

Routine UILevel::StartComboEffect(float delayTime) {
    // The digits are not set here; the animation shows those SetComboNum attached last.
    co_await WaitForSeconds(delayTime);
    PlayCombo("chuxian", &UILevel::OnAppearComplete);
    comboEfStatus = BaseDefine::ComboEfStatus::Appear;
}

void UILevel::SetComboNum(int value) {
    SkeletonGraphic* combo    = ComboEffect.Get();
    Skeleton*        skeleton = combo ? combo->GetSkeleton() : nullptr;
    if (!skeleton) {
        Debug::LogError("UILevel.SetComboNum: the combo effect's skeleton object is empty");
        return;
    }
    // Splits the value into digits and names one attachment for each of the three slots; a slot
    // without a digit gets "14". From left to right, 7 gives 14, 7, 14; 42 gives 14, 4, 2; and 305
    // gives 3, 0, 5.
    const int   h = value / 100, t = (value / 10) % 10, u = value % 10;
    std::string hundreds = "14", middle, units;
    if (value >= 100) {
        hundreds = std::to_string(h);
        middle   = std::to_string(t);
        units    = std::to_string(u);
    } else if (t >= 1) {
        middle = std::to_string(t);
        units  = std::to_string(u);
    } else {
        middle = std::to_string(u);  // one digit, centred
        units  = "14";
    }
    // Joined with & rather than &&, so all three slots are set even when one attachment is
    // missing. With && the remaining slots would keep digits of the previous number.
    const bool ok = skeleton->SetAttachment("3", hundreds) & skeleton->SetAttachment("2", middle) &
                    skeleton->SetAttachment("1", units);
    if (!ok)
        Debug::LogError("百位：" + std::to_string(h) + ";十位：" + std::to_string(t) + ";各位：" + std::to_string(u));
}

int UILevel::NextHitPercent(double comboScore) {
    // The multiplier grows by 0.1 a hit, so 2.3 is held as 2.2999...: rounded to a
    // few decimals first, it reads 230, and only then is the fraction dropped.
    const double percent = std::round(comboScore * 100 * 1e4) / 1e4;
    return static_cast<int>(percent);
}

void UILevel::SetHitsInfo(int value) {
    // A count of 0 hides both the background and the text.
    SetShown(level_HitsBG, value != 0);
    if (Text* hits = level_HitsText.Get()) {
        hits->gameObject()->SetActive(value != 0);
        // Without a player the multiplier counts as 1, which reads as 100%.
        const double score = Player::init ? Player::init->comboScore : 1;
        hits->text         = Strings::Format("level.hits",
                                             "<color=orange>{0}</color> Hits! Next hit damage increased by "
                                                     "<color=orange>{1}%</color>!",
                                             {std::to_string(value), std::to_string(NextHitPercent(score))});
    }
}

// Counts down on the revive panel once a second and gives up for the player at the end. The
// panel's active flag is the stop signal: whoever hides it ends the loop.
Routine UILevel::StartReliveUI() {
    SetShown(level_ReliveGB, true);
    SetShown(level_ReliveBtnGB, true);
    SetShown(level_ReliveGiveUpBtnGB, false);
    int  c     = kReliveSeconds;
    auto shown = [this] {
        GameObject* panel = level_ReliveGB.Get();
        return panel && panel->ActiveSelf();
    };
    while (shown()) {
        SetText(level_ReliveCDTimeText, std::to_string(c));
        co_await WaitForSeconds(1);
        // While the video is on screen the second is not counted: the loop goes back, checks the
        // panel again and writes the same number.
        if (UIManager::init && UIManager::init->ReliveVideoOnScreen()) continue;
        --c;
        // The give-up button comes late. Counting from 9, it appears after the third counted
        // second, when 6 is reached.
        if (c <= 6) SetShown(level_ReliveGiveUpBtnGB, true);
        // The check comes after the decrement, so 0 stays on screen for a full second before the
        // count runs out.
        if (c < 0) break;
    }
    // Closed by a relive, or a granted video whose reward is still on its way: nothing to give up.
    if (!shown() || (UIManager::init && UIManager::init->VideoRewardPending())) co_return;
    Debug::Log("StartReliveUI调用游戏失败！");
    SetShown(level_ReliveGB, false);
    SetShown(level_ReliveBtnGB, false);
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->GiveUpRelive();
}

void UILevel::CloseRelivePanel() {
    // Stopped by name, so the countdown has to be started under "StartReliveUI". Once stopped, it
    // can no longer reach its GiveUpRelive call.
    StopCoroutine("StartReliveUI");
    SetShown(level_ReliveGB, false);
    SetShown(level_ReliveBtnGB, false);
    SetShown(level_ReliveGiveUpBtnGB, false);
}

// ---- distance, result panel, home -----------------------------------------------

engine::Text*       UILevel::TimerText() { return level_Timer_textText.Get(); }
engine::GameObject* UILevel::TimerFrame() { return level_timerObj.Get(); }

engine::GameObject* UILevel::WeaponSwitchHint() { return qiehuanwuqi.Get(); }

void UILevel::FadeInForPlay() {
    // The HUD is made active before its animator is told to play. Clearing "gameover" then takes
    // back the flag a finished level may have left.
    SetActive(true);
    if (engine::Animator* view = animator.Get()) {
        view->Play("FadeIn");
        view->SetBool("gameover", false);
    }
}

// The distance is raised to at least 1 and rounded to whole metres: 0.3 shows as 1 and 12.6 as 13.
// When hidden, the old text is left as it is.
void UILevel::SetMonsterDistance(bool bActive, float distance) {
    SetShown(JuliObj, bActive);
    if (bActive)
        SetText(juliText,
                Strings::Format("level.distance", "{0}m", {std::to_string(std::lround(std::max(distance, 1.0f)))}));
}

void UILevel::SetSettlement(bool victory, int money) {
    // A loss returns before the reward fields are touched, so nothing new becomes claimable.
    if (!victory) {
        SetShown(level_SettlementGB, true);
        SetShown(level_CoinBarGB, false);
        SetShown(level_settlement_promptBox_victoryObj, false);
        SetShown(level_settlement_promptBox_failObj, true);
        if (SkeletonGraphic* view = skeletonView.Get())
            if (AnimationState* state = view->GetAnimationState()) state->SetAnimation(0, "1", false);
        return;
    }
    UILevelVectory* vectory = uILevelVectory.Get();
    // Reset comes first because the Set...Info calls below fill the panel with what this level
    // unlocked; ShowVectoryUI comes after them.
    if (vectory) vectory->ResetVectoryUI();
    // The unlock tables are searched with the level number plus one, so levelID 4 looks for the
    // entries of level 5. Without a current level the search is for 1.
    const int  n  = (CurrentLevel::init ? CurrentLevel::init->levelID : 0) + 1;
    UIManager* ui = UIManager::init;
    if (ReadProp::init)
        if (const int i = ReadProp::init->GetPropIndexByLevelID(n); i != -1) {
            // A free weapon the level unlocks goes straight into its empty slot.
            if (UIMain* menu = ui ? ui->uIMain.Get() : nullptr; menu && menu->uiMainWeapons)
                menu->uiMainWeapons->AutoEquipWeapon(i);
            if (vectory) vectory->SetWeaponInfo(i);
        }
    // The letter is given only while letters are switched on. It is written to the save before the
    // letter page refreshes, so the page can read the new state.
    if (ui && ui->IsOpenLetter && ReadLetter::init && Data::init)
        if (const int j = ReadLetter::init->GetLetterIndexByLevelID(n); j != -1) {
            Data::init->UpdataLetterDataByID(ReadLetter::init->Letter[static_cast<size_t>(j)].ID, 1);
            if (vectory) vectory->SetLetterInfo(j);
            if (UILetter* letters = ui->uILetter.Get()) letters->UpdataLetter();
        }
    if (ReadPet::init && Data::init)
        if (const int k = ReadPet::init->GetPetIndexByLevelID(n); k != -1) {
            // The pet is recorded as won before the pet page equips and redraws it.
            Data::init->UpdataPetDataByID(ReadPet::init->Pet[static_cast<size_t>(k)].ID, 1);
            // The first pet won goes into the levels at once; the pets page shows it owned.
            if (UIPet* pets = ui ? ui->uIPet.Get() : nullptr) {
                pets->AutoEquipPet(k);
                pets->UpdataPetInfo(k);
            }
            if (UIMain* menu = ui ? ui->uIMain.Get() : nullptr) menu->UpdataPetUIBtn(2);
            if (vectory) vectory->SetPetInfo(k);
        }
    SetShown(level_SettlementGB, true);
    SetShown(level_CoinBarGB, true);
    if (ui) ui->RefreshMoney();  // the coin bar counts up to the balance before the claim
    if (vectory)
        vectory->ShowVectoryUI();
    else
        SetShown(level_settlement_promptBox_victoryObj, true);
    SetShown(level_settlement_promptBox_failObj, false);
    SetText(level_settlement_promptBox_victory_reward_coinText, std::to_string(money));
    // Only a label: a money of 250 shows 750 here, and GetTripleLevelReward does the
    // multiplication again when it pays.
    SetText(level_settlement_promptBox_victory_ADReward_coinText, std::to_string(money * 3));
    // Nothing is paid yet. The amount is kept for the claim methods, and clearing the flag allows
    // one new claim.
    currentLevelReward = money;
    levelRewardClaimed = false;
}

void UILevel::GetLevelReward() {
    // Several buttons lead here, and the triple claim uses the same flag. With a reward of 250,
    // the first claim pays 250, and a press of the next button afterwards pays nothing more.
    if (levelRewardClaimed) return;
    levelRewardClaimed = true;
    if (engine::Expect(Data::init, "Data"))
        Data::init->AddMoney(currentLevelReward, BaseDefine::CoinReceivedPosition::Level);
    // The coin display and the shop are refreshed after the payment, because both depend on the
    // balance.
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->RefreshMoney();
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->RefreshShop();
    Report(BaseDefine::GA_EVENT_Settlement, "Type", "Claim");
}

void UILevel::GetTripleLevelReward() {
    // Pays nothing when the plain reward was already taken, and in turn blocks a later plain
    // claim.
    if (levelRewardClaimed) return;
    levelRewardClaimed = true;
    if (engine::Expect(Data::init, "Data"))
        Data::init->AddMoney(currentLevelReward * 3, BaseDefine::CoinReceivedPosition::Level_VideoAD);
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->RefreshMoney();
    if (engine::Expect(UIManager::init, "UIManager")) UIManager::init->RefreshShop();
    Report(BaseDefine::GA_EVENT_Settlement, "Type", "VideoAD");
}

void UILevel::UILevelToUIMain() {
    // Leaves the level without claiming; a button that should pay first calls GetLevelReward
    // before this method.
    SetActive(false);
    SetShown(level_PausePageGB, false);
    SetShown(level_CoinBarGB, false);
    UIManager* ui = engine::Expect(UIManager::init, "UIManager");
    if (ui) {
        if (UIMain* main = ui->uIMain.Get()) main->gameObject()->SetActive(true);
        ui->Home();
        ui->RefreshShop();
        ui->MaskFade();
    }
    // Outside the test for UIManager, so time runs at normal speed again even when there is none.
    Time::SetTimeScale(1);
}

// ---- combo number ---------------------------------------------------------------

Text* UILevel::ComboNumber() {
    // The flag is set before the search, so a layout without the node is searched once and not
    // again at each hit.
    if (!comboNumberLooked) {
        comboNumberLooked = true;
        try {
            comboNumber = FindNode<Text>(this, "ComboNumber");
        } catch (const TemplateError&) {
            // A HUD without the node shows the combo on its counter alone.
        }
    }
    Text* number = comboNumber.Get();
    // Tried again on later calls as long as the font is missing. Import runs only when no font of
    // that name is registered yet.
    if (number && !number->bitmapFont) {
        // The node is hidden until the first combo, so its font may not be built yet.
        if (auto* importer = number->GetComponent<CustomFontImportor>()) {
            if (!BitmapFont::Find(importer->font)) importer->Import();
            number->bitmapFont = BitmapFont::Find(importer->font);
        }
    }
    return number;
}

void UILevel::ShowComboNumber(int value) {
    if (value < 2) return;  // one hit is no combo yet
    Text* number = ComboNumber();
    if (!number) return;
    number->text    = "x" + std::to_string(value);
    // A pop stopped in the middle of its fade leaves the text half transparent, so full opacity is
    // restored here.
    number->color.a = 1;
    number->gameObject()->SetActive(true);
    // The running pop is stopped first; otherwise two coroutines would change the scale and
    // opacity of the same text.
    StopCoroutine("ComboNumberPop");
    StartCoroutine("ComboNumberPop", ComboNumberPop());
}

void UILevel::HideComboNumber() {
    StopCoroutine("ComboNumberPop");
    // Reads the field rather than calling ComboNumber(), so hiding neither searches for the node
    // nor builds its font. The scale is reset because the stopped pop may have left the text
    // enlarged.
    if (Text* number = comboNumber.Get()) {
        number->transform()->localScale = {1, 1, 1};
        number->gameObject()->SetActive(false);
    }
}

Routine UILevel::ComboNumberPop() {
    Ref<Text> number = comboNumber;
    // A quick swell from 1.4 to full size, a hold, then a fade.
    for (float s = 1.4f; s > 1; s -= 0.05f) {
        // The reference is resolved again after each wait, because the text may have been
        // destroyed in the meantime.
        if (Text* t = number.Get()) t->transform()->localScale = {s, s, 1};
        co_await WaitForSeconds(0.01f);
    }
    // Repeated subtraction of 0.05 does not land exactly on 1, so the final size is set outright.
    // The swell takes about eight steps of 0.01 s.
    if (Text* t = number.Get()) t->transform()->localScale = {1, 1, 1};
    co_await WaitForSeconds(kComboNumberHold);
    // About twenty steps of 0.02 s, so the fade lasts some 0.4 s.
    for (float a = 1; a > 0; a -= 0.05f) {
        if (Text* t = number.Get()) t->color.a = a;
        co_await WaitForSeconds(0.02f);
    }
    if (Text* t = number.Get()) {
        // The opacity is restored before hiding, so the text is not left invisible for the next
        // time it is shown.
        t->color.a = 1;
        t->gameObject()->SetActive(false);
    }
}
