#pragma once
// An ad network of our own behind AdSdk, for development, tests and builds
// without a vendor SDK. Its rules:
//   1. A request (initialisation, a video, an interstitial, the banner) is
//      answered `latency` seconds later. A load fails with a network error at
//      rate `fail`; a load that does not fail is filled at rate `fill`, else it
//      fails with "no fill". The draws come from a generator seeded with `seed`,
//      so a seed gives the same answers every run.
//   2. A placement holds at most one loaded ad; showing it uses it up, and a
//      load asked for while one is loading or loaded is not asked again.
//   3. Showing a video puts the full-screen page "Ads/VideoPage" in front of the
//      game and sends the game to the background. The page counts
//      `videoSeconds` down; at zero the reward is granted (OnReward) and the
//      close button appears. Closing reports OnRewardedVideoClosed with the
//      reward flag and brings the game back.
//   4. Callbacks are delivered from Advance, never from inside the call that
//      caused them. Time is what Advance is given: the runtime's unscaled time
//      (AdNetworkDriver), since the game may pause its own.
//
//   engine::LocalAdNetwork ads({.fill = 0.9, .latency = 1.5, .fail = 0.1});
//   runtime.AddSystem(std::make_unique<engine::AdNetworkDriver>(ads));
//   runtime.Provide<engine::AdSdk>(&ads);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/core/Ref.h"
#include "platform/time/Runtime.h"

namespace engine {

class GameObject;

struct AdNetworkSettings {
    double   fill         = 1;  // share of loads that get an ad, 0 to 1
    double   latency      = 1;  // seconds from a request to its answer
    double   fail         = 0;  // share of loads that fail with a network error, 0 to 1
    double   videoSeconds = 5;  // how long a video plays before it grants its reward
    uint64_t seed         = 1;
};

// "fill=0.9,latency=1.5,fail=0.1" (also video=S, seed=N), any subset in any
// order, over `settings`. False with `error` naming the setting at fault.
bool ParseAdNetworkSettings(const std::string& text, AdNetworkSettings& settings, std::string& error);

class LocalAdNetwork final : public AdSdk {
public:
    explicit LocalAdNetwork(AdNetworkSettings settings = {});
    ~LocalAdNetwork() override;

    // New rates and times from the next request on; the generator is reseeded
    // only when the seed changes.
    void                     Configure(const AdNetworkSettings& settings);
    const AdNetworkSettings& Settings() const { return settings; }

    // Moves the network's clock on and delivers what is due.
    void Advance(double seconds);

    // The video on screen: its placement, or empty.
    const std::string& ShowingVideo() const { return showing.placement; }
    bool               VideoRewarded() const { return showing.rewarded; }
    double             VideoSecondsLeft() const { return showing.left; }
    // Answers the video on screen as a viewer would: watched to its reward and
    // closed, closed at once (with the reward only if it was already granted),
    // or broken off by a playback failure. False when no video is on screen.
    bool AnswerReward();
    bool AnswerClose();
    bool AnswerFail();

    bool BannerShown() const { return bannerShown; }
    int  LoadsRequested() const { return loadsRequested; }

    // AdSdk
    void SetChannel(const std::string& channel) override { this->channel = channel; }
    void SetCustomData(const AdExtras& customData) override { this->customData = customData; }
    void SetDebugLog(bool on) override { debugLog = on; }
    void Init(const std::string& appId, const std::string& appKey, AdInitListener* listener) override;
    bool IsInitialised() const override { return initialised; }
    void SetRewardedVideoListener(RewardedVideoAdListener* listener) override { videoListener = listener; }
    void SetNetworkSettings(const std::string& placement, const AdExtras& networkSettings) override;
    void LoadRewardedVideo(const std::string& placement, const AdExtras& extras) override;
    bool IsRewardedVideoReady(const std::string& placement) const override;
    void ShowRewardedVideo(const std::string& placement) override;
    void CleanRewardedVideo(const std::string& placement) override;
    void SetInterstitialListener(InterstitialAdListener* listener) override { interstitialListener = listener; }
    void LoadInterstitial(const std::string& placement, const AdExtras& extras) override;
    bool IsInterstitialReady(const std::string& placement) const override;
    void ShowInterstitial(const std::string& placement) override;
    void SetBannerListener(BannerAdListener* listener) override { bannerListener = listener; }
    void LoadBanner(const std::string& placement, const AdExtras& extras, int width, int height) override;
    void ShowBanner(const std::string& placement, const AdRect& rect) override;
    void ReshowBanner(const std::string& placement) override;
    void HideBanner(const std::string& placement) override;
    void DestroyBanner(const std::string& placement) override;

    static constexpr const char* kVideoPage = "Ads/VideoPage";

private:
    enum class Format { Video, Interstitial, Banner };
    struct Pending {
        double                due = 0;
        std::function<void()> answer;
    };
    struct Showing {
        std::string placement;
        double      left     = 0;
        bool        rewarded = false;
    };

    void Later(double delay, std::function<void()> answer);
    void Load(Format format, const std::string& placement);
    // The draw of one load: empty when it is filled, else the failure.
    std::optional<AdError> Draw();
    void                   GrantReward();
    void                   CloseVideo();
    void                   OpenPage();
    void                   UpdatePage();
    void                   ClosePage();
    static void            SetBackground(bool background);

    AdNetworkSettings                     settings;
    std::mt19937_64                       random;
    double                                now = 0;
    std::vector<Pending>                  pending;
    bool                                  initialised = false;
    std::string                           channel;
    AdExtras                              customData;
    bool                                  debugLog = false;
    std::map<std::string, AdExtras>       networkSettings;
    std::set<std::pair<int, std::string>> loading, loaded;
    Showing                               showing;
    bool                                  bannerShown    = false;
    int                                   loadsRequested = 0;
    Ref<GameObject>                       page;
    RewardedVideoAdListener*              videoListener        = nullptr;
    InterstitialAdListener*               interstitialListener = nullptr;
    BannerAdListener*                     bannerListener       = nullptr;
};

// Runs a LocalAdNetwork on the runtime's unscaled time, at the start of each frame.
class AdNetworkDriver final : public System {
public:
    explicit AdNetworkDriver(LocalAdNetwork& network) : network(network) {}
    void OnPhase(FramePhase phase) override;

private:
    LocalAdNetwork& network;
};

}  // namespace engine
