/*
 * Simulates an ad network inside the game, with no real ads or network traffic. Requests go into
 * one queue of delayed answers, and Advance, driven once per frame, moves the clock and runs those
 * that have fallen due; loads then draw success or failure from a seeded random generator. A load
 * must succeed before its placement can be shown, and showing a video or interstitial uses that
 * load up. One video at a time can play, with a countdown page, a reward when the countdown ends,
 * and a close step that returns the game to the foreground.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

constexpr int kNetworkError = 2;
constexpr int kNoFill       = 3;
constexpr int kNotReady     = 4;

bool Rate(const std::string& name, double value, std::string& error) {
    if (value >= 0 && value <= 1) return true;
    error = name + " must be from 0 to 1";
    return false;
}

}  // namespace

// Reads comma-separated NAME=VALUE pairs over the values already in settings, so names left out
// keep what the caller passed in. Work goes into a copy, and settings changes only when the whole
// text is valid. A repeated name takes its last value: "fill=0.2,fill=0.9" gives 0.9.
bool ParseAdNetworkSettings(const std::string& text, AdNetworkSettings& settings, std::string& error) {
    AdNetworkSettings result = settings;
    std::stringstream parts(text);
    std::string       part;
    bool              any = false;
    while (std::getline(parts, part, ',')) {
        any             = true;
        const auto eq   = part.find('=');
        const auto name = part.substr(0, eq);
        // Rejects a part without '=', a part with nothing after it such as "fill=", and the empty
        // part between two commas. A single trailing comma passes, because getline yields no part
        // after it.
        if (eq == std::string::npos || eq + 1 == part.size()) {
            error = "'" + part + "' is not NAME=VALUE";
            return false;
        }
        const std::string value = part.substr(eq + 1);
        if (name == "seed") {
            uint64_t seed  = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // from_chars stops at the first character it can't use, so the end check is what
            // refuses "12x". A minus sign fails as well, since the target is unsigned.
            if (ec != std::errc() || end != value.data() + value.size()) {
                error = "seed: '" + value + "' is not a whole number";
                return false;
            }
            result.seed = seed;
            continue;
        }
        double number  = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // from_chars also accepts "inf" and "nan" as doubles, so finiteness needs its own test.
        if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) {
            error = name + ": '" + value + "' is not a number";
            return false;
        }
        if (name == "fill") {
            if (!Rate(name, number, error)) return false;
            result.fill = number;
        } else if (name == "fail") {
            if (!Rate(name, number, error)) return false;
            result.fail = number;
        } else if (name == "latency" || name == "video") {
            if (number < 0) {
                error = name + " must not be negative";
                return false;
            }
            (name == "latency" ? result.latency : result.videoSeconds) = number;
        } else {
            error = "unknown setting '" + name + "' (fill, latency, fail, video, seed)";
            return false;
        }
    }
    if (!any) {
        error = "no settings (fill=F,latency=S,fail=F)";
        return false;
    }
    settings = result;
    return true;
}

LocalAdNetwork::LocalAdNetwork(AdNetworkSettings settings) : settings(settings), random(settings.seed) {}

// The page's close button holds a callback into this object, so the page goes first.
LocalAdNetwork::~LocalAdNetwork() { ClosePage(); }

// Reseeds only when the seed differs, so changing a rate mid-run carries on the same random
// sequence. Answers already queued keep their due time, but a load among them is drawn with the
// new rates.
void LocalAdNetwork::Configure(const AdNetworkSettings& next) {
    if (next.seed != settings.seed) random.seed(next.seed);
    settings = next;
}

// Even a delay of 0 waits for an Advance, which keeps the answer out of the call that asked for
// it. With the clock at 10 and a delay of 0.5 the answer is due at 10.5: an Advance to 10.3 leaves
// it, one to 10.6 runs it.
void LocalAdNetwork::Later(double delay, std::function<void()> answer) {
    pending.push_back({now + delay, std::move(answer)});
}

void LocalAdNetwork::Advance(double seconds) {
    now += seconds;
    // Answers in the order they fell due; those an answer queues wait for the next call.
    std::vector<Pending> due;
    // Answers still waiting move to the front and due ones to the back, both in queue order. The
    // due ones leave pending before they run, because an answer may call Later and grow that
    // vector.
    auto split = std::stable_partition(pending.begin(), pending.end(), [&](const Pending& p) { return p.due > now; });
    std::move(split, pending.end(), std::back_inserter(due));
    pending.erase(split, pending.end());
    // Stability matters for equal due times: a start queued before a close in the same frame is
    // heard first.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (Pending& p : due) p.answer();

    // The countdown stops at the reward but the video stays up, showing its close button, until
    // something closes it.
    if (!showing.placement.empty() && !showing.rewarded) {
        showing.left = std::max(0.0, showing.left - seconds);
        if (showing.left <= 0) GrantReward();
        UpdatePage();
    }
}

// Decides one load; nullopt means an ad was found. Both numbers are drawn every time, so a failure
// uses up as much of the sequence as a success and changing one rate doesn't shift later draws.
// Draws lie in [0, 1): with fail 0.2 and fill 0.7, draws of 0.5 and 0.8 pass the first test and
// end as no fill.
std::optional<AdError> LocalAdNetwork::Draw() {
    std::uniform_real_distribution<double> unit(0, 1);
    const double                           failDraw = unit(random);
    const double                           fillDraw = unit(random);
    if (failDraw < settings.fail) return AdError{kNetworkError, "network error"};
    if (fillDraw >= settings.fill) return AdError{kNoFill, "no fill"};
    return std::nullopt;
}

void LocalAdNetwork::Init(const std::string& appId, const std::string& appKey, AdInitListener* listener) {
    if (debugLog) Debug::Log("LocalAdNetwork: init " + appId);
    const bool good = !appId.empty() && !appKey.empty();
    // The listener pointer is captured here, unlike those of the ad formats, which are looked up
    // when the answer runs. It must therefore outlive the latency.
    Later(settings.latency, [this, good, listener] {
        // A later failed Init doesn't undo an earlier success.
        initialised = initialised || good;
        if (!listener) return;
        if (good)
            listener->OnInitSuccess();
        else
            listener->OnInitFail("no application id or key");
    });
}

void LocalAdNetwork::SetNetworkSettings(const std::string& placement, const AdExtras& values) {
    networkSettings[placement] = values;
}

// Shared by all three formats; the key pairs format with placement, so one placement name can be
// loaded separately as a video and a banner. A request for something already loading or loaded is
// dropped without a callback.
void LocalAdNetwork::Load(Format format, const std::string& placement) {
    const auto key = std::make_pair(static_cast<int>(format), placement);
    if (loading.count(key) || loaded.count(key)) return;
    loading.insert(key);
    ++loadsRequested;
    Later(settings.latency, [this, key, format, placement] {
        // Both sets are brought up to date before the listener hears anything, so inside its
        // callback it can retry a failed load or find the ad ready.
        loading.erase(key);
        const std::optional<AdError> failure = Draw();
        if (!failure) loaded.insert(key);
        switch (format) {
            case Format::Video:
                if (!videoListener) break;
                if (failure)
                    videoListener->OnRewardedVideoLoadFailed(placement, *failure);
                else
                    videoListener->OnRewardedVideoLoaded(placement);
                break;
            case Format::Interstitial:
                if (!interstitialListener) break;
                if (failure)
                    interstitialListener->OnInterstitialLoadFailed(placement, *failure);
                else
                    interstitialListener->OnInterstitialLoaded(placement);
                break;
            case Format::Banner:
                if (!bannerListener) break;
                if (failure)
                    bannerListener->OnBannerLoadFailed(placement, *failure);
                else
                    bannerListener->OnBannerLoaded(placement);
                break;
        }
    });
}

void LocalAdNetwork::LoadRewardedVideo(const std::string& placement, const AdExtras&) {
    Load(Format::Video, placement);
}

bool LocalAdNetwork::IsRewardedVideoReady(const std::string& placement) const {
    return loaded.count({static_cast<int>(Format::Video), placement}) > 0;
}

// A refusal is reported through OnRewardedVideoPlayFailed on a later Advance and leaves any video
// already playing untouched.
void LocalAdNetwork::ShowRewardedVideo(const std::string& placement) {
    if (!showing.placement.empty() || !IsRewardedVideoReady(placement)) {
        Later(0, [this, placement] {
            if (videoListener) videoListener->OnRewardedVideoPlayFailed(placement, {kNotReady, "no video is ready"});
        });
        return;
    }
    // The load is spent at the start of the show, so the next video for this placement can be
    // requested while this one plays.
    loaded.erase({static_cast<int>(Format::Video), placement});
    showing = {placement, settings.videoSeconds, false};
    OpenPage();
    // The video's own screen takes over: the game hears it is in the background.
    Later(0, [this, placement] {
        SetBackground(true);
        if (videoListener) videoListener->OnRewardedVideoPlayStart(placement);
    });
}

// Drops only a finished load; one still in flight will be added when it answers, and a playing
// video goes on.
void LocalAdNetwork::CleanRewardedVideo(const std::string& placement) {
    loaded.erase({static_cast<int>(Format::Video), placement});
}

// Reached from the countdown or from AnswerReward. The rewarded flag is set before the listener is
// called, so a second call can't grant the same video's reward twice.
void LocalAdNetwork::GrantReward() {
    if (showing.placement.empty() || showing.rewarded) return;
    showing.rewarded = true;
    showing.left     = 0;
    if (videoListener) {
        videoListener->OnReward(showing.placement);
        videoListener->OnRewardedVideoPlayEnd(showing.placement);
    }
    UpdatePage();
}

// Keeps a copy because showing is emptied at once, which makes a repeated close do nothing, while
// the listener still needs the placement and reward state a frame later. It hears the close before
// the game leaves the background.
void LocalAdNetwork::CloseVideo() {
    if (showing.placement.empty()) return;
    const Showing closed = showing;
    showing              = {};
    ClosePage();
    Later(0, [this, closed] {
        if (videoListener) videoListener->OnRewardedVideoClosed(closed.placement, closed.rewarded);
        SetBackground(false);
    });
}

// Ends the video with its reward without waiting for the countdown; one already rewarded is just
// closed. Returns false when no video is playing.
bool LocalAdNetwork::AnswerReward() {
    if (showing.placement.empty()) return false;
    GrantReward();
    CloseVideo();
    return true;
}

// Closing before the countdown ends reports rewarded as false.
bool LocalAdNetwork::AnswerClose() {
    if (showing.placement.empty()) return false;
    CloseVideo();
    return true;
}

// Refused once the reward is granted. The listener hears the failure now and, through CloseVideo,
// an unrewarded close on a later Advance.
bool LocalAdNetwork::AnswerFail() {
    if (showing.placement.empty() || showing.rewarded) return false;
    if (videoListener) videoListener->OnRewardedVideoPlayFailed(showing.placement, {kNetworkError, "playback failed"});
    CloseVideo();
    return true;
}

void LocalAdNetwork::LoadInterstitial(const std::string& placement, const AdExtras&) {
    Load(Format::Interstitial, placement);
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& placement) const {
    return loaded.count({static_cast<int>(Format::Interstitial), placement}) > 0;
}

void LocalAdNetwork::ShowInterstitial(const std::string& placement) {
    if (!IsInterstitialReady(placement)) {
        Later(0, [this, placement] {
            if (interstitialListener)
                interstitialListener->OnInterstitialShowFailed(placement, {kNotReady, "no interstitial is ready"});
        });
        return;
    }
    loaded.erase({static_cast<int>(Format::Interstitial), placement});
    // Shown at once and dismissed by the viewer a moment later.
    Later(0, [this, placement] {
        if (interstitialListener) interstitialListener->OnInterstitialShown(placement);
    });
    // With a latency of 0 both answers fall due together, and queue order still puts shown before
    // closed.
    Later(settings.latency, [this, placement] {
        if (interstitialListener) interstitialListener->OnInterstitialClosed(placement);
    });
}

void LocalAdNetwork::LoadBanner(const std::string& placement, const AdExtras&, int, int) {
    Load(Format::Banner, placement);
}

void LocalAdNetwork::ShowBanner(const std::string& placement, const AdRect&) { ReshowBanner(placement); }

// Does nothing unless the banner is loaded. An impression is reported only when going from hidden
// to shown, so repeated calls while it is visible count once.
void LocalAdNetwork::ReshowBanner(const std::string& placement) {
    if (!loaded.count({static_cast<int>(Format::Banner), placement})) return;
    if (!bannerShown)
        Later(0, [this, placement] {
            if (bannerListener) bannerListener->OnBannerImpression(placement);
        });
    bannerShown = true;
}

void LocalAdNetwork::HideBanner(const std::string&) { bannerShown = false; }

void LocalAdNetwork::DestroyBanner(const std::string& placement) {
    bannerShown = false;
    loaded.erase({static_cast<int>(Format::Banner), placement});
}

void LocalAdNetwork::SetBackground(bool background) {
    if (Runtime::HasCurrent()) Runtime::Current().SetApplicationPaused(background);
}

// The page is only the visible part: without a runtime or template the countdown and callbacks
// still run.
void LocalAdNetwork::OpenPage() {
    if (!Runtime::HasCurrent()) return;
    GameObject* root = Runtime::Current().Templates().Instantiate(kVideoPage);
    if (!root) {
        Debug::LogWarning(std::string("LocalAdNetwork: no template ") + kVideoPage + "; the video plays unseen");
        return;
    }
    page = root;
    if (Transform* close = root->transform()->Find("Panel/CloseBtn"))
        if (Button* button = close->gameObject()->GetComponent<Button>())
            button->onClick.AddListener([this] { AnswerClose(); });
    UpdatePage();
}

// Rounds the time left up, so 4.2 seconds reads 5 and the count reaches 0 only when the time is
// gone.
void LocalAdNetwork::UpdatePage() {
    GameObject* root = page.Get();
    if (!root) return;
    if (Transform* countdown = root->transform()->Find("Panel/Countdown")) {
        // The close button takes the countdown's corner once the reward is granted.
        countdown->gameObject()->SetActive(!showing.rewarded);
        if (Text* text = countdown->gameObject()->GetComponent<Text>())
            text->text = std::to_string(static_cast<int>(std::ceil(showing.left)));
    }
    if (Transform* close = root->transform()->Find("Panel/CloseBtn")) close->gameObject()->SetActive(showing.rewarded);
    if (Transform* granted = root->transform()->Find("Panel/Granted"))
        granted->gameObject()->SetActive(showing.rewarded);
}

// The handle is cleared even when there is no runtime left to destroy the object with.
void LocalAdNetwork::ClosePage() {
    if (Runtime::HasCurrent())
        if (GameObject* root = page.Get()) Destroy(root);
    page = nullptr;
}

// Advances in the input phase only, so the clock moves once per frame however many phases are
// reported, and by unscaled time, so the game's time scale doesn't stretch latencies or videos.
void AdNetworkDriver::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input && Runtime::HasCurrent())
        network.Advance(Runtime::Current().Timing().unscaledDeltaTime);
}

}  // namespace engine
