/*
 * Runs the game's outer flow: it boots the menu once the data tables are in, loads and leaves the
 * level scene, and settles an attempt as won or lost. A level start passes from a card to
 * StartGameWithLevelInfo, then through the LoadAsync routine to the player's run-in; a win comes
 * in through ModifyStatsBar and MoveCameraToCenter to Success, a loss through CanRelive and
 * DoRelive to Fail. The steps share a few flags: levelLoading admits one load at a time, isSettle
 * lets an attempt be settled once, and levelAttempt tells a late video result which attempt it
 * belongs to. Long work runs in named coroutines, so that a restart, a load fault or a trip to the
 * background can stop it by name. Pages are held as references that may turn null, which is why
 * most uses fetch and test them again, above all after a wait.
 */
#include "flow/UIManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <span>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "combat/AiHurt.h"
#include "combat/DamageTextPool.h"
#include "combat/ParabolaRay.h"
#include "combat/Player.h"
#include "combat/Zombie.h"
#include "data/BaseDefine.h"
#include "data/CoinPacks.h"
#include "data/Data.h"
#include "data/Level_struct.h"
#include "data/NumberFormat.h"
#include "data/ReadLetter.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadPet.h"
#include "data/ReadPlayer.h"
#include "data/ReadProp.h"
#include "data/ReadRecharge.h"
#include "data/ReadUpgradeInfo.h"
#include "data/Strings.h"
#include "data/TableLoadReport.h"
#include "data/TableLoader.h"
#include "flow/AudioHolder.h"
#include "flow/UIFadeMask.h"
#include "flow/UILoadErrorPage.h"
#include "flow/UILoading.h"
#include "flow/UILoadingPage.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Shown.h"
#include "platform/device/Clock.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ADManager.h"
#include "services/CAdsManager.h"
#include "services/SDKFuc.h"
#include "ui/level/UILevel.h"
#include "ui/menu/EquippedWeapon.h"
#include "ui/menu/MenuWeapons.h"
#include "ui/menu/PetItem.h"
#include "ui/menu/ShopItem.h"
#include "ui/menu/UIADMsgBox.h"
#include "ui/menu/UIADRewardTip.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UIFreeCoin.h"
#include "ui/menu/UILetter.h"
#include "ui/menu/UILevelPage.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIOfflineMsgBox.h"
#include "ui/menu/UIPet.h"
#include "ui/menu/UISettings.h"
#include "ui/menu/UIShop.h"
#include "world/AiGenerate.h"
#include "world/CurrentLevel.h"
#include "world/LevelInfo.h"

using engine::Debug;
using engine::FindNode;
using engine::GameObject;

// Awake sets this and OnDestroy clears it, so code that may run outside that span tests it first,
// as the win animation's handler does.
UIManager* UIManager::init = nullptr;

using engine::SetShown;

namespace {

// Canvas units per world unit at the reference resolution: the fog strips of the
// level-loading page are interface pictures, so a rise in world units becomes this.
constexpr float kPixelsPerUnit = 100;
// On the loading page this becomes 2.02 * 100 = 202 canvas units.
constexpr float kFogRise       = 2.02f;  // world units

// The win count of a level record's fields ({unlocked flag, wins}); 0 without a record.
int WinCount(const std::optional<std::vector<std::string>>& fields) {
    // Stays 0 when the second field does not begin with a number, because from_chars leaves its
    // target alone on failure. Digits followed by other text still count: "12x" gives 12.
    int wins = 0;
    if (fields && fields->size() > 1) {
        const std::string& text = (*fields)[1];
        std::from_chars(text.data(), text.data() + text.size(), wins);
    }
    return wins;
}

// A missing page counts as not shown, and so does one that is switched on under a parent that is
// off.
bool Shown(const engine::Component* page) { return page && page->gameObject()->ActiveInHierarchy(); }

// Exactly sprites.size() picture paths, loaded; `what` describes them in the error.
void BindPictures(engine::FieldBinder& bind, std::string_view field, std::span<const engine::Sprite*> sprites,
                  const char* what) {
    // The handler captures this function's parameters by reference, so it is valid only while
    // BindPictures is running. The span points into the controller's own array, which the loop
    // fills directly.
    bind.Custom(field, [&](const engine::FieldValue& value) {
        // The loop below runs to sprites.size() and indexes paths with it, so a list of another
        // length has to be stopped here.
        if (!value.Json().is_array() || value.Json().size() != sprites.size()) value.Fail(what);
        const auto paths = value.As<std::vector<std::string>>();
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i] = engine::RenderSystem::Assets().Textures().Load(paths[i]);
    });
}

}  // namespace

void UIManager::Register() { engine::ComponentRegistry::Add<UIManager>("UIManager"); }

// The one source of time for level durations. A runtime without a clock is treated as a set-up
// mistake and throws, rather than yielding a made-up time that would end up in the reports.
engine::DateTime UIManager::Now() {
    engine::Clock* clock = engine::Runtime::Current().Service<engine::Clock>();
    if (!clock) throw std::logic_error("UIManager: the runtime provides no engine::Clock");
    return clock->Now();
}

// Reads the controller's scene fields. The number of entries demanded comes from the size of the
// member arrays, so resizing an array also means changing the wording passed for the error text.
void UIManager::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    BindPictures(bind, "levelSprites", levelSprites, "four picture paths");
    BindPictures(bind, "sceneBGPlanA", sceneBGPlanA, "two picture paths");
    BindPictures(bind, "sceneBGPlanB", sceneBGPlanB, "two picture paths");
    BindPictures(bind, "shopSprite", shopSprite, "six picture paths");
    // Generic over the array type because the two template lists differ in length; the check and
    // the loop both take the length from the array itself.
    const auto templates = [&bind](std::string_view field, auto& paths, const char* what) {
        bind.Custom(field, [&paths, what](const engine::FieldValue& value) {
            if (!value.Json().is_array() || value.Json().size() != paths.size()) value.Fail(what);
            for (size_t i = 0; i < paths.size(); ++i) paths[i] = value.Element(i).As<std::string>();
        });
    };
    templates("shopItemTemplates", shopItemTemplates, "two template paths");
    templates("purchaseTemplates", purchaseTemplates, "one template path");
    bind.Finish();
}

// Reached from both ResolveReferences and Awake, and whichever comes first does the work. Without
// the guard a second pass would add the continue button's listener again, and one press would call
// GuideContinue twice.
void UIManager::Bind() {
    if (bound) return;
    uILoading       = FindNode<UILoading>(this, "UILoading");
    uIMain          = FindNode<UIMain>(this, "UIMain");
    uILevelPage     = FindNode<UILevelPage>(this, "UILevelPage");
    uIShop          = FindNode<UIShop>(this, "UIShop");
    uIOfflineMsgBox = FindNode<UIOfflineMsgBox>(this, "UIOfflineMsgBox");
    uIADMsgBox      = FindNode<UIADMsgBox>(this, "UIADMsgBox");
    uILevel         = FindNode<UILevel>(this, "UILevel");
    uIFadeMask      = FindNode<UIFadeMask>(this, "UIFadeMask");
    uILoading_Page  = FindNode<UILoadingPage>(this, "UILoadingPage");
    uITips          = FindNode<GameObject>(this, "UITips");
    uILetter        = FindNode<UILetter>(this, "UILetter");
    uIPet           = FindNode<UIPet>(this, "UIPet");
    uIDailyReward   = FindNode<UIDailyReward>(this, "UIDailyReward");
    uIADRewardTip   = FindNode<UIADRewardTip>(this, "UIADRewardTip");
    uIFreeCoin      = FindNode<UIFreeCoin>(this, "UIFreeCoin");
    uILoadErrorPage = FindNode<UILoadErrorPage>(this, "UILoadErrorPage");
    uISettings      = FindNode<UISettings>(this, "UISettings");
    // The two overlays are decorations a reduced canvas may leave out.
    uIGuidePause = engine::FindOptionalNode<GameObject>(this, "UIGuidePause");
    uiADLoading  = engine::FindOptionalNode<GameObject>(this, "UIADLoading");
    // The pause panel of a monster introduction: its button lets the level go on.
    if (uIGuidePause)
        if (engine::Button* go = engine::FindOptionalNode<engine::Button>(this, "UIGuidePause/ContinueBtn"))
            go->onClick.AddListener([this] { GuideContinue(); });
    // Raised last, so that a lookup that throws on the way leaves the controller unbound and a
    // later call starts over.
    bound = true;
}

void UIManager::ResolveReferences(GameObject*) { Bind(); }

void UIManager::Awake() {
    // True means that the table is still awaited, the reverse of what the name suggests. LoadGame
    // waits until both flags are down.
    isLevelLoad  = true;
    isPropLoad   = true;
    IsOpenLetter = false;
    // The screen never sleeping needs nothing here: the host's window keeps the
    // screen saver off while the game runs.
    // Published at creation rather than at start, so that whatever starts in the
    // same frame already finds the controller.
    init = this;
    Bind();
    // A new boot (the host relaunches in the same process): the tables and faults of
    // the earlier launch no longer apply. The loaders cannot have read anything in
    // this frame (each waits for its file request), so nothing of this launch is lost.
    TableLoader::ForgetPublishedTables();
    TableLoadReport::Clear();
    // Connected after the old faults are cleared, so that what this controller hears of belongs to
    // the present launch.
    TableLoadReport::Connect(this);
    AdRewardListener::Connect(this);
}

void UIManager::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::Expect(Data::init, "Data")) {
        // On a first launch these create the timestamps the free-coin bank counts from.
        Data::init->GetDateTime();
        Data::init->GetFirstTime();
    } else {
        Debug::LogError("UIManager: there is no save store (Data) in the start-up scene");
    }
    InitUIScale();
    engine::Time::SetTargetFrameRate(60);
    // With a fault already reported the menu must not come up, so the loading climb is not started
    // at all. A fault that arrives later stops the routine by this name in ShowLoadError.
    if (!TableLoadReport::HasFaults()) StartCoroutine("LoadGame", LoadGame());
}

