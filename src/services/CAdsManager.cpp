/*
 * Drives the ad SDK for rewarded videos, interstitials and a banner, and keeps the state that says
 * what can be shown. Start reads the placement ids, then has the SDK initialised and the videos
 * and interstitials requested. The SDK answers through listener objects, which find the manager
 * through `instance`, set its flags and request the next ad after one closes. ClickVideoAds stores
 * the caller's callback: a close without reward delivers code 3 through Deliver, while a reward
 * only raises flags and DoVideoAdsCallBack delivers the result. Calls that load or show run inside
 * Guarded, after Sdk() has given a pointer.
 */
#include "services/CAdsManager.h"

#include <exception>
#include <regex>

#include "data/BaseDefine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/io/JsonCursor.h"
#include "platform/io/TextFile.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/time/Runtime.h"

using engine::Debug;

CAdsManager*                                        CAdsManager::instance = nullptr;
// One listener object serves all four video placements, whatever its name says, and
// callback_StageBegin likewise serves both interstitials. The SDK is given raw pointers, so these
// own the objects for as long as they are registered. A null pointer also means "not registered
// yet": the first load creates the listener and registers it.
std::unique_ptr<CAdsManager::RewardedVideoListener> CAdsManager::callbackListener_Revive;
std::unique_ptr<CAdsManager::InterstitalCallback>   CAdsManager::callback_StageBegin;
std::unique_ptr<CAdsManager::BannerCallback>        CAdsManager::bannerCallback;

namespace {

// Runs one SDK call; a failure is written to the log and goes no further.
template <class F>
bool Guarded(const char* what, F&& call) {
    // A throw abandons the rest of `call`, so steps that must survive each other's failure need a
    // Guarded of their own. The result is true only when `call` ran to its end.
    try {
        call();
        return true;
    } catch (const std::exception& ex) {
        Debug::LogWarning(std::string("Developer ") + what + " failed: " + ex.what());
    } catch (...) {
        Debug::LogWarning(std::string("Developer ") + what + " failed");
    }
    return false;
}

std::string Id(const engine::JsonCursor& at, const std::string& key, char first, size_t digits) {
    const std::string       value = at.Get<std::string>(key);
    static const std::regex hex("[0-9a-f]*");
    // The size is tested first, which makes value[0] and substr(1) valid. With first 'b' and
    // digits 13, the value must have 14 characters: a 'b' and 13 characters from 0-9a-f. Capitals
    // are refused.
    if (value.size() != digits + 1 || value[0] != first || !std::regex_match(value.substr(1), hex))
        at[key].Fail(std::string("expected \"") + first + "\" followed by " + std::to_string(digits) +
                     " lowercase hexadecimal digits, found \"" + value + "\"");
    return value;
}

std::string Hex(const engine::JsonCursor& at, const std::string& key, size_t digits) {
    const std::string       value = at.Get<std::string>(key);
    static const std::regex hex("[0-9a-f]*");
    // The message passed to Fail gives the expected form but, unlike the one in Id, does not quote
    // the value that was found.
    if (value.size() != digits || !std::regex_match(value, hex))
        at[key].Fail("expected " + std::to_string(digits) + " lowercase hexadecimal digits");
    return value;
}

const engine::AdExtras kVideoExtras        = {{"age", "22"}, {"sex", "lady"}, {"rv", "1"}};
const engine::AdExtras kInterstitialExtras = {{"age", "22"}, {"sex", "lady"}, {"interstitial", "3"}};
const engine::AdExtras kBannerExtras       = {{"age", "22"}, {"sex", "lady"}, {"banner", "2"}};

// The name of a placement in the log lines.
std::string KindOf(const CAdsManager& ads, const std::string& placement) {
    // OnRewardedVideoClosed compares these names to choose the next load, so a name changed here
    // must be changed there too. An unknown placement comes back as its own id and matches none of
    // them.
    if (placement == ads.mPlacementId_rewardvideo_Revive) return "Revive";
    if (placement == ads.mPlacementId_rewardvideo_GiftReward) return "GiftReward";
    if (placement == ads.mPlacementId_rewardvideo_TimeReward) return "TimeReward";
    if (placement == ads.mPlacementId_rewardvideo_TripleReward) return "TripleReward";
    return placement;
}

}  // namespace

