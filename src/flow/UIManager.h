#pragma once
// The game-flow controller: one component on the interface canvas of the
// start-up scene, reached everywhere through UIManager::init. From launch to
// the main menu it
//   - at creation raises the two loading gates (level and weapon tables), forgets
//     the tables and load faults of an earlier launch in this process, and listens
//     to the table loaders (TableLoadListener) and the ad manager (AdRewardListener);
//   - at start creates the missing first-launch timestamps, adapts the layout to
//     screens of aspect 1.6 or less (InitUIScale), fixes 60 frames a second and
//     starts LoadGame;
//   - LoadGame climbs the loading bar by 2 every 0.004 s (at least a frame) up to
//     what the loaders have reported (50 each), then opens the main menu and
//     initialises the pages in a fixed order, offers to double the free coins
//     when they reach BaseDefine::FreeCoin_Double_limit and starts the menu music;
//   - a content file that fails to load opens the load-error page instead (the
//     bar would otherwise wait for ever); the save is not written.
// While the main menu is shown it refreshes the daily reward every 31 fixed steps.
//
// The level cycle: every way into a level (a level card, the start button,
// Restart, NextLevel) ends in StartGameWithLevelInfo, which shows the loading
// page and starts LoadAsync: "MainScene" is loaded beside the menu scene (the
// previous one unloaded first, so one level scene is open at a time), the
// spawner learns its level, the kill bar and the weapon bar are prepared and the
// run-in (CurrentLevel::PlayerRun) hands over to play. A start asked for while a
// load runs is refused with a log line. Pause/Continue/Restart/Home/NextLevel are
// the HUD's buttons; ModifyStatsBar counts kills to the victory, ReadyToFail
// leads to the relive countdown or the defeat.
//
//   UIManager::init->StartGameWithLevelInfo(card);   // a LevelInfo of the level select
//   UIManager::init->ModifyStatsBar(1);              // a zombie died
//   UIManager::init->ChangeWeapon(2);                // weapon-bar slot 2
//
// Shared interface services for every page:
//
//   label->text = UIManager::Convert(Data::init->GetMoney());   // "123.4K", "1.2M"
//   UIManager::init->Tips("AD not ready yet!");                  // hides itself after 2 s
//   UIManager::init->RefreshMoney();                             // counts every coin label to the balance
//   UIManager::init->MaskFade();                                 // screen change
//
// Layout: the canvas object carries Canvas, CanvasScaler, AudioSource and this
// component; its children are the pages, each named after its class ("UIMain",
// "UILoading", ...), plus "UITips" (the message box, with a Text below it), the
// load-error page and the fade mask. Values: "sceneBGPlanA", "sceneBGPlanB"
// (two picture paths each, the level-loading backdrop per scene plan).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/BaseDefine.h"
#include "data/TableLoadListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/device/DateTime.h"
#include "platform/render/Sprite.h"
#include "services/AdRewardListener.h"

#include <memory>

namespace engine {
class AudioSource;
class GameObject;
class SceneOperation;
class TrackEntry;
}  // namespace engine

class UILoading;
class UILoadingPage;
class UIFadeMask;
class UILoadErrorPage;
class UISettings;
class UIMain;
class UILevelPage;
class UIShop;
class UILetter;
class UIPet;
class UIDailyReward;
class UIFreeCoin;
class UIADRewardTip;
class UIOfflineMsgBox;
class UIADMsgBox;
class UILevel;
class LevelHud;
class LevelInfo;
class Zombie;
class DamageTextPool;

class UIManager : public engine::Component, public TableLoadListener, public AdRewardListener {
public:
    static UIManager* init;

    // Start-up gates: true until the level / weapon table is in (cleared by the loaders).
    bool  isLevelLoad = true;
    bool  isPropLoad  = true;
    float loadingBarV = 0;  // where the loading bar may climb to: 50 per gating table, 100 read as 101
    // The letters feature; off, so the letters page is not initialised at boot.
    bool IsOpenLetter = false;
    // Pending free-coin or offline reward, written by the free-coin page.
    int reward = 0;