void UIManager::OnDestroy() {
    // The report is caught here so that a failure in it cannot skip the disconnects below, which
    // would leave the two listeners holding a destroyed controller.
    try {
        if (SDKFuc::instance) SDKFuc::instance->LogEvent("LeaveGame:" + GetCurrentUI());
    } catch (const std::exception& ex) {
        Debug::LogWarning(std::string("UIManager: the leave-game report failed: ") + ex.what());
    }
    TableLoadReport::Disconnect(this);
    AdRewardListener::Disconnect(this);
    // A newer controller may have published itself in the meantime; its pointer must survive the
    // end of the old one.
    if (init == this) init = nullptr;
}

engine::AudioSource* UIManager::Audio() const { return audioSource.Get(); }

// Adapts the interface to screens at or below the boundary ratio; wider ones return early and keep
// the authored layout. A height of zero is turned away first, since the ratio divides by it. The
// fog strips are moved by an addition, so a second call would raise them by another 202 units:
// Start calls this once.
void UIManager::InitUIScale() {
    if (engine::Screen::Height() <= 0) return;
    const float r = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (r > kAspectBoundary) return;
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->matchWidthOrHeight = 0;
    const engine::Vector3 cover{1.5f, 1.5f, 1};
    if (UIMain* menu = uIMain.Get(); menu && menu->BG0) menu->BG0->transform()->localScale = cover;
    if (UILoadingPage* page = uILoading_Page.Get()) {
        if (page->BG0) page->BG0->transform()->localScale = cover;
        for (const auto& fog : page->Fogs)
            if (GameObject* strip = fog.Get()) strip->transform()->localPosition.y += kFogRise * kPixelsPerUnit;
    }
}

// Repeated for each level that is set up, from LoadAsync or FinishLevelSetup. The view size is
// assigned rather than multiplied, so running it twice on one level does not enlarge the view
// further.
void UIManager::InitMainSceneScale() {
    if (engine::Screen::Height() <= 0) return;
    const float r = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (r > kAspectBoundary) return;
    // A taller view, so the battlefield's ground stays on screen.
    if (engine::Camera* camera = engine::Camera::main()) camera->orthographicSize = kTallViewSize;
    // The taller backdrop fills the taller view; the wall that ends thrown weapons
    // goes to the right edge of the view as it now is.
    if (Player* player = Player::init) {
        SetShown(player->StaticBG1, false);
        SetShown(player->StaticBG2, true);
        player->PlaceWall();
    }
}

void UIManager::MaskFade() {
    if (UIFadeMask* mask = uIFadeMask.Get()) mask->MaskFade();
}

void UIManager::MaskFade(float delay) {
    if (UIFadeMask* mask = uIFadeMask.Get()) mask->MaskFade(delay);
}

LevelHud* UIManager::Hud() const { return uILevel.Get(); }

bool UIManager::LoadingPageShown() const { return Shown(uILoading_Page.Get()); }

// Names the page in front for the leave-game report. The tests run in order and the first match
// wins: the menu goes before the loading page, and that before the level's HUD. With the HUD up,
// an open settlement panel decides between the last two names.
std::string UIManager::GetCurrentUI() const {
    if (Shown(uIMain.Get())) return "MainUI";
    if (Shown(uILoading_Page.Get())) return "LoadingLevel";
    if (UILevel* hud = uILevel.Get(); Shown(hud)) {
        GameObject* settlement = hud->level_SettlementGB.Get();
        return settlement && settlement->ActiveInHierarchy() ? "LevelSettlement" : "LevelUI";
    }
    return "Other";
}

// A zero-based row, which StartGameByNewLevel hands straight to LevelCard.
int UIManager::GetCurrentLevelIndex() const { return CurrentLevelRow(); }

// The leading :: picks the free function; without it each of these four members would call itself
// without end.
std::string UIManager::Convert(int num) { return ::Convert(num); }
std::string UIManager::Convert_Normal(int num) { return ::Convert_Normal(num); }
int         UIManager::DeConvert(std::string_view numText) { return ::DeConvert(numText); }
int         UIManager::Month(std::string_view month) { return ::Month(month); }

// The label is looked up before the box is shown, with true passed so that the search covers
// inactive children. The text is therefore in place when the box appears, and a box without a
// label is not opened at all.
void UIManager::Tips(const std::string& text) {
    GameObject* box = uITips.Get();
    if (!box) return;
    engine::Text* label = box->GetComponentInChildren<engine::Text>(true);
    if (!label) return;
    label->text = text;
    box->SetActive(true);
    StartCoroutine(Hide(uITips));
}

// Takes the reference by value, so the coroutine keeps its own copy through the wait, and asks it
// again afterwards because the object may be gone by then.
engine::Routine UIManager::Hide(engine::Ref<GameObject> obj) {
    co_await engine::WaitForSeconds(2);
    if (GameObject* target = obj.Get()) target->SetActive(false);
}

// The running count is stopped before a new one starts; two at once would write different values
// to the same labels. The new one begins from whatever text is showing, so an interrupted count
// carries on smoothly from there.
void UIManager::RefreshMoney() {
    StopCoroutine("RefreshM");
    StartCoroutine("RefreshM", RefreshM());
    // The weapon panel's prices, looks and arrows follow the balance.
    if (UIMain* menu = uIMain.Get(); menu && menu->uiMainWeapons) menu->uiMainWeapons->RefreshMainWeapons();
}

// Four pages show the same balance. They are written together, so a page opened in the middle of a
// count already has the current figure.
void UIManager::SetCoinTexts(const std::string& text) {
    if (UIShop* shop = uIShop.Get(); shop && shop->coinValue) shop->coinValue->text = text;
    if (UILevel* hud = uILevel.Get(); hud && hud->level_coinBar_textText) hud->level_coinBar_textText->text = text;
    if (UIMain* menu = uIMain.Get(); menu && menu->main_CoinBar_textText) menu->main_CoinBar_textText->text = text;
    if (UILetter* letters = uILetter.Get(); letters && letters->letter_coinBar_Text)
        letters->letter_coinBar_Text->text = text;
}

// Counts the coin labels from the amount they show to the stored balance, then writes the exact
// balance. It starts from the menu's label, not from a remembered number, so it ends at once when
// that label or the save is missing.
engine::Routine UIManager::RefreshM() {
    UIMain* menu = uIMain.Get();
    if (!engine::Expect(Data::init, "Data") || !menu || !menu->main_CoinBar_textText) co_return;
    const std::string shown = menu->main_CoinBar_textText->text;
    long long         from  = DeConvert(shown);
    // The balance goes through the same text form as the label. A balance whose text is already
    // showing thus gives equal ends, and no count runs for digits that the label leaves out.
    const long long   to    = DeConvert(Convert(Data::init->GetMoney()));
    long long         step  = 1;
    if (shown.find('K') != std::string::npos)
        step = 100;
    else if (shown.find('M') != std::string::npos)
        step = 100000;
    // At most about a hundred steps, however far the balance moved.
    const long long distance = std::llabs(to - from);
    // Widens the step when a hundred of them would not cover the distance, rounding the factor up.
    // From 0 to 250 with step 1 the factor is (250 + 99) / 100 = 3, so 84 steps reach 252. With
    // step 100 and a distance of 45000 it is 54999 / 10000 = 5, giving 90 steps of 500.
    if (step * 100 < distance) step *= (distance + step * 100 - 1) / (step * 100);
    if (from < to) {
        do {
            from += step;
            SetCoinTexts(Convert(static_cast<int>(from)));
            co_await engine::WaitForSeconds(0.01f);
        } while (from < to);
    } else if (from > to) {
        do {
            from -= step;
            SetCoinTexts(Convert(static_cast<int>(from)));
            co_await engine::WaitForSeconds(0.01f);
        } while (from > to);
    }
    // The last step can pass the target, as 252 passes 250 above, and the balance may have changed
    // during the waits, so it is read afresh for the final text.
    if (engine::Expect(Data::init, "Data")) SetCoinTexts(Convert(Data::init->GetMoney()));
}

void UIManager::ChangeSound(int mode) {
    if (engine::Expect(Data::init, "Data")) Data::init->SetSound(mode);
}

void UIManager::ChangeMusic(int mode) {
    if (engine::Expect(Data::init, "Data")) Data::init->SetMusic(mode);
}

// Moves the target that the bar climbs towards, not the bar itself; LoadGame closes the gap tick
// by tick.
void UIManager::AddLoadingBar(float value) { loadingBarV += value; }
// Lowering the flag opens one of the two gates of LoadGame. The bar being full does not open them,
// and an open gate does not fill the bar: the routine needs both.
void UIManager::LevelTableLoaded() { isLevelLoad = false; }
void UIManager::PropTableLoaded() { isPropLoad = false; }

void UIManager::TableLoadFailed(const TableFault& fault) {
    // The log line names the fault on its own; the page lists every fault so far.
    Debug::LogError("The game cannot start: " + fault.Text());
    ShowLoadError();
}

// Rebuilds the whole list each time, because several tables can fail one after another and the
// page is to name them all. The separator goes before each text but the first, so the list has no
// blank line at either end.
void UIManager::ShowLoadError() {
    // Stopped first, so that the boot routine cannot go on to open the main menu over the error
    // page.
    StopCoroutine("LoadGame");
    std::string faults;
    for (const TableFault& fault : TableLoadReport::Faults()) faults += (faults.empty() ? "" : "\n") + fault.Text();
    if (UILoading* bar = uILoading.Get()) bar->SetActive(false);
    if (UILoadErrorPage* page = uILoadErrorPage.Get()) page->Show(faults);
}

// Refreshes the daily reward at intervals counted in fixed steps, and only while the main menu is
// showing. The refresh itself takes a step too: with kDailyRefreshSteps at 3 the counter goes 3,
// 2, 1, 0 and the next refresh comes four steps after the last.
void UIManager::FixedUpdate() {
    if (!Shown(uIMain.Get())) return;
    UIDailyReward* daily = uIDailyReward.Get();
    if (!daily) return;
    if (daily->AutoCalCDTime <= 0) {
        daily->RefreshData();
        daily->AutoCalCDTime = kDailyRefreshSteps;
    } else {
        --daily->AutoCalCDTime;
    }
}

