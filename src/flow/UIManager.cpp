#include "flow/UIManager.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLetter.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadPet.h"
#include "data/ReadPlayer.h"
#include "data/ReadProp.h"
#include "data/ReadRecharge.h"
#include "data/ReadUpgradeInfo.h"
#include "data/TableLoadReport.h"
#include "data/TableLoader.h"
#include "flow/AudioHolder.h"
#include "flow/UIFadeMask.h"
#include "flow/UILoadErrorPage.h"
#include "flow/UILoading.h"
#include "flow/UILoadingPage.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/device/Clock.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"
#include "services/SDKFuc.h"
#include "ui/level/UILevel.h"
#include "ui/menu/UIADMsgBox.h"
#include "ui/menu/UIADRewardTip.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UIFreeCoin.h"
#include "ui/menu/UILetter.h"
#include "ui/menu/UILevelPage.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIOfflineMsgBox.h"
#include "ui/menu/UIPet.h"
#include "ui/menu/UIShop.h"

using engine::Debug;
using engine::FindNode;
using engine::GameObject;

UIManager* UIManager::init = nullptr;

namespace {

// Canvas units per world unit at the reference resolution: the fog strips of the
// level-loading page are interface pictures, so a rise in world units becomes this.
constexpr float kPixelsPerUnit = 100;
constexpr float kFogRise       = 2.02f;  // world units

// `value` with one decimal, rounded half away from zero.
std::string OneDecimal(float value) {
    const long long tenths = std::llround(static_cast<double>(value) * 10.0);
    const long long whole  = tenths / 10;
    const long long digit  = std::llabs(tenths % 10);
    return (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(digit);
}

// The short coin format: "K" from `kFrom`, "M" from a million; divided and rounded
// down in 32-bit floats, as the amounts have always been shown.
std::string ShortAmount(int num, int kFrom) {
    if (num >= 1000000) return OneDecimal(std::floor(static_cast<float>(num) / 100000.0f) / 10.0f) + "M";
    if (num >= kFrom) return OneDecimal(std::floor(static_cast<float>(num) / 100.0f) / 10.0f) + "K";
    return std::to_string(num);
}

// The upgrade curves grow record by record into their holder; one left from an
// earlier launch would make every curve of this one a duplicate.
void ForgetPublishedTables() {
    ReadLevel::init.reset();
    ReadMonster::init.reset();
    ReadPlayer::init.reset();
    ReadProp::init.reset();
    ReadPet::init.reset();
    ReadRecharge::init.reset();
    ReadLetter::init.reset();
    ReadUpgradeInfo::instance.reset();
}

bool Shown(const engine::Component* page) { return page && page->gameObject()->ActiveInHierarchy(); }

const engine::Sprite* LoadPicture(const nlohmann::json& value, const std::string& where) {
    if (!value.is_string()) throw engine::TemplateError(where + ": expected a picture path, found " + value.dump());
    return engine::RenderSystem::Assets().Textures().Load(value.get<std::string>());
}

}  // namespace

void UIManager::Register() { engine::ComponentRegistry::Add<UIManager>("UIManager"); }

engine::DateTime UIManager::Now() {
    engine::Clock* clock = engine::Runtime::Current().Service<engine::Clock>();
    if (!clock) throw std::logic_error("UIManager: the runtime provides no engine::Clock");
    return clock->Now();
}

void UIManager::Configure(const nlohmann::json& fields, const std::string& where) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key != "sceneBGPlanA" && key != "sceneBGPlanB")
            throw engine::TemplateError(where + ": unknown field \"" + key + "\"");
        if (!it->is_array() || it->size() != 2)
            throw engine::TemplateError(where + "." + key + ": expected two picture paths, found " + it->dump());
        auto& plan = key == "sceneBGPlanA" ? sceneBGPlanA : sceneBGPlanB;
        for (size_t i = 0; i < 2; ++i) plan[i] = LoadPicture((*it)[i], where + "." + key + "[" + std::to_string(i) + "]");
    }
}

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
    bound           = true;
}

void UIManager::ResolveReferences(GameObject*) { Bind(); }