AdSettings ReadAdSettings(const std::string& text, const std::string& fileName) {
    // The name is passed along for error messages. A fault in the file ends in an exception, which
    // Start catches, so the caller gets either a complete AdSettings or none.
    const nlohmann::json doc = engine::ParseJson(text, fileName);
    engine::JsonCursor   root(doc, fileName);
    AdSettings           s;
    s.appId                    = Id(root, "appId", 'a', 13);
    s.appKey                   = Hex(root, "appKey", 32);
    const engine::JsonCursor v = root["rewardedVideo"];
    s.timeReward               = Id(v, "TimeReward", 'b', 13);
    s.giftReward               = Id(v, "GiftReward", 'b', 13);
    s.tripleReward             = Id(v, "TripleReward", 'b', 13);
    s.revive                   = Id(v, "Revive", 'b', 13);
    const engine::JsonCursor i = root["interstitial"];
    s.stageBegin               = Id(i, "StageBegin", 'b', 13);
    s.applicationPause         = Id(i, "ApplicationPause", 'b', 13);
    s.banner                   = Id(root, "banner", 'b', 13);
    // The channel and customData are optional; the ids and the key above are required.
    s.channel                  = root.Get("channel", "");
    if (root.Has("customData")) {
        const engine::JsonCursor data = root["customData"];
        // The keys are listed from the JSON object itself, while each value is read as a string
        // through the cursor, like the other fields.
        for (const auto& [key, value] : doc.at("customData").items()) s.customData[key] = data.Get<std::string>(key);
    }
    return s;
}

// ---- the SDK's listeners ----

class CAdsManager::InitListener final : public engine::AdInitListener {
public:
    void OnInitSuccess() override {
        Debug::Log("Developer Develop callback SDK initSuccess");
        // ADManager tests this flag before it asks for a video. The listeners go through
        // `instance` because the SDK may answer when no manager exists.
        if (instance) instance->bAdInitSuccess = true;
    }
    void OnInitFail(const std::string& msg) override {
        Debug::Log("Developer callback SDK initFail:" + msg);
        if (instance) instance->bAdInitSuccess = false;
    }
};

class CAdsManager::RewardedVideoListener final : public engine::RewardedVideoAdListener {
public:
    void OnRewardedVideoLoaded(const std::string& placement) override {
        // KindOf needs the manager's placement ids, so without an instance there is no log line.
        if (instance) Debug::Log("Developer onRewardedVideoAdLoaded---" + KindOf(*instance, placement) + "---");
    }
    void OnRewardedVideoLoadFailed(const std::string& placement, const engine::AdError& e) override {
        Debug::Log("Developer onRewardedVideoAdFailed " + placement + " " + std::to_string(e.code) + " " + e.message);
    }
    void OnRewardedVideoPlayStart(const std::string& placement) override {
        Debug::Log("Developer onRewardedVideoAdPlayStart " + placement);
    }
    void OnRewardedVideoPlayEnd(const std::string& placement) override {
        Debug::Log("Developer onRewardedVideoAdPlayEnd " + placement);
    }
    void OnRewardedVideoPlayFailed(const std::string& placement, const engine::AdError& e) override {
        Debug::Log("Developer onRewardedVideoAdPlayFail " + placement + " " + std::to_string(e.code) + " " + e.message);
    }
    void OnRewardedVideoClicked(const std::string& placement) override {
        Debug::Log("Developer onRewardedVideoAdPlayClicked " + placement);
    }
    void OnReward(const std::string& placement) override {
        Debug::Log("Developer onReward " + placement);
        // Nothing is paid here: the flags record the reward, and the stored callback stays in
        // place until DoVideoAdsCallBack delivers it.
        if (!instance) return;
        // The video plays in front of the game: the success is delivered when the game is back.
        instance->bWatchVideoAD  = true;
        instance->bVideoADReward = true;
    }
    void OnRewardedVideoClosed(const std::string& placement, bool rewarded) override {
        Debug::Log(std::string("Developer onRewardedVideoAdClosed isReward:") + (rewarded ? "true" : "false"));
        CAdsManager* ads = instance;
        if (!ads) return;
        // Code 3 tells the offer that the player left early; for the victory box it leads to
        // LevelRewardVideoClosed. A rewarded close skips this, since the callback is still needed
        // for the success.
        if (!rewarded && ads->videoAdsCallBack) ads->Deliver(3);
        // The closed video has been used up, so the same placement is loaded again for the next
        // press. This happens with and without a reward.
        const std::string kind = KindOf(*ads, placement);
        if (kind == "Revive") {
            Debug::Log("Developer preload call LoadVideo_Revive---Revive---");
            ads->LoadVideo_Revive();
        } else if (kind == "GiftReward") {
            Debug::Log("Developer preload call LoadVideo_GiftReard---Gift---");
            ads->LoadVideo_GiftReward();
        } else if (kind == "TimeReward") {
            Debug::Log("Developer preload call LoadVideo_TimeReard---Time---");
            ads->LoadVideo_TimeReward();
        } else if (kind == "TripleReward") {
            Debug::Log("Developer preload call LoadVideo_TripleReard---Triple---");
            ads->LoadVideo_TripleReward();
        }
    }
};

