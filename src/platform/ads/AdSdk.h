#pragma once
// The advertising SDK as the game sees it: rewarded videos, interstitials and
// a banner, each loaded for a placement, asked whether it is ready and shown,
// with one listener per format that hears the results. Every call and every
// callback happens on the main thread; callbacks arrive from inside a later
// frame, never from inside the call that caused them.
//
//   sdk->Init(appId, appKey, &initListener);
//   sdk->SetRewardedVideoListener(&videoListener);
//   sdk->LoadRewardedVideo(placement, {{"rv", "1"}});
//   ...                                   // OnRewardedVideoLoaded(placement)
//   if (sdk->IsRewardedVideoReady(placement)) sdk->ShowRewardedVideo(placement);
//
// A video runs in front of the game, as a real SDK's own activity does: the game
// goes to the background while it plays and comes back after it is closed.
// Listeners are not owned; whoever registers one clears it (null) before it goes.
// Calls may throw (a real SDK's bridge does); callers wrap them.
#include <map>
#include <string>

namespace engine {

using AdExtras = std::map<std::string, std::string>;

struct AdError {
    int         code = 0;
    std::string message;
};

// A rectangle in screen pixels, origin top-left.
struct AdRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class AdInitListener {
public:
    virtual ~AdInitListener()                           = default;
    virtual void OnInitSuccess()                        = 0;
    virtual void OnInitFail(const std::string& message) = 0;
};

class RewardedVideoAdListener {
public:
    virtual ~RewardedVideoAdListener()                                                         = default;
    virtual void OnRewardedVideoLoaded(const std::string& placement)                           = 0;
    virtual void OnRewardedVideoLoadFailed(const std::string& placement, const AdError& error) = 0;
    virtual void OnRewardedVideoPlayStart(const std::string& placement)                        = 0;
    virtual void OnRewardedVideoPlayEnd(const std::string& placement)                          = 0;
    virtual void OnRewardedVideoPlayFailed(const std::string& placement, const AdError& error) = 0;
    virtual void OnRewardedVideoClosed(const std::string& placement, bool rewarded)            = 0;
    virtual void OnRewardedVideoClicked(const std::string& placement)                          = 0;
    virtual void OnReward(const std::string& placement)                                        = 0;
};

class InterstitialAdListener {
public:
    virtual ~InterstitialAdListener()                                                         = default;
    virtual void OnInterstitialLoaded(const std::string& placement)                           = 0;
    virtual void OnInterstitialLoadFailed(const std::string& placement, const AdError& error) = 0;
    virtual void OnInterstitialShown(const std::string& placement)                            = 0;
    virtual void OnInterstitialShowFailed(const std::string& placement, const AdError& error) = 0;
    virtual void OnInterstitialClosed(const std::string& placement)                           = 0;
    virtual void OnInterstitialClicked(const std::string& placement)                          = 0;
};

class BannerAdListener {
public:
    virtual ~BannerAdListener()                                                         = default;
    virtual void OnBannerLoaded(const std::string& placement)                           = 0;
    virtual void OnBannerLoadFailed(const std::string& placement, const AdError& error) = 0;
    virtual void OnBannerImpression(const std::string& placement)                       = 0;
    virtual void OnBannerClicked(const std::string& placement)                          = 0;
    virtual void OnBannerCloseButtonTapped(const std::string& placement)                = 0;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;

    // Before Init: the distribution channel, free-form data the network reports
    // back, and the SDK's own debug log.
    virtual void SetChannel(const std::string& channel)    = 0;
    virtual void SetCustomData(const AdExtras& customData) = 0;
    virtual void SetDebugLog(bool on)                      = 0;
    // The listener hears success or failure once, from a later frame.
    virtual void Init(const std::string& appId, const std::string& appKey, AdInitListener* listener) = 0;
    virtual bool IsInitialised() const                                                               = 0;

    // Rewarded videos. The network settings are per mediated network number
    // (decimal text -> JSON object text), handed over for a placement.
    virtual void SetRewardedVideoListener(RewardedVideoAdListener* listener)                = 0;
    virtual void SetNetworkSettings(const std::string& placement, const AdExtras& settings) = 0;
    virtual void LoadRewardedVideo(const std::string& placement, const AdExtras& extras)    = 0;
    virtual bool IsRewardedVideoReady(const std::string& placement) const                   = 0;
    virtual void ShowRewardedVideo(const std::string& placement)                            = 0;
    virtual void CleanRewardedVideo(const std::string& placement)                           = 0;

    virtual void SetInterstitialListener(InterstitialAdListener* listener)              = 0;
    virtual void LoadInterstitial(const std::string& placement, const AdExtras& extras) = 0;
    virtual bool IsInterstitialReady(const std::string& placement) const                = 0;
    virtual void ShowInterstitial(const std::string& placement)                         = 0;

    // The banner: loaded at a size in device-independent units, shown in a
    // pixel rectangle, shown again where it was, hidden or destroyed.
    virtual void SetBannerListener(BannerAdListener* listener)                                           = 0;
    virtual void LoadBanner(const std::string& placement, const AdExtras& extras, int width, int height) = 0;
    virtual void ShowBanner(const std::string& placement, const AdRect& rect)                            = 0;
    virtual void ReshowBanner(const std::string& placement)                                              = 0;
    virtual void HideBanner(const std::string& placement)                                                = 0;
    virtual void DestroyBanner(const std::string& placement)                                             = 0;
};

}  // namespace engine