void UIManager::Awake() {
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
    ForgetPublishedTables();
    TableLoadReport::Clear();
    TableLoadReport::Connect(this);
}

void UIManager::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    if (Data::init) {
        // On a first launch these create the timestamps the free-coin bank counts from.
        Data::init->GetDateTime();
        Data::init->GetFirstTime();
    } else {
        Debug::LogError("UIManager: there is no save store (Data) in the start-up scene");
    }
    InitUIScale();
    engine::Time::SetTargetFrameRate(60);
    if (!TableLoadReport::HasFaults()) StartCoroutine("LoadGame", LoadGame());
}

void UIManager::OnDestroy() {
    try {
        if (SDKFuc::instance) SDKFuc::instance->LogEvent("LeaveGame:" + GetCurrentUI());
    } catch (const std::exception& ex) {
        Debug::LogWarning(std::string("UIManager: the leave-game report failed: ") + ex.what());
    }
    TableLoadReport::Disconnect(this);
    if (init == this) init = nullptr;
}

engine::AudioSource* UIManager::Audio() const { return audioSource.Get(); }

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

void UIManager::InitMainSceneScale() {
    if (engine::Screen::Height() <= 0) return;
    const float r = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (r > kAspectBoundary) return;
    // A taller view, so the battlefield's ground stays on screen.
    if (engine::Camera* camera = engine::Camera::main()) camera->orthographicSize = 7.2f;
    // Still to come with the level scene's player: hide StaticBG1, show StaticBG2 and
    // put the player's wall half a unit beyond the right screen edge at y 46.35.
}

void UIManager::MaskFade() {
    if (UIFadeMask* mask = uIFadeMask.Get()) mask->MaskFade();
}

void UIManager::MaskFade(float delay) {
    if (UIFadeMask* mask = uIFadeMask.Get()) mask->MaskFade(delay);
}

std::string UIManager::GetCurrentUI() const {
    if (Shown(uIMain.Get())) return "MainUI";
    if (Shown(uILoading_Page.Get())) return "LoadingLevel";
    if (UILevel* hud = uILevel.Get(); Shown(hud)) {
        GameObject* settlement = hud->level_SettlementGB.Get();
        return settlement && settlement->ActiveInHierarchy() ? "LevelSettlement" : "LevelUI";
    }
    return "Other";
}

int UIManager::GetCurrentLevelIndex() const {
    const int rows = ReadLevel::init ? static_cast<int>(ReadLevel::init->Level.size()) : 0;
    const int index = Data::init ? Data::init->GetCurrentLevel() - 1 : 0;
    if (rows == 0 || index < 0) return 0;
    return index < rows ? index : rows - 1;
}

std::string UIManager::Convert(int num) { return ShortAmount(num, 100000); }
std::string UIManager::Convert_Normal(int num) { return ShortAmount(num, 1000); }

int UIManager::DeConvert(std::string_view numText) {
    std::string text(numText);
    float       scale = 0;
    if (size_t k = text.find('K'); k != std::string::npos) {
        text.erase(k, 1);
        scale = 1000;
    } else if (size_t m = text.find('M'); m != std::string::npos) {
        text.erase(m, 1);
        scale = 1000000;
    }
    const char* first = text.data();
    const char* last  = text.data() + text.size();
    if (scale > 0) {
        float value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last) return static_cast<int>(value * scale);
    } else {
        int value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last) return value;
    }
    Debug::LogWarning("UIManager.DeConvert: \"" + std::string(numText) + "\" is not a coin amount; read as 0");
    return 0;
}

void UIManager::Tips(const std::string& text) {
    GameObject* box = uITips.Get();
    if (!box) return;
    engine::Text* label = box->GetComponentInChildren<engine::Text>(true);
    if (!label) return;
    label->text = text;
    box->SetActive(true);
    StartCoroutine(Hide(uITips));
}

engine::Routine UIManager::Hide(engine::Ref<GameObject> obj) {
    co_await engine::WaitForSeconds(2);
    if (GameObject* target = obj.Get()) target->SetActive(false);
}

void UIManager::RefreshMoney() {
    StopCoroutine("RefreshM");
    StartCoroutine("RefreshM", RefreshM());
}