class CAdsManager::InterstitalCallback final : public engine::InterstitialAdListener {
public:
    void OnInterstitialLoaded(const std::string& placement) override {
        Debug::Log("Developer onInterstitialLoaded " + placement);
        if (instance) SetLoaded(*instance, placement, true);
    }
    void OnInterstitialLoadFailed(const std::string& placement, const engine::AdError& e) override {
        Debug::Log("Developer onInterstitialLoadFail " + std::to_string(e.code) + " " + e.message);
        if (instance) SetLoaded(*instance, placement, false);
    }
    void OnInterstitialShown(const std::string& placement) override {
        Debug::Log("Developer onInterstitialShow " + placement);
    }
    void OnInterstitialShowFailed(const std::string& placement, const engine::AdError& e) override {
        Debug::Log("Developer onInterstitialAdShowFail " + placement + " " + e.message);
    }
    void OnInterstitialClosed(const std::string& placement) override {
        Debug::Log("Developer onInterstitialClosed " + placement);
        if (!instance) return;
        // Cleared before the new load is requested: if the SDK answered during that call, clearing
        // afterwards would wipe out the fresh "loaded" state.
        SetLoaded(*instance, placement, false);
        instance->LoadInterstitialAd(placement);
    }
    void OnInterstitialClicked(const std::string& placement) override {
        Debug::Log("Developer onInterstitialClicked " + placement);
    }

private:
    // The SDK reports both interstitials to one listener, so the placement decides which flag
    // changes. An id that matches neither leaves both alone.
    static void SetLoaded(CAdsManager& ads, const std::string& placement, bool loaded) {
        if (placement == ads.mPlacementId_interstitial_StageBegin) ads.interstitial_StageBegin_Loaded = loaded;
        if (placement == ads.mPlacementId_interstitial_ApplicationPause)
            ads.interstitial_ApplicationPause_Loaded = loaded;
    }
};

