// The ad manager and the reward offers over the local ad network, in the
// start-up scene as the game builds it: the launch preloads, the one pending
// handler and its results (code 3 at close, code 1 on the game's return from the
// background), interstitials, the banner, and the offers' payouts and events.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/analytics/AnalyticsRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/JsonError.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ADManager.h"
#include "services/CAdsManager.h"
#include "support/GameRuntimeHandle.h"
#include "ui/level/UILevel.h"

namespace {

namespace fs = std::filesystem;

// Prefers the built assets folder, but only when it really holds scenes/Menu.json; otherwise the
// source folder is used, so the tests also run before the assets have been built.
fs::path Assets() {
    fs::path built(UV_BUILD_ASSETS);
    return fs::exists(built / "scenes" / "Menu.json") ? built : fs::path(UV_SOURCE_ASSETS);
}

// Each test starts from a fresh game: SetUp builds the menu scene over an in-memory store, a
// recording analytics sink and the local ad network, and returns only once the preloads are in.
// Tests then press an offer or call the manager, advance frames, and answer the video through
// `network`.
class AdsTest : public ::testing::Test {
protected:
    // Seconds a load takes. The reload check after a close allows this plus 0.1, so 0.6 seconds,
    // which a reload asked for much later than the close would overrun.
    static constexpr double kLatency = 0.5;

    // The runtime is handed pointers to the store, the recorder and the network, so these three
    // are declared before it and are destroyed after it.
    engine::MemoryKeyValueStore store;
    engine::AnalyticsRecorder   analytics;
    // With fill 1 and fail 0 every load finds an ad. Tests that need an empty network call
    // Configure with fill 0, which then holds for the loads that follow.
    engine::LocalAdNetwork      network{{.fill = 1, .latency = kLatency, .fail = 0, .videoSeconds = 3}};
    test::GameRuntimeHandle     runtime;
    std::vector<int>            codes;

    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        runtime.Build({.assets = Assets(), .store = &store, .analytics = &analytics, .ads = &network});
        // BuildPersistent answers with an error text, so an empty string means the scene was
        // built.
        ASSERT_EQ(runtime->Scenes().BuildPersistent("Menu"), "");
        // The menu has to be current before the ad checks, because the singletons the tests reach
        // through UIManager and CAdsManager come from this scene.
        ASSERT_TRUE(Until([] { return UIManager::init && UIManager::init->GetCurrentUI() == "MainUI"; }, 20, "menu"));
        ASSERT_TRUE(Until([this] { return Ads().bAdInitSuccess && network.IsRewardedVideoReady(Revive()); }, 5,
                          "the launch's preloads"));
        // Drops whatever start-up recorded, so that Events() lists only what the test itself
        // caused and can be compared as a whole.
        analytics.Clear();
    }
    // Takes the game down while the store, the recorder and the network it points to still exist.
    void TearDown() override { runtime.reset(); }

    ::testing::AssertionResult Until(const std::function<bool()>& done, double seconds, const std::string& what) {
        return test::FramesUntil(
            *runtime, [this] { Frame(); }, done, seconds, what);
    }
    // One step is a sixtieth of a second, so Frame(30) is half a second and Frame(60) a full one,
    // twice the load latency.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) runtime->Tick(1.0 / 60);
    }
    static CAdsManager&       Ads() { return *CAdsManager::instance; }
    static const std::string& Revive() { return CAdsManager::instance->mPlacementId_rewardvideo_Revive; }
    // Keeps the result codes in order of arrival and drops the message. The handler captures the
    // fixture, so a repeated or missing call shows up as a wrong length of `codes`.
    VideoAdsCallBack          Recording() {
                 return [this](int code, const std::string&) { codes.push_back(code); };
    }
    // Names only, in recording order; parameters are dropped, and records of the other analytics
    // services are left out.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& r : analytics.Events("EventAnalytics")) names.push_back(r.event);
        return names;
    }
    // Gives an empty text when the box is missing, hidden or has no text component, so a tip that
    // was set but is not on screen does not count.
    static std::string TipsText() {
        engine::GameObject* box  = UIManager::init->uITips.Get();
        engine::Text*       text = box ? box->GetComponentInChildren<engine::Text>(true) : nullptr;
        return box && box->ActiveInHierarchy() && text ? text->text : "";
    }
};

