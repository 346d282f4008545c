#pragma once
// The seven-day sign-in calendar. Whether a claim is waiting (Active) or not
// (NotReady) follows from the stored day counter and the time of the last claim:
// a claim opens once a whole day has passed or the calendar date has moved on
// (day, month or year compared one by one). Missed days do not reset the week:
// the next claim is always the next day in order, and after day 7 comes day 1.
// The controller calls InitDailyReward at boot and RefreshData every 31 fixed
// steps while the main menu is shown; showing the page lays it out again, so a
// day that began while the game ran can be claimed at once.
//
// The clock rule: a claim opens when the device clock's date is later than the
// date of the last claim, compared as whole dates, and the stored claim time
// never moves back. So a clock set back and forward again never opens a claim
// that the real calendar would not open: back a day, a month or a year and then
// right again opens nothing on the day already claimed; a walk of the clock over
// any dates gives at most one claim per date; a claim at 23:59 opens the next one
// at 00:00; the end of daylight saving (an hour back) changes nothing. A clock
// far ahead opens one claim, not one a day, and once the clock is right again
// the next claim waits for the claimed date to pass: the game cannot tell a
// clock put right from a clock set back, and trusting the earlier clock is what
// let a clock moved back and forth be paid again and again. Claim and ADDouble
// check the rule again inside the payment's write, so a second press, a late
// video result or a kill never pays a day twice.
//
// Layout: below the page object "OK_Btn", "Claim_Btn", "ADReward_Btn" (Buttons),
// "ADReward_Value_Text" and the seven day cells "Day1" ... "Day7" (below "DayItems"),
// each with "DayItem_BG" (an Image: the tile), "DayItem_price_Obj" holding the
// Text "DayItem_price_value_Text", and "DayItem_sign_Obj" (shown once claimed).
// The main menu's "RewardBadge" (on its DailyRewardBtn), when the menu has one, is shown
// while a claim waits, and its skeleton "RewardBtnAnimation" loops "animation" then. Values: "DailyRewardValue" (seven coin amounts) and the
// tile pictures "HasGot", "NotReady", "Acitve".
#include <array>
#include <string>
#include <vector>

#include "data/BaseDefine.h"
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/device/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine {
class SkeletonGraphic;
}

// One day cell of the calendar.
struct UIDayItem {
    engine::Ref<engine::UiImage>    DayItem_BG;
    engine::Ref<engine::GameObject> DayItem_price_Obj;
    engine::Ref<engine::Text>       DayItem_price_value_Text;
    engine::Ref<engine::GameObject> DayItem_sign_Obj;

    // `tiles` are the pictures of HasGot, NotReady and Active, in that order.
    void InitDayItem(int rewardValue, BaseDefine::DailyRewardDayStatus dayStatus,
                     const std::array<std::string, 3>& tiles);
};

class UIDailyReward : public Page {
public:
    engine::Ref<engine::Button> OK_Btn;
    engine::Ref<engine::Button> Claim_Btn;
    engine::Ref<engine::Button> ADReward_Btn;
    engine::Ref<engine::Text>   ADReward_Value_Text;
    std::array<UIDayItem, 7>    DayItems;
    // The main menu's reward button animation (found on the menu when first needed).
    engine::Ref<engine::SkeletonGraphic> RewardBtnAnimation;
    static constexpr const char*         kButtonAnimation = "animation";  // looped while a claim waits
    // Tile pictures of a claimed day, a later day and the day to claim now.
    std::string HasGot   = "art/ui/day_tile_claimed.svg";
    std::string NotReady = "art/ui/day_tile_normal.svg";
    std::string Acitve   = "art/ui/day_tile_today.svg";
    // Fixed steps until the controller's next RefreshData.
    int AutoCalCDTime = 0;
    // Coins of day 1 ... day 7.
    std::vector<int>                 DailyRewardValue{100, 150, 200, 300, 400, 500, 1000};
    BaseDefine::DailyRewardDayStatus currentDayStatus = BaseDefine::DailyRewardDayStatus::NotReady;
    int                              currentDayCount  = 0;  // index 0-6 of the next day to claim

    void InitDailyReward();
    void RefreshData();
    // The claim and double buttons while a claim waits, else the close button.
    void RefreshBtn();
    // The claim button: pays the day's coins and moves on to the next day.
    void Claim();
    // The double button's video was watched: pays the day twice and closes the page.
    void ADDouble();
    void SetActive(bool value) override;

    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();

    // The clock rule above: whether a claim is open at `now` after the claim at `lastClaim`.
    static bool ClaimOpen(engine::DateTime lastClaim, engine::DateTime now);

private:
    void BindNodes() override;
    // Claim and ADDouble: `times` the day's coins, reported as `type`.
    bool Pay(int times, BaseDefine::CoinReceivedPosition position, const char* type);
    void ShowMenuBadge(bool waiting);
};