    // Level state, read by the whole game.
    bool isSettle       = false;  // this attempt is won or lost
    bool isControl      = false;  // the player may aim and throw
    bool isPlay         = false;  // the level runs
    bool isMonsterGuide = false;  // a monster introduction is on screen
    bool isPlayerKnock  = false;  // the player is being knocked back
    bool isRelive       = false;  // a relive is still available
    int  selected       = 0;      // the selected weapon-bar slot
    int  currentWeapon  = 0;      // weapon index (ID - 1001) of the selected slot

    // Level-loading backdrop.
    float                                RandomOffset        = 0;
    int                                  LevelScenePlanIndex = 0;
    std::array<const engine::Sprite*, 2> sceneBGPlanA{};  // scene plans 0 and 1
    std::array<const engine::Sprite*, 2> sceneBGPlanB{};  // scene plan 2

    // Pages and parts of the canvas.
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<UILoading>           uILoading;
    engine::Ref<UIMain>              uIMain;
    engine::Ref<UILevelPage>         uILevelPage;
    engine::Ref<UIShop>              uIShop;
    engine::Ref<UIOfflineMsgBox>     uIOfflineMsgBox;
    engine::Ref<UIADMsgBox>          uIADMsgBox;
    engine::Ref<UILevel>             uILevel;
    engine::Ref<UIFadeMask>          uIFadeMask;
    engine::Ref<UILoadingPage>       uILoading_Page;
    engine::Ref<engine::GameObject>  uITips;
    engine::Ref<UILetter>            uILetter;
    engine::Ref<UIPet>               uIPet;
    engine::Ref<UIDailyReward>       uIDailyReward;
    engine::Ref<UIADRewardTip>       uIADRewardTip;
    engine::Ref<UIFreeCoin>          uIFreeCoin;
    engine::Ref<UILoadErrorPage>     uILoadErrorPage;
    engine::Ref<UISettings>          uISettings;
    engine::Ref<engine::GameObject>  uIGuidePause;  // the monster tutorial overlay
    engine::Ref<engine::GameObject>  uiADLoading;   // the video-loading overlay

    // The level being played and when it began; the pending scene load.
    engine::Ref<LevelInfo>                  loadLevelInfo;
    engine::DateTime                        LevelBeginTime;
    std::shared_ptr<engine::SceneOperation> async;
    engine::Ref<Zombie>                     guideZombie;
    // The play and control flags a pause found, given back by Continue while an introduction runs.
    bool pausedPlay    = false;
    bool pausedControl = false;
    // Kill bar: zombies of the level and kills so far.
    int _maxCount     = 0;
    int _currentCount = 0;
    // Weapon-slot backgrounds by BaseDefine::LevelSpritesType (value "levelSprites", four paths).
    std::array<const engine::Sprite*, 4> levelSprites{};

    // ---- level flow ----
    void                                    StartGameWithLevelInfo(LevelInfo* level);
    void                                    StartGame();
    void                                    StartGameByNewLevel();
    void                                    Restart();
    void                                    NextLevel();
    void                                    Home();
    void                                    BackToMenu();
    void                                    Back();
    void                                    Pause();
    void                                    Continue();
    void                                    RecoverScale();
    void                                    GuidePause(Zombie* zombie);
    void                                    GuideContinue();
    std::shared_ptr<engine::SceneOperation> UnloadMain();
    void                                    UnloadMainNoAsyunc();
    engine::Routine                         LoadAsync();
    void                                    AfterLevelLoaded(bool isBenpao);
    engine::Routine                         CloseLoadingUI();
    // True from a level start until its run-in has been started.
    bool IsLevelLoading() const { return levelLoading; }
    // The level card of level-table row `row`: uILevelPage->level[row].levelInfo;
    // null outside the table or before the level select is built.
    LevelInfo* LevelCard(int row);

    // ---- weapon bar ----
    void ChangeWeapon(int iNew);
    void ModifyWeaponLimit(int num);
    void SetWeaponLimit(engine::GameObject* self);
    void RefreshShop();
    // The player chose another language: the menu's pages write the texts they
    // make again (the layout texts follow the language by themselves).
    void RefreshTexts();

