/*
 * Turns a press on a reward offer into a rewarded video, and the video's result code into a
 * payout. NormalAD, TripleLevelReward and DayGiftReward give a placement and a handler to
 * RequestVideo, which checks the SDK, puts up the loading overlay and passes the handler on
 * through CAdsManager::ClickVideoAds. The handler takes the overlay down and pays on code 1,
 * either through a std::function set by a page or through the connected AdRewardListener. Triple
 * plays no video and delivers code 1 itself. Other code reaches the component through `instance`,
 * which is set in Start.
 */
#include "services/ADManager.h"

#include <exception>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/Strings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "services/AdRewardListener.h"
#include "services/CAdsManager.h"
#include "services/SDKFuc.h"

using engine::Debug;

ADManager* ADManager::instance = nullptr;

namespace {

// Does nothing without an SDKFuc instance and swallows whatever `send` throws. Handlers report
// before they pay, so an exception let out here would cost the player the reward.
template <class F>
void Report(F&& send) {
    try {
        if (SDKFuc::instance) send(*SDKFuc::instance);
    } catch (const std::exception& ex) {
        Debug::LogWarning(std::string("ADManager: an advertising report failed: ") + ex.what());
    } catch (...) {
        Debug::LogWarning("ADManager: an advertising report failed");
    }
}

void Tips(const std::string& text) {
    if (AdRewardListener* game = engine::Expect(AdRewardListener::Connected(), "UIManager")) game->AdTip(text);
}

AdRewardListener* Game() { return AdRewardListener::Connected(); }

// The log line of a result code no handler pays for.
const char* Unpaid(int code) {
    // Codes as the handlers read them: 1 paid (never passed here), 2 play failed, 3 play
    // cancelled, 4 load failed, 5 load succeeded. An unknown code reads as cancelled.
    switch (code) {
        case 2: return "播放失败";
        case 3: return "播放取消";
        case 4: return "加载失败";
        case 5: return "加载成功";
        default: return "播放取消";
    }
}

}  // namespace

void ADManager::Register() { engine::ComponentRegistry::Add<ADManager>("ADManager"); }

void ADManager::Start() {
    instance = this;
    if (!uiADLoading)
        if (engine::Transform* child = transform()->Find("ADLoading")) uiADLoading = child->gameObject();
}

void ADManager::OnDestroy() {
    // A newer ADManager may already have published itself; only the component that `instance`
    // points to may clear it.
    if (instance == this) instance = nullptr;
}

void ADManager::ShowLoading() {
    if (engine::GameObject* overlay = uiADLoading.Get()) overlay->SetActive(true);
    // The overlay comes down after one second even if no result ever arrives; a handler that runs
    // earlier hides it sooner, and the second hide then changes nothing.
    StartCoroutine("CloseLoadingUI", CloseLoadingUI());
}

void ADManager::HideLoading() {
    if (engine::GameObject* overlay = uiADLoading.Get()) overlay->SetActive(false);
}

engine::Routine ADManager::CloseLoadingUI() {
    co_await engine::WaitForSeconds(1);
    HideLoading();
}

void ADManager::RequestVideo(const std::string& placement, const char* offerType, const char* position,
                             void (ADManager::*handler)(int, const std::string&)) {
    // Three outcomes: SDK not up, so initialise it; video ready, so play it and return; video not
    // ready, so load it. The first and last fall through to the tip at the end.
    CAdsManager* ads = CAdsManager::instance;
    if (!ads) {
        Tips(Strings::Text("tip.ad_not_ready", kNotReady));
        return;
    }
    if (!ads->bAdInitSuccess) {
        ads->InitAdSDK();
    } else if (ads->IsReadyVideo(placement)) {
        Report([&](SDKFuc& s) {
            s.LogEvent(BaseDefine::GA_EVENT_WatchAdvert, {{"Type", offerType}});
            s.LogEvent(BaseDefine::GA_EVENT_VideoAD, {{"AdPosition", position}});
        });
        ShowLoading();
        // The result can arrive after this component is gone, so the callback holds a Ref rather
        // than `this` and drops the result when Get() gives null.
        engine::Ref<ADManager> self(this);
        ads->ClickVideoAds(
            [self, handler](int code, const std::string& type) {
                if (ADManager* manager = self.Get()) (manager->*handler)(code, type);
            },
            placement);
        Report([](SDKFuc& s) { s.LogEvent(BaseDefine::GA_EVENT_ShowVideoAD); });
        return;
    } else {
        ads->LoadVideo(placement);
    }
    Tips(Strings::Text("tip.ad_not_ready", kNotReady));
}

void ADManager::NormalAD() {
    // The null check is needed here as well as in RequestVideo, because the placement id is read
    // from the manager before the call.
    if (CAdsManager* ads = CAdsManager::instance)
        RequestVideo(ads->mPlacementId_rewardvideo_TimeReward, "NormalAD", "BankDouble", &ADManager::isNormalAD);
    else
        Tips(Strings::Text("tip.ad_not_ready", kNotReady));
}

void ADManager::TripleLevelReward() {
    if (CAdsManager* ads = CAdsManager::instance)
        RequestVideo(ads->mPlacementId_rewardvideo_TripleReward, "Triple", "GameWin",
                     &ADManager::isPlayTripleAdsForLevelReward);
    else
        Tips(Strings::Text("tip.ad_not_ready", kNotReady));
}

