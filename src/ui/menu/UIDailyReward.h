#pragma once
// The seven-day sign-in calendar. Whether a claim is waiting (Active) or not
// (NotReady) follows from the stored day counter and the time of the last claim:
// a claim opens once a whole day has passed or the calendar date has moved on
// (day, month or year compared one by one). The controller calls InitDailyReward
// at boot and RefreshData every 31 fixed steps while the main menu is shown.
//
// Layout: below the page object "OK_Btn", "Claim_Btn", "ADReward_Btn" (Buttons)
// and "ADReward_Value_Text". Value: "DailyRewardValue" (seven coin amounts).
#include <string>
#include <vector>

#include "data/BaseDefine.h"
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UIDailyReward : public Page {
public:
    engine::Ref<engine::Button> OK_Btn;
    engine::Ref<engine::Button> Claim_Btn;
    engine::Ref<engine::Button> ADReward_Btn;
    engine::Ref<engine::Text>   ADReward_Value_Text;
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

    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();

private:
    void BindNodes() override;
};
