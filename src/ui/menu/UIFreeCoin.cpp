/*
 * Turns the time since the last collection into pending coins and pays them out, plain or doubled.
 * InitFreeCoin alone computes the amount and publishes it in UIManager::reward, which Action,
 * Claim and ADDouble then read. FixedUpdate moves the progress fill between ticks and has the
 * amount recomputed when one completes. Payments go through Collect, which moves the stored
 * collection time in the same write as the coins; InitFreeCoin has to follow, or the shared reward
 * would still hold the paid amount.
 */
#include "ui/menu/UIFreeCoin.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLevel.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "services/ADManager.h"
#include "services/SDKFuc.h"
#include "ui/menu/UIADRewardTip.h"

using engine::DateTime;

void UIFreeCoin::Register() { engine::ComponentRegistry::Add<UIFreeCoin>("UIFreeCoin"); }

void UIFreeCoin::BindNodes() {
    FreeCoin_Value_Text   = engine::FindNode<engine::Text>(this, "FreeCoin_Value_Text");
    FreeCoin_CDFill_Image = engine::FindNode<engine::UiImage>(this, "FreeCoin_CDFill_Image");
    // The button is optional: without one the bank still fills and shows its amount, but cannot be
    // tapped.
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { Action(); });
}

// Returns early when a manager or the level table is missing, leaving the last published amount
// and fill as they were.
void UIFreeCoin::InitFreeCoin() {
    Bind();
    UIManager* manager = engine::Expect(UIManager::init, "UIManager");
    if (!manager || !engine::Expect(Data::init, "Data") || !engine::Expect(ReadLevel::init, "ReadLevel") ||
        ReadLevel::init->Level.empty())
        return;
    const Level_struct& row = ReadLevel::init->Level[manager->GetCurrentLevelIndex()];
    MoneyPerMin             = row.OfflineRevenue;
    const std::int64_t cap  = row.IncomeTime;  // minutes
    const DateTime     now  = UIManager::Now();
    const std::int64_t e    = DateTime::TotalSeconds(Data::init->GetDateTime(), now);
    const std::int64_t r    = static_cast<std::int64_t>(BaseDefine::FreeCoin_RewardSecond);
    bFull                   = false;
    std::int64_t amount     = 0;
    // Compared in fractions of a minute, so a cap of 120 is passed at 7201 seconds; whole minutes
    // would hold until 7260. Exactly 7200 seconds still counts as filling.
    if (static_cast<double>(e) / 60.0 > static_cast<double>(cap)) {
        bFull  = true;
        // A complete tick draws the fill as full and also makes FixedUpdate recompute on each
        // step, so a full bank keeps following the level and the clock.
        CDTime = BaseDefine::FreeCoin_RewardSecond;
        amount = cap * MoneyPerMin * (60 / r);
    } else if (e >= 0) {
        // The remainder is the progress and the quotient the finished ticks. If a tick took 10
        // seconds, 125 seconds away would give 12 ticks of coins and a CDTime of 5.
        CDTime = static_cast<float>(e % r);
        amount = MoneyPerMin * (e / r);
    } else {
        // The clock went back past the last collection: start the bank again from now.
        Data::init->SetDateTime(now);
        // The nested call sets CDTime for the new start, and the rest of this pass publishes 0. It
        // relies on SetDateTime having taken effect: with the old time still stored, it would land
        // in this branch again.
        InitFreeCoin();
        amount = 0;
    }
    FreeCoin_CDFill_Image->fillAmount = CDTime / BaseDefine::FreeCoin_RewardSecond;
    // The products above are 64-bit, while reward is an int; a larger amount stops at INT_MAX
    // instead of wrapping.
    const int pending                 = static_cast<int>(std::clamp<std::int64_t>(amount, INT_MIN, INT_MAX));
    FreeCoin_Value_Text->text         = UIManager::Convert(pending);
    manager->reward                   = pending;
    if (manager->uIADRewardTip) manager->uIADRewardTip->RefreshCoinValue(pending);
}

// Only the picture advances here. Coins are never derived from CDTime, so rounding in the added
// frame times cannot change what is paid.
void UIFreeCoin::FixedUpdate() {
    if (CDTime >= BaseDefine::FreeCoin_RewardSecond) {
        InitFreeCoin();
        return;
    }
    // Held at the tick length, so the fill does not pass 1; the next step then recomputes.
    CDTime                            = std::min(CDTime + engine::Time::DeltaTime(), BaseDefine::FreeCoin_RewardSecond);
    FreeCoin_CDFill_Image->fillAmount = CDTime / BaseDefine::FreeCoin_RewardSecond;
}

