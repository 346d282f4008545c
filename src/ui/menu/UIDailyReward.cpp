#include "ui/menu/UIDailyReward.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/device/DateTime.h"
#include "platform/ui/FindNode.h"

using engine::DateTime;
using engine::FindNode;
using Status = BaseDefine::DailyRewardDayStatus;

void UIDailyReward::Register() { engine::ComponentRegistry::Add<UIDailyReward>("UIDailyReward"); }

void UIDailyReward::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Custom("DailyRewardValue", [this](const engine::FieldValue& value) {
        const bool       week    = value.Json().is_array() && value.Json().size() == 7;
        std::vector<int> amounts = week ? value.As<std::vector<int>>() : std::vector<int>{};
        if (!week || std::ranges::any_of(amounts, [](int coins) { return coins < 0; }))
            value.Fail("seven whole coin amounts");
        DailyRewardValue = std::move(amounts);
    });
    bind.Finish();
}

void UIDailyReward::BindNodes() {
    OK_Btn              = FindNode<engine::Button>(this, "OK_Btn");
    Claim_Btn           = FindNode<engine::Button>(this, "Claim_Btn");
    ADReward_Btn        = FindNode<engine::Button>(this, "ADReward_Btn");
    ADReward_Value_Text = FindNode<engine::Text>(this, "ADReward_Value_Text");
    OK_Btn->onClick.AddListener([this] { SetActive(false); });
}

void UIDailyReward::RefreshData() {
    if (!engine::Expect(Data::init, "Data")) return;
    currentDayCount       = Data::init->GetDayGift();
    const DateTime last   = Data::init->GetDailyRewardTime();
    const DateTime now    = UIManager::Now();
    const bool     active = DateTime::TotalSeconds(last, now) >= 86400 || now.Day() > last.Day() ||
                        now.Month() > last.Month() || now.Year() > last.Year();
    currentDayStatus = active ? Status::Active : Status::NotReady;
}

void UIDailyReward::InitDailyReward() {
    Bind();
    RefreshData();
    RefreshBtn();
}

void UIDailyReward::RefreshBtn() {
    Bind();
    const bool active = currentDayStatus == Status::Active;
    OK_Btn->gameObject()->SetActive(!active);
    Claim_Btn->gameObject()->SetActive(active);
    ADReward_Btn->gameObject()->SetActive(active);
    // A stored day outside the week names no amount: the label keeps what it shows.
    if (active && currentDayCount >= 0 && currentDayCount < static_cast<int>(DailyRewardValue.size()))
        ADReward_Value_Text->text = UIManager::Convert_Normal(2 * DailyRewardValue[currentDayCount]);
}