// Moves the bar towards loadingBarV and opens the menu once both gates are down and the bar is
// past 100. Each stage may be the last: ShowLoadError can stop the routine at any of its waits,
// and faults are checked once more before a page is initialised.
engine::Routine UIManager::LoadGame() {
    float loadingValue = 0;
    Debug::Log("加载开始");
    while (isLevelLoad || isPropLoad || loadingValue < 100) {
        Debug::Log("加载中");
        while (loadingValue <= 100) {
            // The two loaders bring the target to exactly 100, which the climb would
            // stop at; 101 lets the value step past 100 and end both loops.
            if (loadingBarV == 100) loadingBarV = 101;
            // The test is for inequality, not for less-than, so the bar rests only when its steps
            // land exactly on the target. That relies on the targets being whole multiples of
            // kLoadingStep.
            if (loadingValue != loadingBarV) loadingValue += kLoadingStep;
            co_await engine::WaitForSeconds(kLoadingTick);
            // The value 101 serves to end the loop and is not a fill level, so it is not drawn.
            if (loadingValue != 101) uILoading->Filled(loadingValue);
        }
        // Only a target the two loaders cannot produce gets here with a gate closed;
        // waiting a tick keeps the frame from spinning in this loop.
        if (isLevelLoad || isPropLoad) co_await engine::WaitForSeconds(kLoadingTick);
    }
    // Pages read the other tables too; those finish well within the climb, but a
    // page must never meet a table that is still loading.
    if (TableLoader::RunningCount() > 0) co_await engine::WaitUntil([] { return TableLoader::RunningCount() == 0; });
    if (TableLoadReport::HasFaults()) co_return;  // the load-error page is up
    Debug::Log("加载成功");

    // From here the pages are used without null tests, unlike in most methods: Bind fetched them
    // with FindNode, not with the optional lookup. Their set-up has to stay below the table waits
    // above.
    uILoading->SetActive(false);
    uIMain->SetActive(true);
    uIMain->InitMainUI();
    uILevelPage->InitLevel();
    uIShop->InitShop();
    if (IsOpenLetter) uILetter->InitLetter();
    uIPet->InitPetUI();
    uIDailyReward->InitDailyReward();
    uIFreeCoin->InitFreeCoin();
    // Purchases paid before a kill are credited now that the packs' amounts are known.
    if (SDKFuc::instance && SDKFuc::instance->StartStore()) RefreshMoney();
    // One box at most is opened. The reward tip goes first when the reward reaches the limit, and
    // the offline box is the alternative below it. The test stays after InitFreeCoin, the order
    // BackFromBackground keeps as well.
    if (reward >= BaseDefine::FreeCoin_Double_limit)
        uIADRewardTip->OpenUI(reward);
    else if (UIOfflineMsgBox* box = uIOfflineMsgBox.Get())
        box->InitOfflineMsgBox();
    Debug::Log("初始化所有界面");
    if (AudioHolder* audio = engine::Expect(AudioHolder::init, "AudioHolder"); audio && audio->musicManager.size() > 1)
        if (engine::AudioSource* menuMusic = audio->musicManager[1].Get()) menuMusic->Play();
}

// After about five seconds the logo loses 0.02 of its opacity per step, so a fully opaque one is
// gone after some fifty steps, roughly half a second. The menu is fetched again after each wait
// because it may have been destroyed meanwhile.
engine::Routine UIManager::LogoFadeOut() {
    co_await engine::WaitForSeconds(5.01f);
    UIMain* menu = uIMain.Get();
    while (menu && menu->logoObj && menu->logoObj->color.a > 0) {
        menu->logoObj->color.a -= 0.02f;
        co_await engine::WaitForSeconds(0.01f);
        menu = uIMain.Get();
    }
}

// ---- level flow -------------------------------------------------------------------

namespace {

// Analytics never stop the game: a failing report is logged and dropped.
void Report(std::string_view event, const engine::AnalyticsAttributes& attributes) {
    // Two handlers, because code behind the SDK call may throw something not derived from
    // std::exception; the second one has no message to quote.
    try {
        if (SDKFuc::instance) SDKFuc::instance->LogEvent(event, attributes);
    } catch (const std::exception& ex) {
        Debug::LogWarning(std::string("UIManager: the \"") + std::string(event) + "\" report failed: " + ex.what());
    } catch (...) {
        Debug::LogWarning(std::string("UIManager: the \"") + std::string(event) + "\" report failed");
    }
}

// Slot 0 is the level music and slot 1 the menu music. A missing holder, a short list and an empty
// slot all give null, so callers need one test.
engine::AudioSource* Music(size_t index) {
    AudioHolder* audio = engine::Expect(AudioHolder::init, "AudioHolder");
    if (!audio || audio->musicManager.size() <= index) return nullptr;
    return audio->musicManager[index].Get();
}

engine::SceneManager& Scenes() { return engine::Runtime::Current().Scenes(); }

bool MainSceneOpen() { return Scenes().GetSceneByName(UIManager::kMainScene) != nullptr; }

// Whole seconds since the level began, rounded up to the next multiple of five.
int DurationBucket(engine::DateTime begin) {
    const long long t = engine::DateTime::TotalSeconds(begin, UIManager::Now());
    // Adding five before the division moves exact multiples up as well: 0 and 4 seconds give 5, 5
    // and 7 give 10, 12 gives 15. The result is therefore at least 5 for a clock that has not gone
    // backwards.
    return static_cast<int>((t + 5) / 5 * 5);
}

// A settled attempt closes the attack and retreat hints for good.
void CloseGuideHints() {
    // Closes a hint in the save only if it is switched on at this moment. A hint the attempt never
    // brought up keeps its saved state and can still appear in a later level.
    Player* player = Player::init;
    if (!player || !engine::Expect(Data::init, "Data")) return;
    if (GameObject* hint = player->yindao.Get(); hint && hint->ActiveSelf()) {
        hint->SetActive(false);
        SetShown(player->yindaoText, false);
        Data::init->CloseAttackGuide();
    }
    if (GameObject* hint = player->houtui.Get(); hint && hint->ActiveSelf()) {
        hint->SetActive(false);
        SetShown(player->houtuiText, false);
        Data::init->CloseMoveGuide();
    }
}

// Gives 0 without a table, so a check of the form row < LevelRows() also protects the use of
// ReadLevel::init that follows it.
int LevelRows() {
    return engine::Expect(ReadLevel::init, "ReadLevel") ? static_cast<int>(ReadLevel::init->Level.size()) : 0;
}

}  // namespace

LevelInfo* UIManager::LevelCard(int row) {
    // The level select's button of row `row` carries the level's card.
    UILevelPage* page = uILevelPage.Get();
    // A row past the end is an expected case, not an error: StartGame and NextLevel read the null
    // as "no further level". With 30 cards the rows are 0 to 29, and 30 gives null.
    if (!page || row < 0 || row >= static_cast<int>(page->level.size())) return nullptr;
    return page->level[static_cast<size_t>(row)].levelInfo.Get();
}

// Starts one attempt: it resets the state of the last one, swaps the menu for the loading page and
// leaves the rest to LoadAsync. Restart and NextLevel begin unloading the old scene before they
// call this, and the routine waits for that to finish.
void UIManager::StartGameWithLevelInfo(LevelInfo* level) {
    if (!level) {
        Debug::LogError("UIManager.StartGameWithLevelInfo: no level card given");
        return;
    }
    // One level load at a time: the scene of a second one would be built while the
    // first is still being set up, and the two would share one spawner.
    if (levelLoading) {
        Debug::LogWarning("UIManager.StartGameWithLevelInfo: level " + std::to_string(level->levelID) +
                          " refused, level " + (loadLevelInfo ? std::to_string(loadLevelInfo->levelID) : "?") +
                          " is still loading");
        return;
    }
    // Whatever ends the load has to lower this again, or later starts would be refused for good.
    // LoadAsync does so on each of its exits; AfterLevelLoaded and GoneToBackground do it
    // themselves, because they stop that routine midway.
    levelLoading   = true;
    loadLevelInfo  = level;
    LevelBeginTime = Now();
    // A relive video remembers the number it was started under, so raising it here makes results
    // from the previous attempt recognisably stale.
    ++levelAttempt;
    reliveVideoOnScreen = false;
    Report(BaseDefine::GA_EVENT_LevelStart, {{"LevelID", std::to_string(level->levelID)}});
    if (SDKFuc::instance) SDKFuc::instance->StartLevel(std::to_string(level->levelID));

    isControl = false;
    isPlay    = false;
    if (engine::Expect(AudioHolder::init, "AudioHolder")) AudioHolder::init->ClickSound();
    // The start may come from a paused level, where the time scale is 0; the load contains timed
    // waits.
    engine::Time::SetTimeScale(1);
    // The two per-attempt switches: isSettle false lets Success or Fail take effect again, and
    // isRelive true makes CanRelive offer the relive panel instead of failing the level at once.
    isSettle = false;
    isRelive = true;
    SwitchToLevelMusic();

    RandomOffset        = 0;
    LevelScenePlanIndex = 0;
    // Whichever menu page started the level makes way for the loading page.
    if (UIMain* menu = uIMain.Get()) menu->SetActive(false);
    if (UILoadingPage* page = uILoading_Page.Get()) {
        page->SetActive(true);
        page->RandomBG();
        page->SetLevelScenePlan(LevelScenePlanIndex);
    }
    if (UILevel* hud = uILevel.Get()) {
        hud->CloseRelivePanel();
        hud->InitiComboEffect();
    }
    MaskFade();
    // A victory routine left from the last attempt would go on moving the camera, and could play
    // the win animation in the new level.
    StopCoroutine("MoveCameraToCenter");
    // Started by name, which is how AfterLevelLoaded and GoneToBackground cut it short.
    StartCoroutine("LoadAsync", LoadAsync());
}

// The menu music would otherwise play on through the level, and the level music
// never start: only the way home switches them back.
void UIManager::SwitchToLevelMusic() {
    if (engine::AudioSource* menu = Music(1); menu && menu->IsPlaying()) menu->Stop();
    if (engine::AudioSource* level = Music(0); level && !level->IsPlaying()) level->Play();
}

