// The local ad network: answers after its latency, fills and fails at its rates
// from a seeded draw, uses an ad up when it is shown, and plays a video to its
// reward and close. No runtime: the video page and the background switch are
// left out, the listener callbacks are what is checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/LocalAdNetwork.h"

namespace {

using engine::AdError;
using engine::AdNetworkSettings;
using engine::LocalAdNetwork;

// Every callback as one line, in order.
class Recorder final : public engine::RewardedVideoAdListener,
                       public engine::InterstitialAdListener,
                       public engine::BannerAdListener,
                       public engine::AdInitListener {
public:
    // All four listener interfaces write to this one list, so the order between callbacks for
    // different kinds of ad is kept as well.
    std::vector<std::string> lines;

    void OnInitSuccess() override { lines.push_back("init"); }
    void OnInitFail(const std::string& m) override { lines.push_back("init failed: " + m); }
    void OnRewardedVideoLoaded(const std::string& p) override { lines.push_back("loaded " + p); }
    void OnRewardedVideoLoadFailed(const std::string& p, const AdError& e) override {
        lines.push_back("load failed " + p + ": " + e.message);
    }
    void OnRewardedVideoPlayStart(const std::string& p) override { lines.push_back("start " + p); }
    void OnRewardedVideoPlayEnd(const std::string& p) override { lines.push_back("end " + p); }
    void OnRewardedVideoPlayFailed(const std::string& p, const AdError& e) override {
        lines.push_back("play failed " + p + ": " + e.message);
    }
    // The flag becomes part of the line, so comparing lines is enough to tell a rewarded close
    // from an early one.
    void OnRewardedVideoClosed(const std::string& p, bool rewarded) override {
        lines.push_back("closed " + p + (rewarded ? " rewarded" : " unrewarded"));
    }
    void OnRewardedVideoClicked(const std::string& p) override { lines.push_back("clicked " + p); }
    void OnReward(const std::string& p) override { lines.push_back("reward " + p); }
    void OnInterstitialLoaded(const std::string& p) override { lines.push_back("interstitial loaded " + p); }
    void OnInterstitialLoadFailed(const std::string& p, const AdError& e) override {
        lines.push_back("interstitial load failed " + p + ": " + e.message);
    }
    void OnInterstitialShown(const std::string& p) override { lines.push_back("interstitial shown " + p); }
    // The error is left out here, unlike in the load failures, so tests see that showing failed
    // but not why.
    void OnInterstitialShowFailed(const std::string& p, const AdError&) override {
        lines.push_back("interstitial show failed " + p);
    }
    void OnInterstitialClosed(const std::string& p) override { lines.push_back("interstitial closed " + p); }
    // Clicks on interstitials and banners, and the banner's close button, leave no line: a test
    // cannot notice those callbacks.
    void OnInterstitialClicked(const std::string&) override {}
    void OnBannerLoaded(const std::string& p) override { lines.push_back("banner loaded " + p); }
    void OnBannerLoadFailed(const std::string& p, const AdError& e) override {
        lines.push_back("banner load failed " + p + ": " + e.message);
    }
    void OnBannerImpression(const std::string& p) override { lines.push_back("banner impression " + p); }
    void OnBannerClicked(const std::string&) override {}
    void OnBannerCloseButtonTapped(const std::string&) override {}
};

// Joins a network with the recorder that hears it. The network is given the recorder's address, so
// an object of this type has to stay where it was built. The initialisation listener is not set
// here; it is passed with each Init call.
struct Network {
    LocalAdNetwork ads;
    Recorder       heard;
    explicit Network(AdNetworkSettings s) : ads(s) {
        ads.SetRewardedVideoListener(&heard);
        ads.SetInterstitialListener(&heard);
        ads.SetBannerListener(&heard);
    }
    // Hands over the lines and leaves the list empty, so each check sees only what was heard since
    // the one before.
    std::vector<std::string> Take() { return std::exchange(heard.lines, {}); }
};

TEST(LocalAdNetworkTest, LoadsAreAnsweredAfterTheLatencyAtTheirRates) {
    struct Case {
        const char*              name;
        AdNetworkSettings        settings;
        std::vector<std::string> answer;
    };
    // In the third row both rates are 1 and the answer is the network error, so a failure wins
    // over a fill.
    const std::vector<Case> cases = {
        {"filled", {.fill = 1, .latency = 1.5, .fail = 0}, {"loaded v"}},
        {"no fill", {.fill = 0, .latency = 1.5, .fail = 0}, {"load failed v: no fill"}},
        {"network error", {.fill = 1, .latency = 1.5, .fail = 1}, {"load failed v: network error"}},
        {"at once", {.fill = 1, .latency = 0, .fail = 0}, {"loaded v"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Network n(c.settings);
        n.ads.LoadRewardedVideo("v", {});
        // Answers come out of Advance alone. That holds for a latency of 0 too, so a caller is
        // never called back from inside its own load.
        EXPECT_TRUE(n.Take().empty()) << "answered inside the call";
        if (c.settings.latency > 0) {
            // With a latency of 1.5 this stops at 1.4, and the 0.1 that follows reaches the due
            // time.
            n.ads.Advance(c.settings.latency - 0.1);
            EXPECT_TRUE(n.Take().empty()) << "answered before its latency";
        }
        n.ads.Advance(0.1);
        EXPECT_EQ(n.Take(), c.answer);
        EXPECT_EQ(n.ads.IsRewardedVideoReady("v"), c.answer[0] == "loaded v");
    }
}

TEST(LocalAdNetworkTest, ASeedGivesTheSameFillsAndRatesHoldOverManyLoads) {
    // Makes 400 loads on one network and writes 1 for a fill and 0 for none, so the text records
    // the whole sequence of draws and not only their sum.
    auto fills = [](uint64_t seed) {
        Network     n({.fill = 0.7, .latency = 0, .fail = 0.1, .seed = seed});
        std::string pattern;
        for (int i = 0; i < 400; ++i) {
            n.ads.LoadRewardedVideo("v", {});
            // With no latency the answer is already due, and advancing by zero delivers it.
            n.ads.Advance(0);
            pattern += n.ads.IsRewardedVideoReady("v") ? '1' : '0';
            // A loaded video would turn the next load into a no-op without a new draw, so it is
            // thrown away each time.
            n.ads.CleanRewardedVideo("v");
        }
        return pattern;
    };
    const std::string a = fills(7);
    EXPECT_EQ(a, fills(7));
    EXPECT_NE(a, fills(8));
    // 0.9 x 0.7 = 0.63 of the loads come back filled.
    const auto filled = std::count(a.begin(), a.end(), '1');
    // 252 fills are expected and 220 to 284 accepted, a little over three standard deviations each
    // way. The seed is fixed, so the outcome does not vary from run to run.
    EXPECT_GT(filled, 400 * 0.55);
    EXPECT_LT(filled, 400 * 0.71);
}

TEST(LocalAdNetworkTest, AVideoIsUsedUpByShowingAndLoadedAgainOnRequest) {
    Network n({.latency = 1});
    n.ads.LoadRewardedVideo("v", {});
    n.ads.LoadRewardedVideo("v", {});  // already loading: not asked again
    n.ads.Advance(1);
    EXPECT_EQ(n.Take(), std::vector<std::string>{"loaded v"});
    EXPECT_EQ(n.ads.LoadsRequested(), 1);
    n.ads.LoadRewardedVideo("v", {});  // already loaded
    EXPECT_EQ(n.ads.LoadsRequested(), 1);

    n.ads.ShowRewardedVideo("v");
    // The video counts as used from the moment it is shown, before any reward or close.
    EXPECT_FALSE(n.ads.IsRewardedVideoReady("v"));
    EXPECT_EQ(n.ads.ShowingVideo(), "v");
    ASSERT_TRUE(n.ads.AnswerClose());
    // Lets the close go through before the same placement is loaded again.
    n.ads.Advance(0);
    n.ads.LoadRewardedVideo("v", {});
    n.ads.Advance(1);
    EXPECT_TRUE(n.ads.IsRewardedVideoReady("v"));
    // Load was called four times, but the two calls made while a video was loading or ready did
    // not count.
    EXPECT_EQ(n.ads.LoadsRequested(), 2);
}

TEST(LocalAdNetworkTest, AVideoGrantsItsRewardAtTheEndOfItsCountdown) {
    struct Case {
        const char* name;
        double      watched;  // seconds before the viewer answers
        // The viewer's action, kept as a pointer to a member function so that one loop can play
        // every case.
        bool (LocalAdNetwork::*answer)();
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"watched to the end, then closed",
         5,
         &LocalAdNetwork::AnswerClose,
         {"start v", "reward v", "end v", "closed v rewarded"}},
        {"closed early", 2, &LocalAdNetwork::AnswerClose, {"start v", "closed v unrewarded"}},
        {"rewarded at once by the script",
         0,
         &LocalAdNetwork::AnswerReward,
         {"start v", "reward v", "end v", "closed v rewarded"}},
        {"playback failed",
         2,
         &LocalAdNetwork::AnswerFail,
         {"start v", "play failed v: playback failed", "closed v unrewarded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Network n({.latency = 0, .videoSeconds = 5});
        n.ads.LoadRewardedVideo("v", {});
        n.ads.Advance(0);
        // Drops the "loaded v" line, so the comparison below begins with the start of playback.
        n.Take();
        n.ads.ShowRewardedVideo("v");
        n.ads.Advance(0);
        // Stops 0.01 s before the viewer answers: 4.99 s for the full video, 1.99 s for an early
        // answer. An answer at once would give a negative time and is held at 0.
        n.ads.Advance(c.watched - 0.01 > 0 ? c.watched - 0.01 : 0);
        if (c.watched >= 5) {
            EXPECT_FALSE(n.ads.VideoRewarded());
            // The last 0.01 s completes the 5 s, which pins the reward to the end of the countdown
            // and not to the close.
            n.ads.Advance(0.01);
            EXPECT_TRUE(n.ads.VideoRewarded());
        }
        EXPECT_TRUE((n.ads.*c.answer)());
        n.ads.Advance(0);
        // A scripted reward produces the same four lines as a video watched to its end, and a
        // failed playback is still followed by a close.
        EXPECT_EQ(n.Take(), c.heard);
        EXPECT_EQ(n.ads.ShowingVideo(), "");
        EXPECT_FALSE(n.ads.AnswerClose()) << "nothing is on screen any more";
    }
}

TEST(LocalAdNetworkTest, ShowingWhatIsNotLoadedFailsWithoutAPage) {
    Network n({.latency = 0});
    n.ads.ShowRewardedVideo("v");
    n.ads.ShowInterstitial("i");
    n.ads.ShowBanner("b", {});
    n.ads.Advance(0);
    // There are three show calls but two lines: a banner that is not loaded stays hidden without
    // any callback.
    EXPECT_EQ(n.Take(), (std::vector<std::string>{"play failed v: no video is ready", "interstitial show failed i"}));
    EXPECT_EQ(n.ads.ShowingVideo(), "");
    EXPECT_FALSE(n.ads.BannerShown());
}

TEST(LocalAdNetworkTest, InterstitialsAndTheBannerLoadShowAndGo) {
    Network n({.latency = 1});
    n.ads.LoadInterstitial("i", {});
    n.ads.LoadBanner("b", {}, 960, 150);
    n.ads.Advance(1);
    EXPECT_EQ(n.Take(), (std::vector<std::string>{"interstitial loaded i", "banner loaded b"}));
    n.ads.ShowInterstitial("i");
    EXPECT_FALSE(n.ads.IsInterstitialReady("i"));
    n.ads.ShowBanner("b", {480, 930, 960, 150});
    EXPECT_TRUE(n.ads.BannerShown());
    // The banner already counts as shown, but the callbacks for both ads wait for the next
    // Advance, even one of zero.
    n.ads.Advance(0);
    EXPECT_EQ(n.Take(), (std::vector<std::string>{"interstitial shown i", "banner impression b"}));
    // Nobody answers the interstitial; it closes by itself within this second.
    n.ads.Advance(1);
    EXPECT_EQ(n.Take(), std::vector<std::string>{"interstitial closed i"});
    n.ads.DestroyBanner("b");
    EXPECT_FALSE(n.ads.BannerShown());
    // Showing again works on a banner that still exists, so after DestroyBanner it has no effect.
    n.ads.ReshowBanner("b");
    EXPECT_FALSE(n.ads.BannerShown()) << "a destroyed banner must be loaded again";
}

TEST(LocalAdNetworkTest, InitialisationAnswersAfterTheLatency) {
    Network n({.latency = 2});
    n.ads.Init("a0123456789abc", "key", &n.heard);
    n.ads.Advance(1.9);
    EXPECT_FALSE(n.ads.IsInitialised());
    n.ads.Advance(0.1);
    EXPECT_TRUE(n.ads.IsInitialised());
    n.ads.Init("", "", &n.heard);
    n.ads.Advance(2);
    // The failure also waits out the 2 s, and the two answers arrive in the order of the calls.
    EXPECT_EQ(n.Take(), (std::vector<std::string>{"init", "init failed: no application id or key"}));
}

TEST(LocalAdNetworkTest, SettingsTextNamesTheSettingAtFault) {
    AdNetworkSettings s;
    std::string       error;
    // In the text the key is video, while the field it fills is called videoSeconds.
    ASSERT_TRUE(engine::ParseAdNetworkSettings("fill=0.9,latency=1.5,fail=0.1,video=3,seed=9", s, error)) << error;
    EXPECT_DOUBLE_EQ(s.fill, 0.9);
    EXPECT_DOUBLE_EQ(s.latency, 1.5);
    EXPECT_DOUBLE_EQ(s.fail, 0.1);
    EXPECT_DOUBLE_EQ(s.videoSeconds, 3);
    EXPECT_EQ(s.seed, 9u);
    // A bad text leaves the settings as they were.
    EXPECT_FALSE(engine::ParseAdNetworkSettings("fill=0.5,fail=2", s, error));
    EXPECT_EQ(error, "fail must be from 0 to 1");
    EXPECT_DOUBLE_EQ(s.fill, 0.9);
    EXPECT_FALSE(engine::ParseAdNetworkSettings("", s, error));
    EXPECT_EQ(error, "no settings (fill=F,latency=S,fail=F)");
}

}  // namespace