void UIManager::SetCoinTexts(const std::string& text) {
    if (UIShop* shop = uIShop.Get(); shop && shop->coinValue) shop->coinValue->text = text;
    if (UILevel* hud = uILevel.Get(); hud && hud->level_coinBar_textText) hud->level_coinBar_textText->text = text;
    if (UIMain* menu = uIMain.Get(); menu && menu->main_CoinBar_textText) menu->main_CoinBar_textText->text = text;
    if (UILetter* letters = uILetter.Get(); letters && letters->letter_coinBar_Text)
        letters->letter_coinBar_Text->text = text;
}

engine::Routine UIManager::RefreshM() {
    UIMain* menu = uIMain.Get();
    if (!Data::init || !menu || !menu->main_CoinBar_textText) co_return;
    const std::string shown = menu->main_CoinBar_textText->text;
    long long         from  = DeConvert(shown);
    const long long   to    = DeConvert(Convert(Data::init->GetMoney()));
    long long         step  = 1;
    if (shown.find('K') != std::string::npos) step = 100;
    else if (shown.find('M') != std::string::npos) step = 100000;
    // At most about a hundred steps, however far the balance moved.
    const long long distance = std::llabs(to - from);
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
    if (Data::init) SetCoinTexts(Convert(Data::init->GetMoney()));
}

void UIManager::ChangeSound(int mode) {
    if (Data::init) Data::init->SetSound(mode);
}

void UIManager::ChangeMusic(int mode) {
    if (Data::init) Data::init->SetMusic(mode);
}

void UIManager::AddLoadingBar(float value) { loadingBarV += value; }
void UIManager::LevelTableLoaded() { isLevelLoad = false; }
void UIManager::PropTableLoaded() { isPropLoad = false; }

void UIManager::TableLoadFailed(const TableFault& fault) {
    // The log line names the fault on its own; the page lists every fault so far.
    Debug::LogError("The game cannot start: " + fault.Text());
    ShowLoadError();
}

void UIManager::ShowLoadError() {
    StopCoroutine("LoadGame");
    std::string faults;
    for (const TableFault& fault : TableLoadReport::Faults()) faults += (faults.empty() ? "" : "\n") + fault.Text();
    if (UILoading* bar = uILoading.Get()) bar->SetActive(false);
    if (UILoadErrorPage* page = uILoadErrorPage.Get()) page->Show(faults);
}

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

engine::Routine UIManager::LoadGame() {
    float loadingValue = 0;
    Debug::Log("加载开始");
    while (isLevelLoad || isPropLoad || loadingValue < 100) {
        Debug::Log("加载中");
        while (loadingValue <= 100) {
            // The two loaders bring the target to exactly 100, which the climb would
            // stop at; 101 lets the value step past 100 and end both loops.
            if (loadingBarV == 100) loadingBarV = 101;
            if (loadingValue != loadingBarV) loadingValue += kLoadingStep;
            co_await engine::WaitForSeconds(kLoadingTick);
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

    uILoading->SetActive(false);
    uIMain->SetActive(true);
    uIMain->InitMainUI();
    uILevelPage->InitLevel();
    uIShop->InitShop();
    if (IsOpenLetter) uILetter->InitLetter();
    uIPet->InitPetUI();
    uIDailyReward->InitDailyReward();
    uIFreeCoin->InitFreeCoin();
    if (reward >= BaseDefine::FreeCoin_Double_limit) uIADRewardTip->OpenUI(reward);
    Debug::Log("初始化所有界面");
    if (AudioHolder* audio = AudioHolder::init; audio && audio->musicManager.size() > 1)
        if (engine::AudioSource* menuMusic = audio->musicManager[1].Get()) menuMusic->Play();
}

engine::Routine UIManager::LogoFadeOut() {
    co_await engine::WaitForSeconds(5.01f);
    UIMain* menu = uIMain.Get();
    while (menu && menu->logoObj && menu->logoObj->color.a > 0) {
        menu->logoObj->color.a -= 0.02f;
        co_await engine::WaitForSeconds(0.01f);
        menu = uIMain.Get();
    }
}