class CAdsManager::BannerCallback final : public engine::BannerAdListener {
public:
    void OnBannerLoaded(const std::string& placement) override {
        Debug::Log("Developer Banner onAdLoaded " + placement);
        if (!instance) return;
        // Must be set before ShowBannerAd, because ReshowBannerAd returns at once while the flag
        // is false.
        instance->banner_Globle_Loaded = true;
        // A banner that arrives after its level has ended stays hidden.
        if (placement == instance->mPlacementId_banner_Globle &&
            engine::Runtime::Current().Scenes().GetSceneByName(BaseDefine::kMainScene))
            instance->ShowBannerAd();
    }
    void OnBannerLoadFailed(const std::string&, const engine::AdError& e) override {
        Debug::Log("Developer Banner onAdLoadFail " + std::to_string(e.code) + " " + e.message);
        if (instance) instance->banner_Globle_Loaded = false;
    }
    void OnBannerImpression(const std::string& placement) override {
        Debug::Log("Developer Banner onAdImpress " + placement);
    }
    void OnBannerClicked(const std::string& placement) override {
        Debug::Log("Developer Banner onAdClick " + placement);
    }
    void OnBannerCloseButtonTapped(const std::string& placement) override {
        Debug::Log("Developer Banner onCloseButtonTapped " + placement);
    }
};

// ---- the manager ----

void CAdsManager::Register() { engine::ComponentRegistry::Add<CAdsManager>("CAdsManager"); }

void CAdsManager::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    // Start joins `settings` to the assets root and reads that file, so the value has to be in
    // place before Start runs.
    bind.Field("settings", settings);
    bind.Finish();
}

void CAdsManager::Start() {
    // Published even if reading the settings fails below. Callers then find a manager whose
    // bAdInitSuccess is false and whose Sdk() returns null, so offers answer with their "not
    // ready" tip.
    instance                             = this;
    bAdInitSuccess                       = false;
    interstitial_StageBegin_Loaded       = false;
    interstitial_ApplicationPause_Loaded = false;
    banner_Globle_Loaded                 = false;
    banner_Globle_FirstShow              = false;

    const auto             path = engine::Runtime::Current().Settings().assetsRoot / settings;
    const engine::TextFile file = engine::TextFile::Read(path, settings);
    try {
        // Thrown into the catch below, so an unreadable file and a malformed one end the same way:
        // one error line and no advertisements.
        if (!file.Ok()) throw std::runtime_error(file.error);
        // Parsed into a local first; a file that fails halfway leaves the members untouched.
        const AdSettings s                         = ReadAdSettings(file.text, settings);
        mAppID                                     = s.appId;
        mAppKey                                    = s.appKey;
        mPlacementId_rewardvideo_TimeReward        = s.timeReward;
        mPlacementId_rewardvideo_GiftReward        = s.giftReward;
        mPlacementId_rewardvideo_TripleReward      = s.tripleReward;
        mPlacementId_rewardvideo_Revive            = s.revive;
        mPlacementId_interstitial_StageBegin       = s.stageBegin;
        mPlacementId_interstitial_ApplicationPause = s.applicationPause;
        mPlacementId_banner_Globle                 = s.banner;
        channel                                    = s.channel;
        customData                                 = s.customData;
        // Opens the gate in Sdk(), which returns null until this is true, so it follows the
        // assignment of every id.
        haveSettings                               = true;
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("CAdsManager: no advertisements: ") + ex.what());
        return;
    }
    StartCoroutine("InitADSDK", InitADSDK());
}

void CAdsManager::OnDestroy() {
    // The runtime may already be gone when the component is destroyed, hence the HasCurrent test
    // before Current().
    if (engine::AdSdk* sdk =
            engine::Runtime::HasCurrent() ? engine::Runtime::Current().Service<engine::AdSdk>() : nullptr) {
        Guarded("release listeners", [&] {
            // The SDK has to forget the raw pointers before the listeners are freed below;
            // otherwise a late callback would reach a destroyed object.
            sdk->SetRewardedVideoListener(nullptr);
            sdk->SetInterstitialListener(nullptr);
            sdk->SetBannerListener(nullptr);
        });
    }
    // The next launch registers its listeners with its own SDK.
    callbackListener_Revive.reset();
    callback_StageBegin.reset();
    bannerCallback.reset();
    // Leaves `instance` alone when another manager has replaced this one in the meantime.
    if (instance == this) instance = nullptr;
}

