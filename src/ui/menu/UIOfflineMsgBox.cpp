/*
 * Turns the time since the stored collection time into coins and pays them out. InitOfflineMsgBox
 * computes the amount and opens the box, and Claim pays it. Both ways of claiming end in
 * Collected, which clears the amount and restarts the bank. Until then the amount sits in
 * offlineReward, with a copy in the reward field shared through UIManager.
 */
#include "ui/menu/UIOfflineMsgBox.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLevel.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/device/DateTime.h"
#include "platform/log/Debug.h"
#include "platform/ui/FindNode.h"
#include "services/ADManager.h"
#include "services/SDKFuc.h"
#include "ui/menu/UIFreeCoin.h"

using engine::DateTime;

void UIOfflineMsgBox::Register() { engine::ComponentRegistry::Add<UIOfflineMsgBox>("UIOfflineMsgBox"); }

void UIOfflineMsgBox::BindNodes() {
    promptBox_Image_Coin = engine::FindNode<engine::Text>(this, "promptBox_Image_Coin");
    engine::FindNode<engine::Button>(this, "ClaimBtn")->onClick.AddListener([this] { Claim(0); });
    engine::FindNode<engine::Button>(this, "TripleBtn")->onClick.AddListener([this] { Claim(1); });
}

void UIOfflineMsgBox::InitOfflineMsgBox() {
    Bind();
    UIManager* manager = engine::Expect(UIManager::init, "UIManager");
    if (!manager || !engine::Expect(Data::init, "Data") || !engine::Expect(ReadLevel::init, "ReadLevel") ||
        ReadLevel::init->Level.empty())
        return;
    const std::int64_t e = DateTime::TotalSeconds(Data::init->GetDateTime(), UIManager::Now());
    // A negative span, from a clock set back, also ends here.
    if (e < kMinimumSeconds) return;
    const Level_struct& row     = ReadLevel::init->Level[manager->GetCurrentLevelIndex()];
    const double        minutes = static_cast<double>(e) / 60.0 - 1;
    // The first minute is not paid and the rest is rounded to the nearest minute: 150 seconds give
    // 150 / 60 - 1 = 1.5, paid as 2. IncomeTime caps the count.
    const std::int64_t  m =
        minutes >= row.IncomeTime ? row.IncomeTime : static_cast<std::int64_t>(std::llround(minutes));
    // Clamped while still 64-bit, so a large product cannot overflow the cast to int below.
    const std::int64_t amount  = std::clamp<std::int64_t>(m * row.OfflineRevenue, 0, BaseDefine::Max_Money_Value);
    offlineReward              = static_cast<int>(amount);
    promptBox_Image_Coin->text = UIManager::Convert(offlineReward);
    manager->reward            = offlineReward;
    SetActive(true);
    engine::Debug::Log("开始计算");
}

void UIOfflineMsgBox::Claim(int mode) {
    UIManager* manager = engine::Expect(UIManager::init, "UIManager");
    if (!manager || !engine::Expect(Data::init, "Data") || (mode != 0 && mode != 1)) return;
    if (offlineReward <= 0) return;  // already claimed: a second press pays nothing
    if (mode == 1) {
        ADManager* ads = engine::Expect(ADManager::instance, "ADManager");
        if (!ads) return;
        // The triple pays three times the shared pending amount: make it this box's.
        manager->reward = offlineReward;
        ads->Triple();
    } else {
        // The coins and the new collection time are one write (see Collected).
        const DateTime now = UIManager::Now();
        Data::init->AddMoney(offlineReward, BaseDefine::CoinReceivedPosition::System, Data::Reason::Offline, [&] {
            Data::init->SetDateTime(now);
            return true;
        });
        // Cleared before the refresh and the report, so a further Claim stops at the check above.
        offlineReward = 0;
        SetActive(false);
        manager->RefreshMoney();
        // The coins are already paid here, so a failing report is only logged and Collected still
        // runs.
        try {
            if (SDKFuc::instance) SDKFuc::instance->LogEvent(BaseDefine::GA_EVENT_Offline, {{"Type", "Getmoney"}});
        } catch (const std::exception& ex) {
            engine::Debug::LogWarning(std::string("UIOfflineMsgBox: the offline report failed: ") + ex.what());
        }
    }
    Collected();
}

void UIOfflineMsgBox::Collected() {
    offlineReward = 0;
    if (!engine::Expect(Data::init, "Data")) return;
    // The new time is stored before the bank is set up again, because the bank fills from that
    // same time.
    Data::init->SetDateTime(UIManager::Now());
    if (UIManager::init)
        if (UIFreeCoin* bank = UIManager::init->uIFreeCoin.Get()) bank->InitFreeCoin();
}