// Waits for an old level scene to go, loads the new one, sets it up after a second and hands over
// to the run-in. The level card, the HUD and the scene's objects can vanish during the waits, so
// they are fetched or tested again after them.
engine::Routine UIManager::LoadAsync() {
    UILevel* hud = uILevel.Get();
    if (hud) {
        SetShown(hud->level_CoinBarGB, false);
        SetShown(hud->level_SettlementGB, false);
        hud->SetActive(false);
    }
    if (MainSceneOpen() || (unloading && !unloading->IsDone())) {
        // An unload that Restart, NextLevel or Home has already begun is waited for rather than
        // started a second time.
        std::shared_ptr<engine::SceneOperation> op = unloading && !unloading->IsDone() ? unloading : UnloadMain();
        if (op) co_await std::shared_ptr<engine::AsyncOperation>(op);
        // Fetched again after the wait, and the panels are closed once more in case one was opened
        // while the old scene was going away.
        if ((hud = uILevel.Get())) {
            SetShown(hud->level_SettlementGB, false);
            SetShown(hud->level_PausePageGB, false);
        }
    }
    LevelInfo* level = loadLevelInfo.Get();
    if (!level) {
        Debug::LogError("UIManager.LoadAsync: the level card went away before its level loaded");
        levelLoading = false;
        co_return;
    }
    // Cards number levels from 1 and the tables count rows from 0, so level 5 reads row 4. The
    // spawner is given the row, not the level number.
    const int row = level->levelID - 1;
    if (UILoadingPage* page = uILoading_Page.Get();
        page && page->loadingPage_level_monthText && row >= 0 && row < LevelRows())
        page->loadingPage_level_monthText->text = std::to_string(ReadLevel::init->Level[static_cast<size_t>(row)].ID);
    if (engine::Camera* camera = engine::Camera::main()) camera->transform()->localPosition = {0, 0, -10};

    Debug::Log("Begin load MainScene!");
    // Kept in a member, not a local, so that GoneToBackground can follow a load whose routine it
    // has stopped.
    async = Scenes().LoadSceneAsync(kMainScene);
    co_await std::shared_ptr<engine::AsyncOperation>(async);
    // A finished load is not enough: the set-up below also needs the spawner and the level record,
    // so their absence is handled like a failed load.
    if (!async || async->Failed() || !AiGenerate::aiGenerate || !CurrentLevel::init) {
        Debug::LogError(std::string("UIManager.LoadAsync: the level scene did not load") +
                        (async && async->Failed() ? ": " + async->Error() : " with its spawner and level record"));
        levelLoading = false;
        co_return;
    }
    AiGenerate::aiGenerate->levelID = row;
    co_await engine::WaitForSeconds(1);
    // During the second's wait the scene can have been unloaded or the card destroyed; both are
    // used directly below.
    if (!CurrentLevel::init || !loadLevelInfo) {
        levelLoading = false;
        co_return;
    }
    // From here to the run-in the steps have a twin in FinishLevelSetup and AfterLevelLoaded,
    // which do the same when the app leaves during a load. A step added to one belongs in the
    // other as well.
    CurrentLevel::init->deathCount = 0;
    InitMainSceneScale();
    InitLevelStatsBar(loadLevelInfo->maxCount);
    // The clock shows this level's time through the run-in, not the last level's
    // remainder; the spawner counts it down from the first step of play.
    if (UILevel* shown = uILevel.Get(); shown && shown->level_Timer_textText)
        shown->level_Timer_textText->text = std::to_string(loadLevelInfo->time);
    if (UILevelPage* page = uILevelPage.Get()) page->SetActive(false);
    Debug::Log("Begin init EquippedWeapons!");
    PrepareEquippedWeapons();
    if (UILoadingPage* page = uILoading_Page.Get()) {
        page->SetActive(false);
        // Emptied now, so that the next load does not open with a full bar.
        if (page->loadingPage_FillImage) page->loadingPage_FillImage->fillAmount = 0;
    }
    Debug::Log("Begin call PlayerRun()!");
    levelLoading = false;
    // Started on the level record, not on this controller, so stopping LoadAsync here has no
    // effect on a run-in that has begun.
    CurrentLevel::init->StartCoroutine("PlayerRun", CurrentLevel::init->PlayerRun());
}

// Needs the level scene to be in, which GoneToBackground checks through LevelSceneIn. It can be
// called while LoadAsync is still in its last wait or after the run-in has begun, so it goes
// through the set-up from the start instead of asking how far the routine came.
void UIManager::AfterLevelLoaded(bool isBenpao) {
    // This finishes the load at once; the routine must not go on to a second run-in.
    StopCoroutine("LoadAsync");
    // Whatever the routine had still to do after the scene came in is done here,
    // so that the level stopped early is the same level it would have started.
    FinishLevelSetup();
    PrepareEquippedWeapons();
    if (UILoadingPage* page = uILoading_Page.Get()) {
        page->SetActive(false);
        if (page->loadingPage_FillImage) page->loadingPage_FillImage->fillAmount = 0;
    }
    levelLoading = false;
    if (CurrentLevel::init) CurrentLevel::init->RunEnd(isBenpao);
}

// Fills the three slots of the HUD's weapon bar from the save and selects one of them. The
// remembered slot is preferred, then the first one that holds a weapon known to the table.
void UIManager::PrepareEquippedWeapons() {
    UILevel* hud = uILevel.Get();
    if (!hud || !Data::init || !CurrentLevel::init || !ReadProp::init) {
        Debug::LogError(
            "UIManager: the weapon bar cannot be prepared without the HUD, the save, the level and the weapon table");
        return;
    }
    const int count = Data::init->GetEquipCount();
    bool      found = false;
    // The slot selected in the last level loses its highlight before a new one is chosen. The
    // range test matters because selected serves as an index.
    if (selected >= 0 && selected <= 2)
        if (EquippedWeapon* slot = hud->equippedWeapons[static_cast<size_t>(selected)].Get(); slot && slot->bgImage)
            slot->bgImage->sprite = levelSprites[static_cast<size_t>(BaseDefine::LevelSpritesType::LST_Quan)];
    int firstEquipped = -1;
    for (int i = 0; i < 3; ++i) {
        // Here -1 means "not counted yet": SetWeaponLimit answers it by taking the starting amount
        // from the weapon table.
        CurrentLevel::init->weaponLimit[static_cast<size_t>(i)] = -1;
        EquippedWeapon*   slot                                  = hud->equippedWeapons[static_cast<size_t>(i)].Get();
        // The second field of an equip record is the weapon's ID as text, with "0" for an empty
        // slot.
        const std::string weapon                                = Data::init->GetEquipList(i)[1];
        if (weapon == "0") {
            if (slot) slot->ActiveUI(false);
            continue;
        }
        // What the slot needs is the row in the table, not the ID, so the row is searched for. An
        // ID the table does not have leaves -1, and the slot is passed over without being
        // selectable.
        int index = -1;
        for (size_t r = 0; r < ReadProp::init->Prop.size(); ++r)
            if (std::to_string(ReadProp::init->Prop[r].ID) == weapon) {
                index = static_cast<int>(r);
                break;
            }
        if (index < 0 || !slot) continue;
        Report(BaseDefine::GA_EVENT_Weapon,
               {{"Equip", std::to_string(ReadProp::init->Prop[static_cast<size_t>(index)].ID)}});
        slot->InitEquippedWeapon_UILevel(index);
        if (firstEquipped < 0) firstEquipped = i;
        if (!found) {
            // With weapons in slots 0 and 2 and a remembered 2, slot 0 is passed over and slot 2
            // selected. A remembered -1 takes slot 0. A remembered 1 matches neither, and the
            // fallback after the loop takes slot 0.
            const int remembered = Data::init->GetCurrentWeapon();
            if (remembered == -1 || remembered == i) {
                ChangeWeapon(i);
                found = true;
            }
        }
        // With a single weapon there is nothing to switch to, so its slot is hidden after it has
        // been filled and selected.
        if (count < 2) slot->ActiveUI(false);
    }
    // A remembered slot that holds no weapon any more would leave the bar with no
    // selection (and the last level's weapon in hand): take the first equipped one.
    if (!found && firstEquipped >= 0) ChangeWeapon(firstEquipped);
}

void UIManager::StayOnLevelSelect(const char* why) {
    // After the last level there is no next card: the player stays on the level
    // select (the level scene is left, as the way there leaves it).
    Debug::Log(std::string("UIManager.") + why + ": there is no level after the last one; staying on the level select");
    if (UILevel* hud = uILevel.Get()) {
        SetShown(hud->level_SettlementGB, false);
        hud->SetActive(false);
    }
    if (MainSceneOpen()) UnloadMain();
    if (engine::AudioSource* level = Music(0); level && level->IsPlaying()) level->Stop();
    if (engine::AudioSource* menu = Music(1); menu && !menu->IsPlaying()) menu->Play();
    if (UILevelPage* page = uILevelPage.Get()) page->SetActive(true);
}

void UIManager::StartGame() {
    // With a level record the row after the played one is meant: row 4 leads to 5. Without a
    // record the - 1 and + 1 cancel out, and the stored current row itself is started.
    const int  next = (CurrentLevel::init ? CurrentLevel::init->levelID : GetCurrentLevelIndex() - 1) + 1;
    LevelInfo* card = LevelCard(next);
    if (!card) {
        StayOnLevelSelect("StartGame");
        return;
    }
    if (UILevelPage* page = uILevelPage.Get()) page->SetActive(true);
    card->gameObject()->SetActive(true);
    card->StartGame();
}

void UIManager::StartGameByNewLevel() {
    if (ADManager::instance) ADManager::instance->ShowInterstitialView(1);  // from level 6 on
    // When there is no card for the row, StartGameWithLevelInfo receives null, logs it and starts
    // nothing.
    StartGameWithLevelInfo(LevelCard(GetCurrentLevelIndex()));
}

