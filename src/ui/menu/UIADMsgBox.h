#pragma once
// The gift box, opened from the main menu's gift button: a watch-for-coins prompt
// and three gift packages that open one, two and three days after the first
// launch (Data::GetGameStartTime).
//
// The watch prompt shows the current level's PermanentAD coins plus its
// OfflineRevenue for each minute since the last collection (Data::GetDateTime),
// up to IncomeTime minutes; its video (ADManager::NormalAD) pays what the free-coin
// bank holds, doubled (UIFreeCoin::ADDouble), since the minutes are the bank's:
// a video right after a collection pays nothing.
// Each package is one rewarded video (ADManager::DayGiftReward) that pays its
// coins once; its DayGift bit is then stored (Data::GetGiftPackageFlags).
//
//   box->SetActive(true);          // lays out the prompt and the packages
//   box->ActiveGiftPackage(2);     // the third day's package button
//
// Clocks: the days count in whole days of the time the game has seen the clock
// move forward since the first launch (Data::SecondsSeenSinceFirstLaunch): a
// clock set back and then right again adds nothing, and a first launch under a
// clock far ahead does not keep the packages shut once the clock is right. A package already received pays nothing again, also
// for a video result that arrives twice.
//
// Layout: below the page object the Texts "PromptBox_Image_Coin",
// "promptBox_watch_info_base_textText", "promptBox_watch_info_extra_textText",
// "promptBox_watch_info_Des_MinText", "promptBox_watch_info_Des_MaxText",
// "promptBox_watch_IMG_textText", "CDTimeText"; the objects "PromptBox_Watch"
// (holding the Button "WatchBtn"), "promptBox_Success", "IMG", "CDTime"; per
// package (next, Thrid, Fourth) a Button object "nextBtn" / "ThirdBtn" /
// "FourthBtn" with an Image, and "<name>Title", "<name>Icon", "<name>Value",
// "<name>Received" below it; and the Button "CloseBtn". Values: "nextDayReward",
// "thirdDayReward", "FourthDayReward" (coins) and "DayGiftBtnSprites" (two
// pictures: available, unavailable or received).
#include <array>
#include <cstdint>
#include <string>

#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class UIADMsgBox : public Page {
public:
    engine::Ref<engine::Text>       PromptBox_Image_Coin;
    engine::Ref<engine::GameObject> PromptBox_Watch;
    engine::Ref<engine::GameObject> promptBox_Success;
    engine::Ref<engine::Text>       promptBox_watch_info_base_textText;
    engine::Ref<engine::Text>       promptBox_watch_info_extra_textText;
    engine::Ref<engine::Text>       promptBox_watch_info_Des_MinText;
    engine::Ref<engine::Text>       promptBox_watch_info_Des_MaxText;
    engine::Ref<engine::Text>       promptBox_watch_IMG_textText;
    engine::Ref<engine::GameObject> IMG;
    engine::Ref<engine::GameObject> CDTime;
    engine::Ref<engine::Text>       CDTimeText;

    // One gift package: its button picture and the parts that say what it holds.
    struct Package {
        engine::Ref<engine::UiImage>    Btn;
        engine::Ref<engine::GameObject> Title;
        engine::Ref<engine::GameObject> Icon;
        engine::Ref<engine::Text>       Value;
        engine::Ref<engine::GameObject> Received;
    };
    std::array<Package, 3> packages;  // next day, third day, fourth day

    int                        nextDayReward   = 300;
    int                        thirdDayReward  = 500;
    int                        FourthDayReward = 800;
    std::array<std::string, 2> DayGiftBtnSprites{"art/ui/day_tile_today.svg", "art/ui/day_tile_normal.svg"};
    int                        CurrentReward = 0;
    int                        CurrentType   = 0;  // 1-3: the package whose video runs

    static constexpr std::int64_t kWatchWaitSeconds = 180;

    // Shows the box when the player was away three minutes or more.
    void InitOfflineMsgBox();
    // The prompt's amounts from the time away, whatever it is.
    void RefreshMsgBox();
    void InitDayGiftBtn();
    // index 1, 2 or 3: next, third or fourth day; others do nothing.
    void ActiveGiftPackage(int index);
    // The package's video was watched: pays it and marks it received.
    void GetDayGiftReward();
    void GetRewardSucces() {}
    // The watch prompt's video was watched: pays the bank doubled.
    void GetWatchReward();
    void SetActive(bool value) override;
    // The watch prompt's countdown.
    void FixedUpdate() override;

    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();

private:
    void BindNodes() override;
    // Whole days since the first launch, never negative (see the clock rule above).
    std::int64_t DaysSinceFirstLaunch();
    // Seconds since the last collection; negative when the clock reads earlier.
    std::int64_t SecondsAway();
    void         ShowPackage(int k, bool received, bool available);

    engine::Ref<engine::Button> watchBtn;
    int                         watchExtra   = 0;      // the prompt's time-based part as last computed
    bool                        watchPending = false;  // the prompt's video was asked for and not yet paid
};