    // ---- menu-side weapon operations (shop, main menu, their cards and slots) ----
    // Card pictures by BaseDefine::ShopSpritesType (value "shopSprite", six paths).
    std::array<const engine::Sprite*, 6> shopSprite{};
    // Templates of the weapon cards (value "shopItemTemplates": the shop's, then the
    // main menu's list) and of the coin packs (value "purchaseTemplates").
    std::array<std::string, 2> shopItemTemplates{"UI/ShopItem", "UI/ShopItem"};
    std::array<std::string, 1> purchaseTemplates{"UI/PurchaseItem"};
    const engine::Sprite*      ShopSprite(BaseDefine::ShopSpritesType type) const;
    // A loadout change on both pages. Mode 0: shop row `shop` went into slot `i`;
    // mode 1: it left slot `i` (from EquippedWeapon::Remove). Either way the
    // remembered in-level slot is forgotten, so the next level takes the first
    // equipped one.
    void EquipWeapon(int i, int shop, int mode);
    // Weapon row `i` was bought: both lists, the coin labels and the slots follow,
    // and the remembered in-level slot is forgotten.
    void BuyWeapon(int i);
    // Both pages' coin packs take the current level's amounts.
    void RefreshPurchase();
    // The next upgrade price of weapon row `i`: GetPrice(ID, u + 1) with u the
    // upgrades bought (0 without a record); 0 outside the table.
    int CalculateItemPrice(int i);
    // Kept for the pages that call them; the pages do this work themselves.
    void ChangeEquipIMG() {}
    void LoadPurchase() {}

    // ---- outcome ----
    void            InitLevelStatsBar(int maxCount);
    void            ModifyStatsBar(int num);
    engine::Routine Progress();
    engine::Routine MoveCameraToCenter();
    void            Success();
    void            ReadyToFail(engine::TrackEntry& entry);
    void            CanRelive();
    void            RequestRelive();
    // Asks for the relive video when it is not loaded, with the tip that it is not ready.
    void TryToLoadReviveADs();
    // The relive video's result: 1 rewarded (the player revives on its next fixed
    // step), 3 closed (given up); 2, 4, 5 and others are only logged.
    void DoRelive(int code, const std::string& type);
    void GiveUpRelive();
    // A rewarded video was granted and its result not yet delivered (the ad
    // manager's flag); the relive countdown then does not give up.
    bool VideoRewardPending() const;
    // The relive video was asked to play and its result has not come yet.
    bool ReliveVideoOnScreen() const { return reliveVideoOnScreen; }
    void Fail(int mode);
    void UnlockLevel();
    // The level select's month arrows: 0 the previous month, any other value the next.
    void NextOrLast(int dir);
    // Mode 0 shows the hits line for `value`, mode 1 hides it.
    void ChangeComboView(int mode, int value);

    // ---- floating damage numbers ----
    // The pool of numbers; when the layout names none, one is made from the
    // template "Effect/DamageTextPool" at the first number.
    engine::Ref<DamageTextPool> damageTextPool;
    // A number at world position `pos`: `damage` without decimals, in HTML
    // colour `color` at `fontSize`; it pops, rises and goes back to the pool.
    void SpawnDamgeText(engine::Vector3 pos, double damage, const std::string& color, int fontSize);
    // What a number shows: `damage` without decimals at `fontSize`; with the
    // settings' head-shot marks on, a head shot's is larger and starred.
    struct DamageLabel {
        std::string text;
        int         fontSize = 0;
    };
    static DamageLabel DamageNumberLabel(double damage, const std::string& color, int fontSize, bool hitMarks);
    static constexpr const char* kHeadShotMark = "\xE2\x98\x85";  // a star
    engine::Routine              MoveToTopHide(engine::Ref<engine::GameObject> obj);
    static constexpr const char* kDamageTextPool = "Effect/DamageTextPool";

    static constexpr const char* kMainScene      = BaseDefine::kMainScene;
    static constexpr float       kVictoryCameraX = -5.4f;

    // The interface sound source.
    engine::AudioSource* Audio() const;

    // Screen adaptation for screens of aspect ratio 1.6 or less: the menu scene
    // (once at start) and the level scene (per level load).
    void                   InitUIScale();
    void                   InitMainSceneScale();
    static constexpr float kTallViewSize = 7.2f;  // camera size on screens of aspect 1.6 or less

    void MaskFade();
    void MaskFade(float delay);

    // The level HUD as the level and combat see it; null before the canvas is bound.
    LevelHud* Hud() const;
    // The level-loading page is on screen.
    bool LoadingPageShown() const;
    // "MainUI", "LoadingLevel", "LevelSettlement", "LevelUI" or "Other".
    std::string GetCurrentUI() const;
    // Row of the current level in the level table: stored level - 1, kept inside the table.
    int GetCurrentLevelIndex() const;