engine::AdSdk* CAdsManager::Sdk() {
    engine::AdSdk* sdk = engine::Runtime::Current().Service<engine::AdSdk>();
    // Logged once per manager, since nearly every operation comes through here and would repeat
    // the warning.
    if (!sdk && !missingSdkLogged) {
        Debug::LogWarning("CAdsManager: this build has no ad SDK");
        missingSdkLogged = true;
    }
    // Null has two causes, no SDK service or no settings read. Callers treat both alike and return
    // without doing anything.
    return haveSettings ? sdk : nullptr;
}

engine::Routine CAdsManager::InitADSDK() {
    // The loads are requested right after Init, without waiting for OnInitSuccess. Each step also
    // has its own Guarded around its SDK calls, so one failing load does not keep the next from
    // being requested.
    Guarded("InitADSDK", [&] {
        InitAdSDK();
        LoadVideo_TimeReward();
        LoadVideo_TripleReward();
        LoadVideo_GiftReward();
        LoadVideo_Revive();
        LoadInterstitialAd_StageBegin();
        LoadInterstitialAd_ApplicationPause();
    });
    // The co_await is what makes this function a coroutine; all the work is done by the time it is
    // reached.
    co_await engine::NextFrame{};
}

void CAdsManager::InitAdSDK() {
    // Also called by ADManager when a press finds the SDK not up, so it must bear being run
    // repeatedly.
    engine::AdSdk* sdk = Sdk();
    if (!sdk) return;
    Guarded("InitAdSDK", [&] {
        // LoadBannerAd works out the banner's size from this stored width, so the SDK setup has to
        // come before the first banner.
        screenWidth = engine::Screen::Width();
        Debug::Log("Developer init SDK, screen " + std::to_string(screenWidth) + " x " +
                   std::to_string(engine::Screen::Height()));
        sdk->SetChannel(channel);
        sdk->SetCustomData(customData);
        sdk->SetDebugLog(true);
        // Created once and reused by later attempts. The SDK gets a raw pointer, so the member
        // keeps the object alive while the answer is pending.
        if (!initListener) initListener = std::make_unique<InitListener>();
        sdk->Init(mAppID, mAppKey, initListener.get());
    });
}

void CAdsManager::LoadVideo(const std::string& placementId) {
    // An empty id loads nothing, and neither does an id that matches none of the four below.
    if (placementId.empty()) return;
    if (placementId == mPlacementId_rewardvideo_Revive)
        LoadVideo_Revive();
    else if (placementId == mPlacementId_rewardvideo_TimeReward)
        LoadVideo_TimeReward();
    else if (placementId == mPlacementId_rewardvideo_TripleReward)
        LoadVideo_TripleReward();
    else if (placementId == mPlacementId_rewardvideo_GiftReward)
        LoadVideo_GiftReward();
}

void CAdsManager::LoadVideo_Revive() { LoadRewardVideo(mPlacementId_rewardvideo_Revive); }
void CAdsManager::LoadVideo_TimeReward() { LoadRewardVideo(mPlacementId_rewardvideo_TimeReward); }
void CAdsManager::LoadVideo_TripleReward() { LoadRewardVideo(mPlacementId_rewardvideo_TripleReward); }
void CAdsManager::LoadVideo_GiftReward() { LoadRewardVideo(mPlacementId_rewardvideo_GiftReward); }

engine::AdExtras CAdsManager::NetworkSettings() {
    engine::AdExtras map;
    // Each value is JSON text. These ten keys get an empty object; the three below carry options,
    // written as raw literals so that their quotes need no escapes.
    for (const char* n : {"2", "6", "5", "4", "3", "7", "9", "10", "11", "12"}) map[n] = "{}";
    map["13"] = R"({"orientation":1,"isSoundEnable":true,"isBackButtonImmediatelyEnable":false})";
    map["14"] = R"({"enableConfirmationDialog":false,"enableResultsDialog":false})";
    map["15"] =
        R"({"requirePermission":true,"orientation":1,"supportDeepLink":true,"rewardName":"金币","rewardCount":1})";
    return map;
}