void UIFreeCoin::Action() {
    UIManager* manager = engine::Expect(UIManager::init, "UIManager");
    if (!manager) return;
    // The offline box shares the pending amount; the bank pays its own.
    InitFreeCoin();
    if (manager->reward <= 0) return;
    // A small amount is paid at once. From the limit on, only the offer opens here, and nothing is
    // collected until the player chooses there.
    if (manager->reward < BaseDefine::FreeCoin_Double_limit)
        Claim();
    else if (manager->uIADRewardTip)
        manager->uIADRewardTip->OpenUI(manager->reward);
    try {
        if (SDKFuc::instance) {
            // Reads the reward as it stands after Claim, if that ran. A collected bank is back
            // below the limit, so the small case still reports "<ADValue".
            const char* state = manager->reward < BaseDefine::FreeCoin_Double_limit ? "<ADValue"
                                : bFull                                             ? "Full"
                                                                                    : "ADValue";
            SDKFuc::instance->LogEvent(BaseDefine::GA_EVENT_FreeCoin,
                                       {{"State", state}, {"Coin_PerMin", std::to_string(MoneyPerMin)}});
        }
    } catch (const std::exception& ex) {
        engine::Debug::LogWarning(std::string("UIFreeCoin: the bank report failed: ") + ex.what());
    }
}

void UIFreeCoin::Claim() {
    UIManager* manager = engine::Expect(UIManager::init, "UIManager");
    if (!manager || !engine::Expect(Data::init, "Data")) return;
    try {
        // Reported only for amounts large enough for the offer, and before the payment, because
        // the recompute at the end replaces the reward.
        if (manager->reward >= BaseDefine::FreeCoin_Double_limit && SDKFuc::instance)
            SDKFuc::instance->LogEvent(BaseDefine::GA_EVENT_FreeCoinTips, {{"Type", "Claim"}});
    } catch (const std::exception& ex) {
        engine::Debug::LogWarning(std::string("UIFreeCoin: the claim report failed: ") + ex.what());
    }
    // The coins and the new collection time are one write: a kill in between
    // would pay the same coins again at the next launch.
    if (manager->reward > 0 && Collect(manager->reward, BaseDefine::CoinReceivedPosition::Bank)) {
        manager->RefreshMoney();
        manager->RefreshShop();
    }
    InitFreeCoin();
}

// Callers must have checked Data::init. The new start is now, so the unfinished part of a tick is
// dropped along with the coins collected.
bool UIFreeCoin::Collect(int coins, BaseDefine::CoinReceivedPosition position) {
    // Remembers which collection time the coins belong to; if it differs inside the write, that
    // stretch of time has been paid already.
    const DateTime from = Data::init->GetDateTime();
    const DateTime now  = UIManager::Now();
    return Data::init->AddMoney(coins, position, Data::Reason::Bank, [&] {
        // A collection that another one already made (the same time away) pays nothing.
        if (Data::init->GetDateTime() != from) return false;
        Data::init->SetDateTime(now);
        return true;
    });
}

void UIFreeCoin::RequestADDouble() {
    ADManager* ads = engine::Expect(ADManager::instance, "ADManager");
    if (!ads) return;
    // The bank may be gone when the video ends; the Ref then yields null and nothing is paid.
    engine::Ref<UIFreeCoin> self(this);
    ads->freeCoinADDouble = [self] {
        if (UIFreeCoin* bank = self.Get()) bank->ADDouble();
    };
    ads->NormalAD();
}

bool UIFreeCoin::ADDouble() {
    UIManager* manager = engine::Expect(UIManager::init, "UIManager");
    if (!manager || !engine::Expect(Data::init, "Data")) return false;
    // Recomputed first: the pending amount is whatever the bank holds now.
    InitFreeCoin();
    const bool paid =
        manager->reward > 0 && Collect(2 * manager->reward, BaseDefine::CoinReceivedPosition::Bank_VideoAD);
    if (paid) {
        manager->RefreshMoney();
        manager->RefreshShop();
        // The offer closes only after a payment, so a refused one leaves it open with the amount
        // that InitFreeCoin refreshes next.
        if (UIADRewardTip* tip = manager->uIADRewardTip.Get()) tip->SetActive(false);
    }
    InitFreeCoin();
    try {
        if (SDKFuc::instance) SDKFuc::instance->LogEvent(BaseDefine::GA_EVENT_FreeCoinTips, {{"Type", "VideoAD"}});
    } catch (const std::exception& ex) {
        engine::Debug::LogWarning(std::string("UIFreeCoin: the doubling report failed: ") + ex.what());
    }
    return paid;
}