TEST_F(AdsTest, TheLaunchPreloadsEveryVideoAndBothInterstitials) {
    CAdsManager& ads = Ads();
    // Four rewarded videos and two interstitials make 6. The banner is not among them: it is
    // loaded when ShowBannerView asks for it.
    EXPECT_EQ(network.LoadsRequested(), 6);
    for (const std::string* p : {&ads.mPlacementId_rewardvideo_TimeReward, &ads.mPlacementId_rewardvideo_GiftReward,
                                 &ads.mPlacementId_rewardvideo_TripleReward, &ads.mPlacementId_rewardvideo_Revive})
        EXPECT_TRUE(ads.IsReadyVideo(*p)) << *p;
    EXPECT_TRUE(ads.interstitial_StageBegin_Loaded);
    EXPECT_TRUE(ads.interstitial_ApplicationPause_Loaded);
    EXPECT_FALSE(ads.banner_Globle_Loaded);
    EXPECT_EQ(ads.screenWidth, 1920);
}

TEST_F(AdsTest, AVideosResultReachesThePendingHandlerOnce) {
    struct Case {
        const char* name;
        // The network call that ends the video, held as a member pointer so that one loop body can
        // run all three endings.
        bool (engine::LocalAdNetwork::*answer)();
        std::vector<int> heard;
    };
    const std::vector<Case> cases = {
        {"rewarded: delivered on the return from the background", &engine::LocalAdNetwork::AnswerReward, {1}},
        {"closed early: code 3 at the close", &engine::LocalAdNetwork::AnswerClose, {3}},
        {"playback failed: closed without reward", &engine::LocalAdNetwork::AnswerFail, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        codes.clear();
        // From the second case on this waits for the reload that the previous case's close asked
        // for, since showing a video uses it up.
        ASSERT_TRUE(Until([this] { return network.IsRewardedVideoReady(Revive()); }, 2, "the relive video"));
        Ads().ClickVideoAds(Recording(), Revive());
        Frame();
        ASSERT_EQ(network.ShowingVideo(), Revive());
        EXPECT_TRUE(runtime->IsApplicationPaused()) << "the video's page sends the game away";
        EXPECT_NE(engine::GameObject::Find("AdVideoPage"), nullptr);
        (network.*c.answer)();
        // The answer alone must not run the handler; the result arrives with the next frame, when
        // the game is back from the background.
        EXPECT_TRUE(codes.empty());
        Frame();
        EXPECT_FALSE(runtime->IsApplicationPaused());
        EXPECT_EQ(codes, c.heard);
        // Both flags have to be down before the extra trip to the background below, and before the
        // next case starts.
        EXPECT_FALSE(Ads().bVideoADReward);
        EXPECT_FALSE(Ads().bWatchVideoAD);
        // Another return from the background pays nothing more.
        runtime->SetApplicationPaused(true);
        runtime->SetApplicationPaused(false);
        Frame();
        EXPECT_EQ(codes, c.heard);
        // The placement was asked for again at its close.
        EXPECT_TRUE(Until([this] { return network.IsRewardedVideoReady(Revive()); }, kLatency + 0.1, "reload"));
    }
}

// There is one slot for a handler, not a queue: the close of the first video is reported to the
// second caller, and the first is never told.
TEST_F(AdsTest, ARequestWhileAVideoRunsReplacesThePendingHandler) {
    std::vector<int> first;
    Ads().ClickVideoAds([&](int code, const std::string&) { first.push_back(code); }, Revive());
    Frame();
    Ads().ClickVideoAds(Recording(), Revive());  // none ready now: nothing shown, the handler replaced
    network.AnswerClose();
    Frame();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(codes, std::vector<int>{3});
}

TEST_F(AdsTest, AnInterstitialIsReloadedAfterItsCloseAndLoadedInsteadOfShownWhenMissing) {
    CAdsManager&       ads   = Ads();
    const std::string& stage = ads.mPlacementId_interstitial_StageBegin;
    // Showing uses up the preloaded ad, which is why the network no longer has one ready right
    // after this call.
    ads.ShowInterstitialAd(stage);
    EXPECT_TRUE(ads.bWatchInterstitialAD);
    EXPECT_FALSE(network.IsInterstitialReady(stage));
    // Closed after a moment: its flag is cleared and it is asked for again at once,
    // this time without an ad to fill it.
    network.Configure({.fill = 0, .latency = kLatency});
    ASSERT_TRUE(Until([&] { return !ads.interstitial_StageBegin_Loaded; }, 2, "the close"));
    // Counted after the close, so it already includes the reload. The one further request expected
    // below can then only come from the second show call.
    const int afterClose = network.LoadsRequested();
    // A full second outlasts the half-second latency, so the reload has come back empty by now and
    // the flag must still be down.
    Frame(60);
    EXPECT_FALSE(ads.interstitial_StageBegin_Loaded);

    // Cleared by hand, so that the check after the next call tells whether that call raised it.
    ads.bWatchInterstitialAD = false;
    ads.ShowInterstitialAd(stage);
    EXPECT_FALSE(ads.bWatchInterstitialAD);
    EXPECT_EQ(network.LoadsRequested(), afterClose + 1);
    Frame();
    EXPECT_FALSE(network.IsInterstitialReady(stage));
}

// With the menu up and no level open, the banner is still loaded on request but must stay off the
// screen, and hiding it then changes nothing.
TEST_F(AdsTest, TheBannerIsShownOnlyWhileALevelIsOpen) {
    ADManager::instance->ShowBannerView();
    ASSERT_TRUE(Until([] { return CAdsManager::instance->banner_Globle_Loaded; }, 2, "the banner"));
    Frame();
    EXPECT_FALSE(network.BannerShown());
    ADManager::instance->HideBannerView();
    EXPECT_FALSE(network.BannerShown());
}

// The first call runs on the level of an empty store, below the limit, and must neither show nor
// record anything. Level 6 itself already counts.
TEST_F(AdsTest, AnInterstitialBeforeANewLevelOnlyFromLevelSix) {
    ADManager::instance->ShowInterstitialView(1);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Ads().bWatchInterstitialAD);
    Data::init->SetCurrentLevel(6);
    ADManager::instance->ShowInterstitialView(1);
    EXPECT_EQ(Events(), std::vector<std::string>{"Show_Interstitial"});
    EXPECT_TRUE(Ads().bWatchInterstitialAD);
}