// The loading check comes before anything is touched: StartGameWithLevelInfo would refuse as well,
// but by then the scene being built would already have been sent off to unload.
void UIManager::Restart() {
    if (levelLoading) {
        Debug::LogWarning("UIManager.Restart: refused, a level is still loading");
        return;
    }
    // Taken before the unload, since the level record belongs to the scene that goes. Without a
    // record the last card gives the row, its level number less one, and without a card it is row
    // 0.
    const int row = CurrentLevel::init ? CurrentLevel::init->levelID : (loadLevelInfo ? loadLevelInfo->levelID - 1 : 0);
    UnloadMain();
    if (UILevel* hud = uILevel.Get()) {
        if (hud->animator) hud->animator->Play("FadeOut");
        hud->InitiComboEffect();
    }
    StartGameWithLevelInfo(LevelCard(row));
    Report(BaseDefine::GA_EVENT_LevelRestart,
           {{"LevelID", std::to_string(loadLevelInfo ? loadLevelInfo->levelID : row + 1)}});
}

// Refuses during a load for the same reason as Restart. The card is looked up before the unload,
// so the last level's case can be handled while its scene is still there.
void UIManager::NextLevel() {
    if (levelLoading) {
        Debug::LogWarning("UIManager.NextLevel: refused, a level is still loading");
        return;
    }
    const int  next = (CurrentLevel::init ? CurrentLevel::init->levelID : 0) + 1;
    LevelInfo* card = LevelCard(next);
    if (!card) {
        StayOnLevelSelect("NextLevel");
        return;
    }
    UnloadMain();
    if (UILevelPage* page = uILevelPage.Get()) page->SetActive(true);
    StartGameWithLevelInfo(card);
}

// Clears the level away and switches the music, but opens no page. The caller does that, as
// GoneToBackground does when it activates the main menu first.
void UIManager::Home() {
    HideBanner();
    if (UILevel* hud = uILevel.Get()) {
        hud->CloseRelivePanel();
        SetShown(hud->level_SettlementGB, false);
        hud->InitiComboEffect();
    }
    UnloadMain();
    if (engine::AudioSource* level = Music(0); level && level->IsPlaying()) level->Stop();
    if (engine::AudioSource* menu = Music(1); menu && !menu->IsPlaying()) menu->Play();
}

void UIManager::BackToMenu() {
    if (UILevel* hud = uILevel.Get()) {
        hud->CloseRelivePanel();
        SetShown(hud->level_SettlementGB, false);
    }
    UnloadMain();
    if (engine::AudioSource* menu = Music(1); menu && !menu->IsPlaying()) menu->Play();
}

// Leaves the level select for what lies behind it: the running level's HUD if its scene is open,
// otherwise the main menu.
void UIManager::Back() {
    if (MainSceneOpen()) {
        if (UILevel* hud = uILevel.Get()) {
            hud->SetActive(true);
            if (hud->animator) hud->animator->Play("Idle");
        }
    } else if (UIMain* menu = uIMain.Get()) {
        menu->SetActive(true);
    }
    if (UILevelPage* page = uILevelPage.Get()) page->SetActive(false);
}

// Stops time and remembers the two flags before clearing them. Saving after clearing would lose
// what a monster introduction had set.
void UIManager::Pause() {
    engine::Time::SetTimeScale(0);
    // A monster introduction holds the level itself; going on gives back what it holds.
    pausedPlay    = isPlay;
    pausedControl = isControl;
    isControl     = false;
    isPlay        = false;
}

// Outside an introduction both flags simply come back on. During one the saved values return, so a
// level held by the introduction is still held after the pause page closes.
void UIManager::Continue() {
    engine::Time::SetTimeScale(1);
    isControl = isMonsterGuide ? pausedControl : true;
    isPlay    = isMonsterGuide ? pausedPlay : true;
    if (AiGenerate::aiGenerate && AiGenerate::aiGenerate->isMoving) AiGenerate::aiGenerate->isMoving = false;
}

// Restores time alone; unlike Continue it leaves isControl and isPlay as they are.
void UIManager::RecoverScale() { engine::Time::SetTimeScale(1); }

// Remembers which zombie is being introduced, so that the continue button, which passes no
// argument, can close the right introduction.
void UIManager::GuidePause(Zombie* zombie) {
    SetShown(uIGuidePause, true);
    guideZombie = zombie;
}

// The zombie is held by reference and may have been destroyed while the panel was up; then only
// the panel closes.
void UIManager::GuideContinue() {
    SetShown(uIGuidePause, false);
    if (Zombie* zombie = guideZombie.Get()) zombie->CloseGuide();
}

// Returns the operation to wait for: a new unload if the scene is open, one still running if it is
// not, and null when nothing is left to wait for. The operation stays in the member after it ends,
// so users test IsDone as well as the pointer.
std::shared_ptr<engine::SceneOperation> UIManager::UnloadMain() {
    if (!MainSceneOpen()) return unloading && !unloading->IsDone() ? unloading : nullptr;
    unloading = Scenes().UnloadSceneAsync(kMainScene);
    return unloading;
}

void UIManager::UnloadMainNoAsyunc() { UnloadMain(); }

// Takes the overlay down after a second even if no video result has come, so that a silent ad
// service cannot leave it covering the game. DoRelive may have hidden it earlier.
engine::Routine UIManager::CloseLoadingUI() {
    co_await engine::WaitForSeconds(1);
    SetShown(uiADLoading, false);
}

// ---- weapon bar ---------------------------------------------------------------------

void UIManager::ChangeWeapon(int iNew) {
    UILevel* hud = uILevel.Get();
    if (!hud || !engine::Expect(Data::init, "Data") || iNew < 0 || iNew > 2) return;
    EquippedWeapon* slot = hud->equippedWeapons[static_cast<size_t>(iNew)].Get();
    // An empty slot cannot be selected. The save is asked with the slot's own ID rather than with
    // the position on the bar.
    if (!slot || Data::init->GetEquipList(slot->ID)[1] == "0") return;
    if (GameObject* hint = hud->qiehuanwuqi.Get(); hint && hint->ActiveSelf()) {
        hint->SetActive(false);
        Data::init->CloseQiehuanwuqi();
    }
    // Comes before the report and the save, because those read currentWeapon and selected rather
    // than iNew and so depend on the state ChangeEquip leaves behind.
    hud->ChangeEquip(iNew);
    if (ParabolaRay::init) ParabolaRay::init->ChangeWeapon();  // the new weapon in the hand
    if (engine::Expect(ReadProp::init, "ReadProp") && currentWeapon >= 0 &&
        currentWeapon < static_cast<int>(ReadProp::init->Prop.size()))
        Report(BaseDefine::GA_EVENT_Level,
               {{"WeaponChange", std::to_string(ReadProp::init->Prop[static_cast<size_t>(currentWeapon)].ID)}});
    Data::init->SetCurrentWeapon(selected);
}

void UIManager::ModifyWeaponLimit(int num) {
    UILevel* hud = uILevel.Get();
    if (!hud) return;
    // Turns red at three or fewer: 4 is white, 3 is red. SetWeaponLimit draws the same line with
    // its limit > 3. This method changes the display only and leaves weaponLimit alone.
    const char*         colour = num < 4 ? "#FF0000" : "#FFFFFF";
    const engine::Color c      = engine::HtmlColor::Parse(colour).value_or(engine::Color::White());
    if (engine::Text* count = hud->level_ItemIcon_TextText.Get()) {
        count->text  = "x " + std::to_string(num);
        count->color = c;
    }
    if (selected >= 0 && selected <= 2)
        if (EquippedWeapon* slot = hud->equippedWeapons[static_cast<size_t>(selected)].Get();
            slot && slot->equippedText) {
            slot->equippedText->text  = std::to_string(num);
            slot->equippedText->color = c;
        }
}

// Brings the ammunition display, and for a weapon met for the first time in the level its count,
// in line with the weapon table. The object passed in has to carry the weapon bar slot that is
// meant.
void UIManager::SetWeaponLimit(GameObject* self) {
    UILevel*        hud = uILevel.Get();
    EquippedWeapon* own = self ? self->GetComponent<EquippedWeapon>() : nullptr;
    if (!hud || !own || !engine::Expect(Data::init, "Data") || !engine::Expect(ReadProp::init, "ReadProp") ||
        !CurrentLevel::init)
        return;
    // The loop merely asks whether some slot is filled: past the first test each path returns, and
    // the work uses own, not i.
    for (int i = 0; i < 3; ++i) {
        if (Data::init->GetEquipList(i)[1] == "0") continue;
        const int row = ReadProp::init->Get(own->weaponID);
        if (row < 0 || ReadProp::init->Prop[static_cast<size_t>(row)].NumLimit.empty()) return;
        const int       b     = ReadProp::init->Prop[static_cast<size_t>(row)].NumLimit[0].BasisNum;
        // A reference into the level record, so the assignments below change the count the level
        // plays with. The clamp keeps a slot ID outside 0 to 2 from indexing past the array.
        int&            limit = CurrentLevel::init->weaponLimit[static_cast<size_t>(std::clamp(own->ID, 0, 2))];
        EquippedWeapon* shown =
            selected >= 0 && selected <= 2 ? hud->equippedWeapons[static_cast<size_t>(selected)].Get() : nullptr;
        engine::Text* count = hud->level_ItemIcon_TextText.Get();
        engine::Text* text  = shown ? shown->equippedText.Get() : nullptr;
        // A table amount of -1 stands for no limit: the counter is hidden and the slot's number
        // left blank.
        if (b == -1) {
            if (count) count->gameObject()->SetActive(false);
            if (text) text->text = "";
            limit = -1;
            return;
        }
        // A used-up weapon stays at 0. Only -1 is refilled, so switching away and back does not
        // bring new ammunition.
        if (limit == 0) return;
        if (count) count->gameObject()->SetActive(true);
        // With a table amount of 10 the first visit turns -1 into 10 and shows "x 10" in white.
        // Coming back with 3 left shows "x 3" in red. A weapon that starts with 3 is white at
        // first, because a fresh count is not a low one.
        const bool first = limit == -1;
        if (first) limit = b;
        const engine::Color c =
            engine::HtmlColor::Parse(first || limit > 3 ? "#FFFFFF" : "#FF0000").value_or(engine::Color::White());
        if (count) {
            count->text  = "x " + std::to_string(limit);
            count->color = c;
        }
        if (text) {
            text->text  = std::to_string(limit);
            text->color = c;
        }
        return;
    }
}

