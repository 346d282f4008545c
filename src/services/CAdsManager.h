#pragma once
// The game's one bridge to the advertising SDK (engine::AdSdk, provided by the
// host). It lives on the ads object of the start-up scene and publishes itself
// in `instance`. At start it reads the account settings, initialises the SDK and
// preloads one rewarded video per reward kind and the two interstitials; every
// video placement is loaded again after each use.
//
//   CAdsManager* ads = CAdsManager::instance;
//   if (ads->IsReadyVideo(ads->mPlacementId_rewardvideo_Revive))
//       ads->ClickVideoAds([](int code, const std::string&) { ... }, ads->mPlacementId_rewardvideo_Revive);
//
// Results reach the one pending handler (the newest request's): 3 at once when
// the video is closed without its reward; 1 when the game comes back from the
// background after a rewarded video (UIManager's return handler calls
// DoVideoAdsCallBack). A handler hears one result: it is let go once it has.
//
// Every call into the SDK is wrapped: a failure is logged and swallowed, and the
// flags stay as they were.
//
// Values: "settings" (default "settings/ads.json", under the assets folder): the
// application id ("a" + 13 lowercase hex digits), the key (32 lowercase hex
// digits), the placement ids ("b" + 13 lowercase hex digits), the channel and the
// custom data. A missing or malformed file is logged; the manager then asks the
// SDK for nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"

using VideoAdsCallBack = std::function<void(int code, const std::string& type)>;

// The ad account of the build, as read from the settings file.
struct AdSettings {
    std::string                        appId;
    std::string                        appKey;
    std::string                        timeReward, giftReward, tripleReward, revive;
    std::string                        stageBegin, applicationPause;
    std::string                        banner;
    std::string                        channel;
    std::map<std::string, std::string> customData;
};

// Reads and checks a settings file; throws engine::JsonError naming the file and field.
AdSettings ReadAdSettings(const std::string& text, const std::string& fileName);

class CAdsManager : public engine::Component {
public:
    static CAdsManager* instance;

    bool        bVideoADReward       = false;  // a video granted its reward; not yet delivered
    bool        bWatchVideoAD        = false;  // ... while the game was away: delivered on its return
    bool        bWatchInterstitialAD = false;
    int         BannerTurn           = 0;
    bool        bAdInitSuccess       = false;
    int         screenWidth          = 0;
    std::string mAppID;
    std::string mAppKey;
    std::string mPlacementId_rewardvideo_TimeReward;
    std::string mPlacementId_rewardvideo_GiftReward;
    std::string mPlacementId_rewardvideo_TripleReward;
    std::string mPlacementId_rewardvideo_Revive;
    std::string mPlacementId_interstitial_StageBegin;
    bool        interstitial_StageBegin_Loaded = false;
    std::string mPlacementId_interstitial_ApplicationPause;
    bool        interstitial_ApplicationPause_Loaded = false;
    std::string mPlacementId_banner_Globle;
    bool        banner_Globle_Loaded    = false;
    bool        banner_Globle_FirstShow = false;  // never set: ShowBannerAd always re-shows

    class InitListener;
    class RewardedVideoListener;
    class InterstitalCallback;
    class BannerCallback;
    // One listener per format, made on first use and shared by its placements.
    static std::unique_ptr<RewardedVideoListener> callbackListener_Revive;
    static std::unique_ptr<InterstitalCallback>   callback_StageBegin;
    static std::unique_ptr<BannerCallback>        bannerCallback;

    VideoAdsCallBack videoAdsCallBack;  // the pending result handler

    std::string settings = "settings/ads.json";

    static void Register();
    void        Configure(const nlohmann::json& fields, const std::string& where) override;
    void        Start() override;
    void        OnDestroy() override;

    engine::Routine InitADSDK();
    void            InitAdSDK();

    void LoadVideo(const std::string& placementId);
    void LoadVideo_Revive();
    void LoadVideo_TimeReward();
    void LoadVideo_TripleReward();
    void LoadVideo_GiftReward();
    bool IsReadyVideo(const std::string& placementId);
    void ClickVideoAds(VideoAdsCallBack incallback, const std::string& placementId);
    void ShowVideo(const std::string& placementId);
    void CleanVideo(const std::string& placementId);
    void DoVideoAdsCallBack(int type);

    void LoadInterstitialAd(const std::string& placementId);
    void LoadInterstitialAd_StageBegin();
    void LoadInterstitialAd_ApplicationPause();
    bool IsReadyInterstitial(const std::string& placementId) const;
    void ShowInterstitialAd(const std::string& placementId);

    void LoadBannerAd();
    void ShowBannerAd();
    void ReshowBannerAd();
    void RemoveBannerAd();
    void HideBannerAd();
    bool IsReadyBanner() const { return banner_Globle_Loaded; }

    // The per-network settings handed to the SDK with the first video placement.
    static engine::AdExtras NetworkSettings();
    // Hands the pending handler `code`; the handler is let go first, so that one
    // it starts (a new request) stays pending.
    void Deliver(int code);

private:
    void LoadRewardVideo(const std::string& placementId);
    void LoadInterstitial(const std::string& placementId);
    // The SDK, or null (logged once) when the host provides none.
    engine::AdSdk*                Sdk();
    bool                          haveSettings     = false;
    bool                          missingSdkLogged = false;
    std::string                   channel;
    engine::AdExtras              customData;
    std::unique_ptr<InitListener> initListener;
};