// A reward of 250 is paid as 750 within the call, with no frame run in between. No handler may be
// left behind, or a later video could pay again.
TEST_F(AdsTest, TheOfflineTriplePaysThreeTimesAtOnceWithoutAVideo) {
    UIManager::init->reward = 250;
    const int before        = Data::init->GetMoney();
    ADManager::instance->Triple();
    EXPECT_EQ(Data::init->GetMoney(), before + 750);
    EXPECT_EQ(network.ShowingVideo(), "");
    EXPECT_FALSE(Ads().videoAdsCallBack);
    // The events are counted by name, so their order is left open while a double report would
    // still fail.
    const std::vector<std::string> events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "WatchAdvert"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "WatchSuccessAdvert"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Offline"), 1);
}

TEST_F(AdsTest, AnOfferWithoutAVideoSaysSoAndLoadsOneForALaterPress) {
    int paid                              = 0;
    ADManager::instance->freeCoinADDouble = [&] { ++paid; };
    const std::string& bank               = Ads().mPlacementId_rewardvideo_TimeReward;
    // The network is emptied first and the preloaded video thrown away second, so the load started
    // by the press below finds nothing either.
    network.Configure({.fill = 0, .latency = kLatency});
    network.CleanRewardedVideo(bank);
    ADManager::instance->NormalAD();
    EXPECT_EQ(TipsText(), "AD not ready yet!");
    EXPECT_TRUE(Events().empty());
    Frame(60);
    EXPECT_FALSE(network.IsRewardedVideoReady(bank));

    network.Configure({.fill = 1, .latency = kLatency});
    ADManager::instance->NormalAD();
    ASSERT_TRUE(Until([&] { return network.IsRewardedVideoReady(bank); }, 1, "the second load"));
    // The third press is the one that plays. The exact list that follows also proves that the two
    // presses without a video recorded nothing.
    ADManager::instance->NormalAD();
    EXPECT_EQ(Events(), (std::vector<std::string>{"WatchAdvert", "Video_ClickToPlay", "Show_Video"}));
    Frame();
    ASSERT_EQ(network.ShowingVideo(), bank);
    network.AnswerReward();
    Frame();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Events().back(), "WatchSuccessAdvert");
}