void UIManager::RefreshShop() {
    if (UIShop* shop = uIShop.Get()) shop->RefreshUIShop();
    if (UIMain* menu = uIMain.Get()) menu->RefreshWeapons();
}

void UIManager::RefreshTexts() {
    RefreshShop();
    RefreshPurchase();
    // The shop and the main page hold separate lists of cards for the weapons. A missing page
    // contributes a null pointer and is skipped.
    for (const auto* cards : {uIShop ? &uIShop->shopWeapon : nullptr, uIMain ? &uIMain->shopWeapon : nullptr})
        if (cards)
            for (const auto& ref : *cards)
                if (ShopItem* card = ref.Get()) card->ShowTexts();
    if (UILevelPage* levels = uILevelPage.Get()) levels->ShowMonthTitles();
    if (UIPet* pets = uIPet.Get())
        for (const auto& ref : pets->PetItems)
            if (PetItem* card = ref.Get()) card->ShowTexts();
}

// ---- menu-side weapon operations ----------------------------------------------------

const engine::Sprite* UIManager::ShopSprite(BaseDefine::ShopSpritesType type) const {
    const auto i = static_cast<size_t>(type);
    // A value outside the table gives null. A negative one is covered too, since the cast to
    // size_t makes it very large.
    return i < shopSprite.size() ? shopSprite[i] : nullptr;
}

void UIManager::EquipWeapon(int i, int shop, int mode) { menu_weapons::EquipWeapon(*this, i, shop, mode); }
void UIManager::BuyWeapon(int i) { menu_weapons::BuyWeapon(*this, i); }
void UIManager::RefreshPurchase() { menu_weapons::RefreshPurchase(*this); }
int  UIManager::CalculateItemPrice(int i) { return menu_weapons::CalculateItemPrice(i); }

// ---- outcome ------------------------------------------------------------------------

void UIManager::InitLevelStatsBar(int maxCount) {
    // The counters are reset before the HUD is looked for, so a missing HUD does not carry the
    // last level's count into this one.
    _currentCount = 0;
    _maxCount     = maxCount;
    UILevel* hud  = uILevel.Get();
    if (!hud) return;
    if (hud->level_LevelStatsBar_Text_MaxCountText)
        hud->level_LevelStatsBar_Text_MaxCountText->text = "/" + std::to_string(maxCount);
    if (hud->level_LevelStatsBar_Text_CurrentText)
        hud->level_LevelStatsBar_Text_CurrentText->text = std::to_string(_currentCount) + "%";
    if (hud->level_LevelStatsBar_FillImage) hud->level_LevelStatsBar_FillImage->fillAmount = 0;
}

// Adds to the count of zombies dealt with, updates the percentage and starts the win once the
// count is complete. The running total is kept even when there is no HUD to show it.
void UIManager::ModifyStatsBar(int num) {
    _currentCount += num;
    // A level without zombies has nothing to count (and would divide by zero).
    if (_maxCount <= 0) return;
    // With 30 zombies and 7 counted this is 23.33, shown as "23%".
    if (UILevel* hud = uILevel.Get(); hud && hud->level_LevelStatsBar_Text_CurrentText)
        hud->level_LevelStatsBar_Text_CurrentText->text =
            std::to_string(std::lround(1.0 / _maxCount * _currentCount * 100)) + "%";
    // Each call adds a routine of its own. Several at once fill the bar faster, but all stop at
    // the same share.
    StartCoroutine(Progress());
    // Tests for equality, so the win starts as the count lands on _maxCount and not again on a
    // later change beyond it.
    if (_currentCount == _maxCount) StartCoroutine("MoveCameraToCenter", MoveCameraToCenter());
}

// Reads its target anew in each round, so it follows a count that changes while it runs. For 7 of
// 30 the share is 0.233, and twelve steps of 0.02 bring the bar from 0 to 0.24.
engine::Routine UIManager::Progress() {
    while (true) {
        UILevel*         hud  = uILevel.Get();
        engine::UiImage* fill = hud ? hud->level_LevelStatsBar_FillImage.Get() : nullptr;
        if (!fill || _maxCount <= 0 || fill->fillAmount >= static_cast<float>(_currentCount) / _maxCount) co_return;
        fill->fillAmount += 0.02f;
        co_await engine::WaitForSeconds(0.01f);
    }
}

// Plays the end of a won level in sequence: control off, bar full, camera back, win animation, and
// Success when that animation completes. Nothing is settled until then, so stopping this routine
// early means that no win is recorded.
engine::Routine UIManager::MoveCameraToCenter() {
    HideBanner();
    if (ParabolaRay::init) SetShown(ParabolaRay::init->parabolaRayDot, false);
    isControl = false;
    isPlay    = false;
    ChangeComboView(0, 0);
    if (AiGenerate::aiGenerate) AiGenerate::aiGenerate->StopCoroutine("TimeDown");
    // Waits for the Progress routines to fill the bar before the HUD leaves. Without a bar image
    // there is nothing to wait for and the sequence goes on.
    while (true) {
        UILevel*         hud  = uILevel.Get();
        engine::UiImage* fill = hud ? hud->level_LevelStatsBar_FillImage.Get() : nullptr;
        if (!fill || fill->fillAmount >= 1) break;
        co_await engine::WaitForSeconds(0.01f);
    }
    if (UILevel* hud = uILevel.Get(); hud && hud->animator) hud->animator->SetBool("gameover", true);
    co_await engine::WaitForSeconds(0.5f);
    if (Player* player = Player::init) {
        player->ChangeAnimator(1, true, "daiji");
        player->SetComboEffect(-1);
    }
    // Moves the camera left by 0.1 per step until it is past kVictoryCameraX; one already beyond
    // it does not move. The camera is fetched in each round, so the loop also ends when there is
    // none.
    while (engine::Camera* camera = engine::Camera::main()) {
        if (camera->transform()->localPosition.x < kVictoryCameraX) break;
        camera->transform()->localPosition.x -= 0.1f;
        co_await engine::WaitForSeconds(0.01f);
    }
    Player* player = Player::init;
    if (!player) co_return;
    player->ChangeAnimator(1, false, "shengli");
    if (engine::Expect(AudioHolder::init, "AudioHolder"))
        AudioHolder::init->PlaySound(AudioHolder::init->missionCompleteClip);
    // The handler goes through UIManager::init instead of capturing this controller, which may be
    // gone when the animation ends. Should it fire more than once, isSettle turns the later calls
    // away.
    if (engine::SkeletonAnimation* skeleton = player->skeletonAnimation())
        if (engine::AnimationState* state = skeleton->GetAnimationState())
            state->Complete().Add([](engine::TrackEntry&) {
                if (UIManager::init) UIManager::init->Success();
            });
}

// Settles a won attempt: it reports, saves the win, shows the result and refreshes the pages that
// depend on progress. It does nothing if the attempt is already settled or if the level record,
// the save or the level table is missing.
void UIManager::Success() {
    if (isSettle || !CurrentLevel::init || !engine::Expect(Data::init, "Data") ||
        !engine::Expect(ReadLevel::init, "ReadLevel"))
        return;
    const int level = CurrentLevel::init->levelID;
    // The save and the reports number levels from 1, the table from 0: row 4 is level 5.
    const int n     = level + 1;
    if (level < 0 || level >= LevelRows()) return;
    const Level_struct& row = ReadLevel::init->Level[static_cast<size_t>(level)];
    Report(BaseDefine::GA_EVENT_LevelWin, {{"LevelID", std::to_string(loadLevelInfo ? loadLevelInfo->levelID : n)},
                                           {"duration", std::to_string(DurationBucket(LevelBeginTime))}});
    if (SDKFuc::instance) SDKFuc::instance->OutLevel(std::to_string(n), 0);
    // The rating box after levels 5 and 10, each once, never after the store page was opened.
    if ((level == 4 && Data::init->GetGPGuide() <= 0) || (level == 9 && Data::init->GetGPGuide() <= 1)) {
        ShowRatingPrompt();
        // The mark records how far the prompting has gone: 1 after level 5, 2 after level 10, and
        // 3 once TurnToGooglePlay has run, which fails both tests above.
        Data::init->SetGPGuide(level == 4 ? 1 : 2);
    }
    // Read before the write below, since 0 is what identifies a first clear. It decides the reward
    // and whether the current level moves on.
    const int w = WinCount(Data::init->GetLevelInfo(n));
    // The win is one write: the level's win count, the next level's unlock and
    // the stored current level land together, so a kill never leaves the next
    // level current but locked, or the level unwon (a replay would count as a
    // first clear again). The coins are the claim's, paid on the result panel.
    Data::init->WriteTogether([&] {
        // A replay leaves the stored level alone; otherwise winning an old level again would throw
        // the player's progress back.
        if (w == 0) Data::init->SetCurrentLevel(n + 1);
        Data::init->UpdateLevelInfo(n, w + 1);
        // The next level keeps its own win count, and the write is there for its unlocked flag.
        // After the last level there is no such record and nothing is written.
        if (const auto next = Data::init->GetLevelInfo(n + 1)) Data::init->UpdateLevelInfo(n + 1, WinCount(next));
    });
    if (UILevel* hud = uILevel.Get()) {
        // A level won before pays the table's reduced income; a first clear pays the first reward
        // entry, or 0 if the list is empty.
        if (w != 0) {
            hud->SetSettlement(true, row.IncomeDecay);
        } else {
            hud->SetSettlement(true, row.Reward.empty() ? 0 : row.Reward[0].Num);
            UnlockLevel();
            // The coin packs give the current level's amounts: the cards show what the store credits.
            RefreshPurchase();
        }
    }
    HideHandWeapons();
    // From here on a second Success or a Fail returns at once, and a relive video's late result is
    // dropped in PlayReliveVideo.
    isSettle = true;
    CloseGuideHints();
    if (UILevelPage* page = uILevelPage.Get()) page->RefreshLevelPage();
    if (AiGenerate::aiGenerate) AiGenerate::aiGenerate->Back_Off();
    Report(BaseDefine::GA_EVENT_Level, {{std::to_string(row.ID), "sucess"}});
}

void UIManager::ReadyToFail(engine::TrackEntry&) {
    // The caller attached this for one completion and detaches it itself.
    CanRelive();
}