void CAdsManager::LoadRewardVideo(const std::string& placementId) {
    engine::AdSdk* sdk = Sdk();
    if (!sdk) return;
    Guarded("load video", [&] {
        // Runs on the first video load only. The listener is registered before the load is
        // requested, so that the answer to this very load is heard.
        if (!callbackListener_Revive) {
            callbackListener_Revive = std::make_unique<RewardedVideoListener>();
            Debug::Log("Developer init video....unitid:" + placementId);
            sdk->SetRewardedVideoListener(callbackListener_Revive.get());
            sdk->SetNetworkSettings(placementId, NetworkSettings());
        }
        sdk->LoadRewardedVideo(placementId, kVideoExtras);
    });
}

bool CAdsManager::IsReadyVideo(const std::string& placementId) {
    engine::AdSdk* sdk   = Sdk();
    bool           ready = false;
    // `ready` stays false when there is no SDK or the query throws, so a failure reads as "not
    // ready".
    if (sdk) Guarded("isReady video", [&] { ready = sdk->IsRewardedVideoReady(placementId); });
    Debug::Log(std::string("Developer isReady video....") + (ready ? "true" : "false"));
    return ready;
}

void CAdsManager::ClickVideoAds(VideoAdsCallBack incallback, const std::string& placementId) {
    // Stored before the video is shown, so the callback is already there if the SDK reports an
    // outcome during the show call.
    videoAdsCallBack = std::move(incallback);
    if (IsReadyVideo(placementId)) ShowVideo(placementId);
}

void CAdsManager::ShowVideo(const std::string& placementId) {
    engine::AdSdk* sdk = Sdk();
    if (!sdk) return;
    // Success of this call says nothing about the reward; the outcome comes later through
    // RewardedVideoListener.
    Guarded("show video", [&] { sdk->ShowRewardedVideo(placementId); });
    Debug::Log("Developer show video....");
}

void CAdsManager::CleanVideo(const std::string& placementId) {
    engine::AdSdk* sdk = Sdk();
    if (!sdk) return;
    Guarded("clean video", [&] { sdk->CleanRewardedVideo(placementId); });
    Debug::Log("Developer cleanad ....");
}

void CAdsManager::Deliver(int code) {
    // The callback is moved out and the member cleared before the call. A result is thus delivered
    // once, and a handler that requests another video can store a new callback without losing it.
    // The explicit nullptr matters because a moved-from std::function is left in an unspecified
    // state.
    VideoAdsCallBack handler = std::move(videoAdsCallBack);
    videoAdsCallBack         = nullptr;
    // A payout that throws is logged by Guarded and does not reach the code that reported the
    // result.
    if (handler) Guarded("video result", [&] { handler(code, ""); });
}

void CAdsManager::DoVideoAdsCallBack(int type) {
    Deliver(type);
    // The reward flag raised by OnReward is lowered once the success has been delivered; other
    // codes leave it as it is.
    if (type == 1) bVideoADReward = false;
}

void CAdsManager::LoadInterstitialAd(const std::string& placementId) {
    // As in LoadVideo, an empty or unknown id is ignored.
    if (placementId.empty()) return;
    if (placementId == mPlacementId_interstitial_StageBegin)
        LoadInterstitialAd_StageBegin();
    else if (placementId == mPlacementId_interstitial_ApplicationPause)
        LoadInterstitialAd_ApplicationPause();
}

void CAdsManager::LoadInterstitialAd_StageBegin() { LoadInterstitial(mPlacementId_interstitial_StageBegin); }
void CAdsManager::LoadInterstitialAd_ApplicationPause() {
    LoadInterstitial(mPlacementId_interstitial_ApplicationPause);
}

void CAdsManager::LoadInterstitial(const std::string& placementId) {
    engine::AdSdk* sdk = Sdk();
    if (!sdk) return;
    Guarded("load interstitial", [&] {
        // The same pattern as for videos: the shared listener is registered once, ahead of the
        // first load, and later loads reuse it.
        if (!callback_StageBegin) {
            callback_StageBegin = std::make_unique<InterstitalCallback>();
            sdk->SetInterstitialListener(callback_StageBegin.get());
        }
        sdk->LoadInterstitial(placementId, kInterstitialExtras);
    });
}