    // Coin amounts for display: from 100000 "123.4K", from 1000000 "1.2M" (rounded
    // down, in 32-bit floats); Convert_Normal starts "K" at 1000. DeConvert reads
    // such a text back (a text that is no number reads as 0, with a warning).
    static std::string Convert(int num);
    static std::string Convert_Normal(int num);
    static int         DeConvert(std::string_view numText);
    // The month of an English short name, 0-based ("Jan" 0 ... "Sept" 8 ... "Dec" 11); 0 for any other text.
    static int Month(std::string_view month);

    // Shows the message box with `text` for 2 s.
    void Tips(const std::string& text);
    // Counts the four coin labels from what they show to the stored balance.
    void RefreshMoney();
    void ChangeSound(int mode);
    void ChangeMusic(int mode);

    // The local date and time of the device (the runtime's clock).
    static engine::DateTime Now();

    // ---- the app sent to the background and back; the store page ----
    // Going away: a level whose scene is in is finished at once (AfterLevelLoaded),
    // a load that has not got that far is abandoned for the main menu; the
    // leave-game event is sent. Coming back: a granted video's result is
    // delivered; a level in play opens its pause page; the free-coin bank is
    // recomputed (not while booting or after a settled level).
    void OnApplicationPause(bool paused) override;
    // The window lost the focus during play: the level opens its pause page.
    void OnApplicationFocus(bool focused) override;
    // The rating box's button: never offer the box again, open the game's store page.
    void TurnToGooglePlay();
    // The store's details page of this game (host and package identifier are build settings).
    static std::string StorePageUrl();

    // TableLoadListener
    void AddLoadingBar(float value) override;
    void LevelTableLoaded() override;
    void PropTableLoaded() override;
    void TableLoadFailed(const TableFault& fault) override;

    // AdRewardListener (flow/UIManagerAdRewards.cpp)
    void AdTip(const std::string& text) override;
    void LevelRewardTripled() override;
    void LevelRewardVideoClosed() override;
    void OfflineRewardTripled() override;
    void CloseOfflineBox() override;
    void RefreshGiftPrompt() override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void ResolveReferences(engine::GameObject* templateRoot) override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();

    // Routines.
    engine::Routine LoadGame();
    engine::Routine LogoFadeOut();
    engine::Routine Hide(engine::Ref<engine::GameObject> obj);
    engine::Routine RefreshM();

    static constexpr float kAspectBoundary    = 1.6f;    // wider screens keep the layout as made
    static constexpr float kLoadingTick       = 0.004f;  // the loading bar's step, seconds
    static constexpr float kLoadingStep       = 2;       // ... and how far it climbs per step
    static constexpr int   kDailyRefreshSteps = 30;      // fixed steps between daily-reward refreshes, minus one

private:
    void Bind();
    // The relive video through the ad SDK's bridge (CAdsManager): readiness and
    // playback (answered through DoRelive), and the banner hidden at a victory.
    bool ReliveVideoReady() const;
    void PlayReliveVideo();
    void HideBanner();
    void ShowRatingPrompt();
    void HideHandWeapons();
    void ShowLoadError();
    void SetCoinTexts(const std::string& text);
    void PrepareEquippedWeapons();
    void SwitchToLevelMusic();
    void StayOnLevelSelect(const char* why);
    // The part of the level load after the scene is in: level row, deathCount,
    // screen adaptation, kill bar, timer; for a load finished early.
    void FinishLevelSetup();
    // The level scene of the load in progress is open and no earlier one is going away.
    bool LevelSceneIn() const;
    void GoneToBackground();
    // A level in play stops on its pause page; false (nothing done) while the
    // victory, defeat or relive panel is up.
    bool ShowAwayPause();
    void BackFromBackground();
    // A level load given up after its scene was asked for: the scene goes again once it is in.
    engine::Routine DropAbandonedLevel(std::shared_ptr<engine::SceneOperation> op);

    bool bound               = false;
    bool levelLoading        = false;
    bool reliveVideoOnScreen = false;
    // Counts level starts: a relive video's result belongs to the attempt that asked for it.
    int                                     levelAttempt = 0;
    std::shared_ptr<engine::SceneOperation> unloading;  // the last unload of the level scene
};