TEST_F(AdsTest, AVideoClosedEarlyPaysNothing) {
    int paid                                 = 0;
    ADManager::instance->dailyRewardADDouble = [&] { ++paid; };
    ADManager::instance->DayGiftReward();
    Frame();
    network.AnswerClose();
    // Half a second is run instead of one frame, to catch a payout that comes late.
    Frame(30);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsTest, ALevelTripleClosedEarlyLeavesOnlyTheNormalClaim) {
    UILevel* hud = UIManager::init->uILevel.Get();
    ASSERT_NE(hud, nullptr);
    // The level screen and its triple button are switched on by hand, because the menu is showing.
    // Otherwise the button might be inactive from the start and the last check would prove
    // nothing.
    hud->gameObject()->SetActive(true);
    engine::Button* triple = hud->level_settlement_promptBox_victory_ADReward_Btn.Get();
    ASSERT_NE(triple, nullptr);
    triple->gameObject()->SetActive(true);
    const int before = Data::init->GetMoney();
    ADManager::instance->TripleLevelReward();
    EXPECT_EQ(Events(), (std::vector<std::string>{"WatchAdvert", "Video_ClickToPlay", "Show_Video"}));
    Frame();
    ASSERT_EQ(network.ShowingVideo(), Ads().mPlacementId_rewardvideo_TripleReward);
    network.AnswerClose();
    Frame();
    // ActiveSelf looks at the button's own switch, so a hidden parent could not make this pass.
    EXPECT_FALSE(triple->gameObject()->ActiveSelf());
    EXPECT_EQ(Data::init->GetMoney(), before);
}

TEST(AdSettingsTest, TheAccountSettingsAreCheckedByForm) {
    // Every placement ends in a different digit, so a value read into the wrong field shows:
    // relive must end in 4 and the banner in 7.
    const std::string good = R"({"appId": "a0123456789abc", "appKey": "0123456789abcdef0123456789abcdef",
        "rewardedVideo": {"TimeReward": "b0000000000001", "GiftReward": "b0000000000002",
                          "TripleReward": "b0000000000003", "Revive": "b0000000000004"},
        "interstitial": {"StageBegin": "b0000000000005", "ApplicationPause": "b0000000000006"},
        "banner": "b0000000000007"})";
    const AdSettings  s    = ReadAdSettings(good, "ads.json");
    EXPECT_EQ(s.revive, "b0000000000004");
    EXPECT_EQ(s.banner, "b0000000000007");

    struct Case {
        std::string from, to, message;
    };
    // Each case spoils one value: capital letters, a wrong first letter, a key that is too short,
    // one digit too many, and a renamed field. The message is only a part of the expected text.
    const std::vector<Case> cases = {
        {"a0123456789abc", "a0123456789ABC", "appId: expected \"a\" followed by 13 lowercase hexadecimal digits"},
        {"a0123456789abc", "b0123456789abc", "appId: expected \"a\""},
        {"0123456789abcdef0123456789abcdef", "0123", "appKey: expected 32 lowercase hexadecimal digits"},
        {"b0000000000004", "b00000000000041", "rewardedVideo.Revive: expected \"b\""},
        {R"("banner": "b0000000000007")", R"("banners": "b0000000000007")", "banner"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        // `from` must occur in the good text; if it did not, replace would throw outside the try
        // block and the test would fail.
        text.replace(text.find(c.from), c.from.size(), c.to);
        try {
            ReadAdSettings(text, "ads.json");
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const engine::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("ads.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