bool CAdsManager::IsReadyInterstitial(const std::string& placementId) const {
    if (placementId.empty()) return false;
    // Answers from the flags kept by InterstitalCallback without asking the SDK, so it is only as
    // current as the last loaded, failed or closed event.
    if (placementId == mPlacementId_interstitial_StageBegin) return interstitial_StageBegin_Loaded;
    if (placementId == mPlacementId_interstitial_ApplicationPause) return interstitial_ApplicationPause_Loaded;
    return false;
}

void CAdsManager::ShowInterstitialAd(const std::string& placementId) {
    // An ad that is not there is requested for a later occasion; the present one passes without an
    // advertisement, and nothing is shown when the load finishes.
    if (!IsReadyInterstitial(placementId)) {
        LoadInterstitialAd(placementId);
        return;
    }
    engine::AdSdk* sdk = Sdk();
    if (!sdk) return;
    // The flag is raised only if the show call returned without throwing.
    if (Guarded("show interstitial", [&] { sdk->ShowInterstitial(placementId); })) bWatchInterstitialAD = true;
}

void CAdsManager::LoadBannerAd() {
    engine::AdSdk* sdk = Sdk();
    if (!sdk) return;
    Guarded("load banner", [&] {
        // The listener has to be registered before LoadBanner, or the loaded event that triggers
        // ShowBannerAd could be missed.
        if (!bannerCallback) {
            bannerCallback = std::make_unique<BannerCallback>();
            sdk->SetBannerListener(bannerCallback.get());
        }
        // Half the screen wide, with a height of 0.15625 of that width, both cut to whole pixels.
        // A width of 1080 gives w = 540 and h = 84 (from 84.375).
        const int   w       = static_cast<int>(screenWidth * 0.5);
        const int   h       = static_cast<int>(w * 0.15625);
        const float density = 1;  // the local screen has no device-independent scale
        sdk->LoadBanner(mPlacementId_banner_Globle, kBannerExtras, static_cast<int>(w / density),
                        static_cast<int>(h / density));
        Debug::Log("Developer Banner size " + std::to_string(w) + " x " + std::to_string(h));
        // Centred along the bottom edge. On a 1080 x 1920 screen the rectangle starts at x = 540 -
        // 270 = 270 and y = 1920 - 84 = 1836. The call does not wait for the load; OnBannerLoaded
        // shows the banner again when it arrives.
        sdk->ShowBanner(mPlacementId_banner_Globle, {screenWidth / 2 - w / 2, engine::Screen::Height() - h, w, h});
    });
}

void CAdsManager::ShowBannerAd() {
    if (!banner_Globle_FirstShow) ReshowBannerAd();
    Debug::Log(" Developer Banner ShowBannerAd:false");
}

void CAdsManager::ReshowBannerAd() {
    Debug::Log(" Developer Banner ReshowBannerAd!");
    // Nothing to show before the SDK has reported a loaded banner; OnBannerLoadFailed lowers the
    // flag again.
    if (!banner_Globle_Loaded) return;
    engine::AdSdk* sdk = Sdk();
    if (!sdk) return;
    Guarded("reshow banner", [&] { sdk->ReshowBanner(mPlacementId_banner_Globle); });
}

void CAdsManager::RemoveBannerAd() {
    engine::AdSdk* sdk = Sdk();
    if (!sdk) return;
    // Destroys the banner instead of hiding it. ADManager::HideBannerView uses this one, and its
    // ShowBannerView goes through LoadBannerAd, so each showing there requests a new banner.
    Guarded("remove banner", [&] { sdk->DestroyBanner(mPlacementId_banner_Globle); });
}

void CAdsManager::HideBannerAd() {
    engine::AdSdk* sdk = Sdk();
    if (!sdk) return;
    // Asks the SDK to hide the banner without destroying it, in contrast to RemoveBannerAd.
    Guarded("hide banner", [&] { sdk->HideBanner(mPlacementId_banner_Globle); });
}
