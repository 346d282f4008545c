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
// Clocks that players have: a device clock that reads earlier than the last
// claim (set back, a time zone crossed westwards, the end of daylight saving)
// never opens a claim by itself, and the stored claim time is moved back to
// that clock, so that the wait is never longer than until its next midnight
// (the same date stays claimed). A clock far ahead opens one claim, not one a
// day. Claim and ADDouble check the state again, so a second press or a late
// video result never pays a day twice.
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

private:
    void BindNodes() override;
    // Claim and ADDouble: `times` the day's coins, reported as `type`.
    bool Pay(int times, BaseDefine::CoinReceivedPosition position, const char* type);
    void ShowMenuBadge(bool waiting);
};