// Decides what a defeat leads to: the relive panel while the attempt still allows it, otherwise
// the final loss. The panel's routine runs on the HUD, not on this controller.
void UIManager::CanRelive() {
    if (isRelive) {
        if (UILevel* hud = uILevel.Get()) hud->StartCoroutine("StartReliveUI", hud->StartReliveUI());
        return;
    }
    Debug::Log("CanRelive游戏失败！");
    GiveUpRelive();
}

void UIManager::RequestRelive() {
    // An SDK still starting is started; a video not loaded is asked for, so that a later press can succeed.
    if (CAdsManager* ads = CAdsManager::instance; ads && !ads->bAdInitSuccess) {
        ads->InitAdSDK();
        Tips(Strings::Text("tip.ad_not_ready", "AD not ready yet!"));
        return;
    }
    // Also catches a missing ads manager: the test above lets that case through, and
    // ReliveVideoReady then answers false.
    if (!ReliveVideoReady()) {
        if (CAdsManager* ads = CAdsManager::instance) ads->LoadVideo(ads->mPlacementId_rewardvideo_Revive);
        Tips(Strings::Text("tip.ad_not_ready", "AD not ready yet!"));
        return;
    }
    // The overlay and its timer come before the video call, so an ad that takes a moment to open
    // already has the screen covered.
    SetShown(uiADLoading, true);
    StartCoroutine("CloseLoadingUI", CloseLoadingUI());
    PlayReliveVideo();
    // The buttons change places, so that a second video cannot be requested from the same panel
    // while giving up stays possible.
    if (UILevel* hud = uILevel.Get()) {
        SetShown(hud->level_ReliveGiveUpBtnGB, true);
        SetShown(hud->level_ReliveBtnGB, false);
    }
}

bool UIManager::ReliveVideoReady() const {
    CAdsManager* ads = CAdsManager::instance;
    return ads && ads->bAdInitSuccess && ads->IsReadyVideo(ads->mPlacementId_rewardvideo_Revive);
}

// Reads the flag by which BackFromBackground decides whether a video is paid or counts as closed.
bool UIManager::VideoRewardPending() const { return CAdsManager::instance && CAdsManager::instance->bVideoADReward; }

void UIManager::PlayReliveVideo() {
    CAdsManager* ads = CAdsManager::instance;
    if (!ads) return;
    // The result can arrive long after this call, so the handler holds a reference it can test and
    // a copy of the attempt number. If attempt 7 opens the video and a restart makes it 8, the
    // result for 7 no longer matches.
    engine::Ref<UIManager> self(this);
    const int              attempt = levelAttempt;
    // Raised before the call, so that a result delivered from inside ClickVideoAds finds it set
    // and can lower it.
    reliveVideoOnScreen            = true;
    ads->ClickVideoAds(
        [self, attempt](int code, const std::string& type) {
            UIManager* manager = self.Get();
            if (!manager) return;
            // A result for an attempt already settled, or left for another, revives nobody.
            if (attempt != manager->levelAttempt || manager->isSettle) {
                manager->reliveVideoOnScreen = false;
                engine::SetShown(manager->uiADLoading, false);
                Debug::LogWarning("UIManager: a relive video's result (" + std::to_string(code) +
                                  ") came after its attempt was settled; nothing revived");
                return;
            }
            manager->DoRelive(code, type);
        },
        ads->mPlacementId_rewardvideo_Revive);
}

// Asks for a video only when none is ready, and tells the player so; with one ready it stays
// silent.
void UIManager::TryToLoadReviveADs() {
    CAdsManager* ads = CAdsManager::instance;
    if (!ads || ads->IsReadyVideo(ads->mPlacementId_rewardvideo_Revive)) return;
    ads->LoadVideo(ads->mPlacementId_rewardvideo_Revive);
    Tips(Strings::Text("tip.ad_not_ready", "AD not ready yet!"));
}

// Acts on a video's result code. Code 1 means the reward was earned and 3 that the video was
// closed without it, the same two codes BackFromBackground delivers.
void UIManager::DoRelive(int code, const std::string&) {
    SetShown(uiADLoading, false);
    reliveVideoOnScreen = false;
    switch (code) {
        case 1:
            Debug::Log("播放成功");
            if (Player::init) Player::init->bRevive = true;
            if (UILevel* hud = uILevel.Get()) SetShown(hud->level_ReliveGB, false);
            MaskFade(0.5f);
            break;
        case 3:
            Debug::Log("关闭视频广告！");
            GiveUpRelive();
            break;
        // The remaining codes only log. The relive panel stays up, and RequestRelive has put the
        // give-up button on it, so the player still has a way out.
        case 2: Debug::Log("播放失败"); break;
        case 4: Debug::Log("加载失败"); break;
        case 5: Debug::Log("加载成功"); break;
        default: Debug::Log("播放取消"); break;
    }
}

void UIManager::GiveUpRelive() {
    Debug::Log("游戏失败！");
    if (Player::init) Player::init->Fail();
    Fail(0);
}

// Settles a lost attempt; its argument is not used. It mirrors Success but writes no level
// progress, and it returns at once if the attempt is already settled.
void UIManager::Fail(int) {
    if (isSettle) return;
    const int n = (CurrentLevel::init ? CurrentLevel::init->levelID : 0) + 1;
    Report(BaseDefine::GA_EVENT_LevelFailed, {{"LevelID", std::to_string(loadLevelInfo ? loadLevelInfo->levelID : n)},
                                              {"duration", std::to_string(DurationBucket(LevelBeginTime))}});
    // The second argument tells the outcome: 1 for a loss here, 0 for a win in Success.
    if (SDKFuc::instance) SDKFuc::instance->OutLevel(std::to_string(n), 1);
    UILevel* hud = uILevel.Get();
    if (hud && hud->animator) hud->animator->SetBool("gameover", true);
    if (engine::Expect(AudioHolder::init, "AudioHolder"))
        AudioHolder::init->PlaySound(AudioHolder::init->missionFailedClip);
    if (ParabolaRay::init) SetShown(ParabolaRay::init->parabolaRayDot, false);
    if (hud) hud->SetHitsInfo(0);
    HideHandWeapons();
    // Stops the level's countdown, so that the clock does not run on behind the result panel.
    if (AiGenerate::aiGenerate) AiGenerate::aiGenerate->StopCoroutine("TimeDown");
    if (hud) hud->SetSettlement(false, 0);
    CloseGuideHints();
    isSettle = true;
    if (AiGenerate::aiGenerate) AiGenerate::aiGenerate->Back_Off();
}

void UIManager::HideBanner() {
    if (ADManager::instance) ADManager::instance->HideBannerView();
}

void UIManager::ShowRatingPrompt() {
    // The main menu's rating box; it is seen when the player is back in the menu.
    if (UIMain* menu = uIMain.Get())
        if (GameObject* box = engine::FindOptionalNode<GameObject>(menu, "GPTipsBox")) box->SetActive(true);
}

void UIManager::HideHandWeapons() {
    if (!ParabolaRay::init) return;
    for (const auto& held : ParabolaRay::init->weapon) SetShown(held, false);
}

void UIManager::UnlockLevel() {
    if (UILevelPage* page = uILevelPage.Get()) page->UnlockLevel();
}

void UIManager::NextOrLast(int dir) {
    if (UILevelPage* page = uILevelPage.Get()) page->PageUpAndDown(dir);
}

void UIManager::ChangeComboView(int mode, int value) {
    UILevel* hud = uILevel.Get();
    if (!hud) return;
    // Mode 0 shows the given number of hits, mode 1 clears the display whatever the value is, and
    // other modes change nothing.
    if (mode == 0)
        hud->SetHitsInfo(value);
    else if (mode == 1)
        hud->SetHitsInfo(0);
}

// ---- floating damage numbers ------------------------------------------------------

UIManager::DamageLabel UIManager::DamageNumberLabel(double damage, const std::string& color, int fontSize,
                                                    bool hitMarks) {
    // Halves round away from zero, so 12.5 shows as 13, and damage below one half shows as 0. The
    // colour test that follows compares text, so a head shot has to be passed with the very
    // spelling of kHeadColor.
    DamageLabel label{std::to_string(std::llround(damage)), fontSize};
    // Head shots read by more than their colour: larger, behind a star.
    if (hitMarks && color == AiHurt::kHeadColor && fontSize >= AiHurt::kHeadFontSize) {
        label.text     = std::string(kHeadShotMark) + label.text;
        label.fontSize = fontSize + 2;
    }
    return label;
}

void UIManager::SpawnDamgeText(engine::Vector3 pos, double damage, const std::string& color, int fontSize) {
    // The save may be missing: numbers are then shown, but without the head-shot marks.
    Data* data = Data::init;
    if (data && !data->GetDamageNumbers()) return;  // switched off on the settings page
    // Made on first use, and made again when the earlier pool object has gone away.
    if (!damageTextPool) {
        GameObject* made = engine::Runtime::Current().Templates().Instantiate(kDamageTextPool);
        damageTextPool   = made ? made->GetComponent<DamageTextPool>() : nullptr;
        if (!damageTextPool) {
            Debug::LogError("UIManager: no damage-number pool (template " + std::string(kDamageTextPool) + ")");
            return;
        }
    }
    DamageTextPool* pool = damageTextPool.Get();
    GameObject*     obj  = pool->CreatDamageText();
    if (!obj) return;
    obj->transform()->SetPosition(pos);
    engine::TextMesh* label = obj->GetComponentInChildren<engine::TextMesh>(true);
    if (!label) return;  // the copy stays handed out
    const DamageLabel shown = DamageNumberLabel(damage, color, fontSize, data && data->GetHitMarks());
    label->text             = shown.text;
    // The template's character size turns font size into world units.
    label->fontSize = shown.fontSize;
    // A colour text that cannot be parsed leaves the label in the colour it has.
    if (auto parsed = engine::HtmlColor::Parse(color)) label->color = *parsed;
    obj->SetActive(true);
    // A copy taken back in the middle of its animation may still carry an enlarged scale.
    obj->transform()->localScale = {1, 1, 1};
    // The number's animation belongs to the controller; a controller without an
    // object (a headless test) leaves it to the pool.
    engine::Component* owner = gameObject() && gameObject()->ActiveInHierarchy()
                                   ? static_cast<engine::Component*>(this)
                                   : static_cast<engine::Component*>(pool);
    owner->StartCoroutine(MoveToTopHide(obj));
}