void ADManager::DayGiftReward(GiftRequester requester) {
    // Stored before the request because the result handler receives only a code and a type;
    // isDayGiftReward reads this field to choose the payout.
    giftRequester = requester;
    if (CAdsManager* ads = CAdsManager::instance)
        RequestVideo(ads->mPlacementId_rewardvideo_GiftReward, "DayGift", "SignDouble", &ADManager::isDayGiftReward);
    else
        Tips(Strings::Text("tip.ad_not_ready", kNotReady));
}

void ADManager::Triple() {
    Report([](SDKFuc& s) { s.LogEvent(BaseDefine::GA_EVENT_WatchAdvert, {{"Type", "Triple"}}); });
    ShowLoading();
    // The offline reward is tripled without a video.
    if (CAdsManager* ads = CAdsManager::instance) {
        engine::Ref<ADManager> self(this);
        // Takes the same route as a video result: the callback is stored, called at once with code
        // 1 and then cleared, so that no later video result can pay the offline reward again.
        ads->videoAdsCallBack = [self](int code, const std::string& type) {
            if (ADManager* manager = self.Get()) manager->isPlayTripleAds(code, type);
        };
        ads->videoAdsCallBack(1, "0");
        ads->videoAdsCallBack = nullptr;
    } else {
        isPlayTripleAds(1, "0");
    }
}

void ADManager::isNormalAD(int code, const std::string&) {
    // Comes before the code is looked at, so the overlay goes away on failure and cancellation
    // too.
    HideLoading();
    if (code != 1) {
        Debug::Log(Unpaid(code));
        return;
    }
    Report([](SDKFuc& s) { s.LogEvent(BaseDefine::GA_EVENT_WatchSuccessAdvert, {{"Type", "NormalAD"}}); });
    // Calling an empty std::function throws, so an offer whose page has set no payout is logged
    // instead.
    if (freeCoinADDouble)
        freeCoinADDouble();
    else
        Debug::LogWarning("ADManager: the free-coin bank set no payout; nothing paid");
    Debug::Log("播放成功");
}

void ADManager::isPlayTripleAdsForLevelReward(int code, const std::string&) {
    HideLoading();
    AdRewardListener* game = Game();
    if (code == 1) {
        if (game) game->LevelRewardTripled();
        return;
    }
    Debug::Log(Unpaid(code));
    // Only a video closed early (3) is passed on to the game; after codes 2, 4 and 5 nothing but
    // the log line is written.
    if (code == 3 && game) game->LevelRewardVideoClosed();
}

void ADManager::isDayGiftReward(int code, const std::string&) {
    HideLoading();
    if (code != 1) {
        Debug::Log(Unpaid(code));
        return;
    }
    // Both operands are member std::functions, so the reference binds to the chosen one without
    // copying it. With GiftPackage stored, giftPackageReward runs; otherwise dailyRewardADDouble
    // does.
    const std::function<void()>& pay =
        giftRequester == GiftRequester::GiftPackage ? giftPackageReward : dailyRewardADDouble;
    if (pay)
        pay();
    else
        Debug::LogWarning("ADManager: the daily gift's page set no payout; nothing paid");
}

void ADManager::isPlayTripleAds(int code, const std::string&) {
    HideLoading();
    if (code != 1) {
        // Code 5 is logged as a cancellation here, where Unpaid would report a successful load.
        Debug::Log(code == 5 ? "播放取消" : Unpaid(code));
        if (code == 4) Tips(Strings::Text("tip.ad_load_failed", "Load AD fail!"));
        return;
    }
    Report([](SDKFuc& s) {
        s.LogEvent(BaseDefine::GA_EVENT_WatchSuccessAdvert, {{"Type", "Triple"}});
        s.LogEvent(BaseDefine::GA_EVENT_Offline, {{"Type", "Getmoney"}});
    });
    AdRewardListener* game = Game();
    // Without a listener nothing is paid, yet a box of this object's own is still closed below.
    if (game) game->OfflineRewardTripled();
    // The offline box is the canvas's page when this object has none of its own.
    if (engine::Transform* box = transform()->Find("OfflineMessageBox"))
        box->gameObject()->SetActive(false);
    else if (game)
        game->CloseOfflineBox();
}

void ADManager::RefreshNormalAD() {
    if (AdRewardListener* game = Game()) game->RefreshGiftPrompt();
}

// ---- banner and interstitial ----

void ADManager::ShowBannerView() {
    if (CAdsManager::instance) CAdsManager::instance->LoadBannerAd();
    Debug::Log(" Developer Banner ShowBannerView:NotReady!");
}

void ADManager::HideBannerView() {
    if (CAdsManager::instance) CAdsManager::instance->RemoveBannerAd();
}

void ADManager::ShowInterstitialView(int type) {
    // Level 5 returns here without an ad or a report; level 6 is the first that goes on. Missing
    // Data counts as too early.
    if (!Data::init || Data::init->GetCurrentLevel() < 6) return;
    if (CAdsManager* ads = CAdsManager::instance) {
        // 0 picks the pause placement, 1 and 2 the stage-begin one; another value shows nothing.
        // ShowInterstitialAd itself starts a load instead of showing when the ad has not arrived.
        if (type == 0)
            ads->ShowInterstitialAd(ads->mPlacementId_interstitial_ApplicationPause);
        else if (type == 1 || type == 2)
            ads->ShowInterstitialAd(ads->mPlacementId_interstitial_StageBegin);
    }
    Report([](SDKFuc& s) { s.LogEvent(BaseDefine::GA_EVENT_ShowInterstitialAD); });
}
