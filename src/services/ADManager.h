#pragma once
// The game's reward offers on top of CAdsManager: a request per offer (bound
// to its button or called by its page) and a result handler that pays out; the
// banner during levels and the interstitial before a new level. (The relive
// video of a lost attempt is the game-flow controller's: UIManager::RequestRelive.) Lives on the ads object of the start-up scene beside
// CAdsManager and publishes itself in `instance`.
//
//   ADManager::instance->TripleLevelReward();      // the victory box's triple button
//   ADManager::instance->ShowBannerView();         // a level's run-in begins
//
// A request whose video is not ready (or before the SDK is up) shows "AD not
// ready yet!" and starts a load or the initialisation, so that a later press
// can succeed; nothing is paid. Every offer reports its analytics events;
// reporting failures are swallowed.
//
// Layout: a child "ADLoading" (the overlay shown while a video starts), found
// at start unless "uiADLoading" names it.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

class ADManager : public engine::Component {
public:
    static ADManager* instance;

    engine::Ref<engine::GameObject> uiADLoading;

    // Who asked for the daily-gift video, paid when its result arrives.
    enum class GiftRequester { GiftPackage, DailyReward };

    // Payouts of pages that own their amounts (the free-coin bank, the daily
    // reward, the gift packages): each page sets its own when it is built. An
    // offer whose page has set none pays nothing and says so in the log.
    std::function<void()> freeCoinADDouble;     // the bank, doubled
    std::function<void()> dailyRewardADDouble;  // the day's sign-in reward, doubled
    std::function<void()> giftPackageReward;    // the requesting gift package

    static void Register();
    void        Start() override;
    void        OnDestroy() override;

    engine::Routine CloseLoadingUI();

    void NormalAD();
    void TripleLevelReward();
    void DayGiftReward(GiftRequester requester = GiftRequester::DailyReward);
    void Triple();

    void isNormalAD(int code, const std::string& type);
    void isPlayTripleAdsForLevelReward(int code, const std::string& type);
    void isDayGiftReward(int code, const std::string& type);
    void isPlayTripleAds(int code, const std::string& type);

    // Recomputes the gift box's watch prompt (UIADMsgBox::RefreshMsgBox).
    void RefreshNormalAD();

    void ShowBannerView();
    void HideBannerView();
    void ShowInterstitialView(int type);

    static constexpr const char* kNotReady = "AD not ready yet!";

private:
    // Steps 1 to 4 of every video offer; `handler` hears the result.
    void          RequestVideo(const std::string& placement, const char* offerType, const char* position,
                               void (ADManager::*handler)(int, const std::string&));
    void          ShowLoading();
    void          HideLoading();
    GiftRequester giftRequester = GiftRequester::DailyReward;
};