// Animates one number over 41 steps: a quick rise while growing, a short rest, a shrink in place,
// then a slower rise. At the end it goes back to the pool, unless the pool has given the object to
// a newer number in the meantime.
engine::Routine UIManager::MoveToTopHide(engine::Ref<GameObject> obj) {
    const int   combo = Player::init ? Player::init->combo : 0;
    // The pop grows with the combo and is capped: 0.6 without one, 1.1 at a combo of 5, and 1.8
    // from 12 on.
    const float pop   = std::min(combo * 0.1f, 1.2f) + 0.6f;
    // A number the full pool has taken for a newer one is that one's now.
    auto stamp = [this, &obj] {
        DamageTextPool* pool = damageTextPool.Get();
        return pool ? pool->HandOutStamp(obj.Get()) : 0;
    };
    // Taken before the first wait, while the object is surely this number's own. A different stamp
    // later on means it has been handed out again, and touching it would disturb the newer number.
    const int mine = stamp();
    // Steps 40 to 38 rise 0.06 each, 37 to 28 stand still and 27 to 0 rise 0.03 each: 0.18 + 0.84
    // = 1.02 units in all.
    for (int i = 40; i >= 0; --i) {
        GameObject* number = obj.Get();
        if (!number || stamp() != mine) co_return;
        engine::Transform* at = number->transform();
        if (i > 37)
            at->localPosition.y += 0.06f;
        else if (i <= 27)
            at->localPosition.y += 0.03f;
        if (i > 37) {
            // Three steps of half the pop: with 0.6 the scale goes from 1 to 1.9.
            at->localScale.x += pop * 0.5f;
            at->localScale.y += pop * 0.5f;
        } else if (i >= 28 && i <= 32) {
            // Five steps of a quarter of the pop take less than the growth gave: 1.9 comes down to
            // 1.15. The lower bound of 1 keeps the number from becoming smaller than it started.
            at->localScale.x = std::max(1.0f, at->localScale.x - pop * 0.25f);
            at->localScale.y = std::max(1.0f, at->localScale.y - pop * 0.25f);
        }
        co_await engine::WaitForSeconds(0.01f);
    }
    if (GameObject* number = obj.Get(); number && stamp() == mine) {
        // Back to scale 1 before it is returned, so the next user does not inherit the leftover
        // 0.15.
        number->transform()->localScale = {1, 1, number->transform()->localScale.z};
        if (DamageTextPool* pool = damageTextPool.Get())
            pool->DeleteDamageText(number);
        else
            number->SetActive(false);
    }
}

// ---- the app sent to the background and back ------------------------------------

// The store page: settings of the build, which a compile definition may change.
#ifndef UV_STORE_HOST
#define UV_STORE_HOST "https://play.google.com"
#endif
#ifndef UV_PACKAGE_ID
#define UV_PACKAGE_ID "com.veltagames.undeadvolley"
#endif

// Does at once what LoadAsync does after its scene has come in, without the second's wait. It
// needs the level card and the level record; without either it changes nothing.
void UIManager::FinishLevelSetup() {
    LevelInfo* level = loadLevelInfo.Get();
    if (!level || !CurrentLevel::init) return;
    const int row = level->levelID - 1;
    // The spawner takes a changed row before its first spawn, and tells CurrentLevel.
    if (AiGenerate::aiGenerate) AiGenerate::aiGenerate->levelID = row;
    CurrentLevel::init->deathCount = 0;
    InitMainSceneScale();
    InitLevelStatsBar(level->maxCount);
    if (UILevel* hud = uILevel.Get(); hud && hud->level_Timer_textText)
        hud->level_Timer_textText->text = std::to_string(level->time);
    if (UILevelPage* page = uILevelPage.Get()) page->SetActive(false);
}

bool UIManager::LevelSceneIn() const {
    // While a restart or the next level waits for the last scene to go, the open
    // "MainScene" is the old one: finishing that would start a level that is being unloaded.
    if (unloading && !unloading->IsDone()) return false;
    return MainSceneOpen() && CurrentLevel::init;
}

void UIManager::OnApplicationPause(bool paused) {
    if (paused)
        GoneToBackground();
    else
        BackFromBackground();
}

// Leaves no load half done while the app is away. A level whose scene is in is finished on the
// spot; a load still waiting for its scene is given up in favour of the main menu; in other states
// only the report is sent.
void UIManager::GoneToBackground() {
    // Noted before the branches, because both of them close the loading page.
    const bool loadingShown = Shown(uILoading_Page.Get());
    if (LevelSceneIn() && (CurrentLevel::init->isBenpaoING || loadingShown)) {
        // Always with the player at the battle position: RunEnd(false) would leave
        // them at the run-in's start, outside the view, where no aim can begin.
        AfterLevelLoaded(true);
    } else if (loadingShown) {
        // The level scene is not in yet: the start is given up and the player comes
        // back to the main menu (the load must not go on and start a level there).
        StopCoroutine("LoadAsync");
        // Lowered here because the stopped routine can no longer do it.
        levelLoading = false;
        // Stopping the routine does not stop the scene load itself, so a second routine waits for
        // the scene and removes it when it arrives.
        if (async && !async->IsDone()) StartCoroutine("DropAbandonedLevel", DropAbandonedLevel(async));
        if (UILoadingPage* page = uILoading_Page.Get()) {
            page->SetActive(false);
            if (page->loadingPage_FillImage) page->loadingPage_FillImage->fillAmount = 0;
        }
        if (UILevel* hud = uILevel.Get()) hud->SetActive(false);
        if (UIMain* menu = uIMain.Get()) menu->SetActive(true);
        Home();
        MaskFade();
        engine::Time::SetTimeScale(1);
    }
    try {
        // Sent after the branches, so it names the page the player will come back to: a load given
        // up is reported as the main menu, not as the loading page.
        if (SDKFuc::instance) SDKFuc::instance->LogEvent("LeaveGame:" + GetCurrentUI());
    } catch (const std::exception& ex) {
        Debug::LogWarning(std::string("UIManager: the leave-game report failed: ") + ex.what());
    } catch (...) {
        Debug::LogWarning("UIManager: the leave-game report failed");
    }
}

// Holds the operation by value, which keeps it alive even if the member async is given a newer
// load.
engine::Routine UIManager::DropAbandonedLevel(std::shared_ptr<engine::SceneOperation> op) {
    co_await std::shared_ptr<engine::AsyncOperation>(op);
    // A level started in the meantime loads over it itself.
    if (!levelLoading && MainSceneOpen()) UnloadMain();
}

// Freezes the level behind its pause page and tells whether it did. With the result or relive
// panel up it changes nothing and returns false, since those panels already hold the level and the
// pause page would cover them.
bool UIManager::ShowAwayPause() {
    UILevel*   hud        = uILevel.Get();
    auto       shownPanel = [](const engine::Ref<GameObject>& o) { return o && o->ActiveInHierarchy(); };
    const bool panelUp    = hud && (shownPanel(hud->level_SettlementGB) || shownPanel(hud->level_ReliveGB));
    if (panelUp) return false;
    if (hud) SetShown(hud->level_PausePageGB, true);
    engine::Time::SetTimeScale(0);
    isControl = false;
    isPlay    = false;
    return true;
}

// Pausing lowers isPlay, so losing the focus again before the player goes on does nothing more.
void UIManager::OnApplicationFocus(bool focused) {
    // Another window came in front during play: the level waits on its pause page,
    // as it does after a return from the background.
    if (!focused && MainSceneOpen() && isPlay && !isSettle && ShowAwayPause())
        Debug::Log("UIManager: the window lost the focus; the level is paused");
}

void UIManager::BackFromBackground() {
    // A video that granted its reward while the game was away is paid now; such a
    // return does not pause the level.
    bool delivered = false;
    if (CAdsManager* ads = CAdsManager::instance; ads && ads->bWatchVideoAD) {
        // The codes are those DoRelive understands: 1 pays the reward, 3 counts as closing the
        // video early.
        ads->DoVideoAdsCallBack(ads->bVideoADReward ? 1 : 3);
        Debug::Log("UIManager: the video's result is delivered on the return from the background");
        ads->bWatchVideoAD = false;
        delivered          = true;
    }
    if (MainSceneOpen()) {
        if (!delivered) ShowAwayPause();
        if (AiGenerate::aiGenerate) AiGenerate::aiGenerate->isMoving = false;
    }
    // While the level table is still loading, LoadGame will set up the free-coin bank itself;
    // after a settled attempt the result panel is left alone.
    if (isLevelLoad || isSettle) return;
    if (UIFreeCoin* bank = uIFreeCoin.Get()) {
        // Brought up to date after the time away, before the reward is compared. The choice
        // between the two boxes is the one LoadGame makes, but they open only over the main menu.
        bank->InitFreeCoin();
        if (reward >= BaseDefine::FreeCoin_Double_limit && Shown(uIMain.Get())) {
            if (UIADRewardTip* offer = uIADRewardTip.Get()) offer->OpenUI(reward);
        } else if (UIOfflineMsgBox* box = uIOfflineMsgBox.Get(); box && Shown(uIMain.Get())) {
            box->InitOfflineMsgBox();
        }
    }
}

std::string UIManager::StorePageUrl() { return std::string(UV_STORE_HOST) + "/store/apps/details?id=" + UV_PACKAGE_ID; }

void UIManager::TurnToGooglePlay() {
    // Stored before the address is opened, so the rating box stays away from then on even if this
    // device cannot open the page.
    if (Data::init) Data::init->SetGPGuide(3);
    const std::string  url    = StorePageUrl();
    engine::UrlOpener* opener = engine::Runtime::Current().Service<engine::UrlOpener>();
    if (!opener) {
        Debug::LogWarning("UIManager.TurnToGooglePlay: this device opens no addresses; not opened: " + url);
        return;
    }
    opener->Open(url);
}
