/*
 * Lays out a seven-cell sign-in calendar, pays the coins of the next day in order, once or doubled
 * after a video, and keeps the main menu's badge in step. RefreshData derives the state from the
 * stored day counter and last claim time, and InitDailyReward draws cells and buttons from it.
 * Both paying buttons end in Pay, which refreshes the state, writes coins, counter and claim time
 * together, and redraws. currentDayCount and currentDayStatus are only copies of stored data, so
 * drawing and paying refresh them before use.
 */
#include "ui/menu/UIDailyReward.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/device/DateTime.h"
#include "platform/log/Debug.h"
#include "platform/ui/FindNode.h"
#include "services/ADManager.h"
#include "services/SDKFuc.h"
#include "ui/menu/UIMain.h"

using engine::DateTime;
using engine::FindNode;
using Status = BaseDefine::DailyRewardDayStatus;

void UIDayItem::InitDayItem(int rewardValue, Status dayStatus, const std::array<std::string, 3>& tiles) {
    DayItem_price_value_Text->text = UIManager::Convert_Normal(rewardValue);
    const std::string* tile        = nullptr;
    switch (dayStatus) {
        case Status::HasGot: tile = &tiles[0]; break;
        case Status::NotReady: tile = &tiles[1]; break;
        case Status::Active: tile = &tiles[2]; break;
        // A status outside the three leaves here with only the amount written, so the null tile
        // pointer is never dereferenced.
        default: return;
    }
    DayItem_BG->SetSprite(*tile);
    // The price and the claimed sign exclude each other. Both are set on each call because cells
    // are reused: when a new week starts, a claimed cell has to turn back into a priced one.
    DayItem_price_Obj->SetActive(dayStatus != Status::HasGot);
    DayItem_sign_Obj->SetActive(dayStatus == Status::HasGot);
}

void UIDailyReward::Register() { engine::ComponentRegistry::Add<UIDailyReward>("UIDailyReward"); }

void UIDailyReward::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Custom("DailyRewardValue", [this](const engine::FieldValue& value) {
        // InitDailyReward indexes the amounts with 0 to 6 without checking the size, so the layout
        // must give exactly seven. Zero is accepted, a negative amount is not. The length is
        // tested before the conversion, so a wrong shape reaches the same message.
        const bool       week    = value.Json().is_array() && value.Json().size() == 7;
        std::vector<int> amounts = week ? value.As<std::vector<int>>() : std::vector<int>{};
        if (!week || std::ranges::any_of(amounts, [](int coins) { return coins < 0; }))
            value.Fail("seven whole coin amounts");
        DailyRewardValue = std::move(amounts);
    });
    bind.Field("HasGot", HasGot);
    bind.Field("NotReady", NotReady);
    bind.Field("Acitve", Acitve);
    bind.Finish();
}

void UIDailyReward::BindNodes() {
    OK_Btn              = FindNode<engine::Button>(this, "OK_Btn");
    Claim_Btn           = FindNode<engine::Button>(this, "Claim_Btn");
    ADReward_Btn        = FindNode<engine::Button>(this, "ADReward_Btn");
    ADReward_Value_Text = FindNode<engine::Text>(this, "ADReward_Value_Text");
    for (size_t i = 0; i < DayItems.size(); ++i) {
        // Cell names count from 1 and the array from 0: DayItems[0] is "Day1" and DayItems[6] is
        // "Day7". The nodes inside are looked up from the cell, not the page, because each cell
        // uses the same names.
        engine::GameObject* cell      = FindNode<engine::GameObject>(this, "Day" + std::to_string(i + 1));
        UIDayItem&          item      = DayItems[i];
        item.DayItem_BG               = FindNode<engine::UiImage>(cell, "DayItem_BG");
        item.DayItem_price_Obj        = FindNode<engine::GameObject>(cell, "DayItem_price_Obj");
        item.DayItem_price_value_Text = FindNode<engine::Text>(cell, "DayItem_price_value_Text");
        item.DayItem_sign_Obj         = FindNode<engine::GameObject>(cell, "DayItem_sign_Obj");
    }
    OK_Btn->onClick.AddListener([this] { SetActive(false); });
    Claim_Btn->onClick.AddListener([this] { Claim(); });
    ADReward_Btn->onClick.AddListener([this] {
        ADManager* ads = engine::Expect(ADManager::instance, "ADManager");
        if (!ads) return;
        // The video may end after the page is gone, so the handler holds a Ref and pays only if
        // the page can still be reached.
        engine::Ref<UIDailyReward> self(this);
        // The handler is stored before the video is requested, so it is already in place whenever
        // the result comes.
        ads->dailyRewardADDouble = [self] {
            if (UIDailyReward* page = self.Get()) page->ADDouble();
        };
        ads->DayGiftReward(ADManager::GiftRequester::DailyReward);
    });
}

void UIDailyReward::SetActive(bool value) {
    Page::SetActive(value);
    if (value) InitDailyReward();
}

// Touches no node of the page itself and needs no Bind, so it can run while the page has never
// been shown. Without Data the previous state stays.
void UIDailyReward::RefreshData() {
    if (!engine::Expect(Data::init, "Data")) return;
    currentDayCount   = Data::init->GetDayGift();
    const bool active = ClaimOpen(Data::init->GetDailyRewardTime(), UIManager::Now());
    currentDayStatus  = active ? Status::Active : Status::NotReady;
    ShowMenuBadge(active);
}

// Strictly later, with the time of day dropped. A claim on 31 January at 20:00 opens the next on 1
// February at 00:00, four hours on; the same date or an earlier one stays closed.
bool UIDailyReward::ClaimOpen(DateTime lastClaim, DateTime now) { return now.Date() > lastClaim.Date(); }

void UIDailyReward::ShowMenuBadge(bool waiting) {
    UIMain* menu = UIManager::init ? UIManager::init->uIMain.Get() : nullptr;
    if (!menu) return;
    if (engine::GameObject* badge = engine::FindOptionalNode<engine::GameObject>(menu, "RewardBadge"))
        badge->SetActive(waiting);
    // Looked up once and kept. While the menu has no such node, the search is repeated on each
    // call.
    if (!RewardBtnAnimation)
        RewardBtnAnimation = engine::FindOptionalNode<engine::SkeletonGraphic>(menu, "RewardBtnAnimation");
    if (engine::SkeletonGraphic* view = RewardBtnAnimation.Get())
        if (engine::AnimationState* state = view->GetAnimationState()) {
            if (waiting)
                state->SetAnimation(0, kButtonAnimation, true);
            else
                state->SetEmptyAnimation(0, 0);
        }
}

void UIDailyReward::InitDailyReward() {
    Bind();
    RefreshData();
    // InitDayItem picks from this array by position, so the order here must match its cases.
    const std::array<std::string, 3> tiles{HasGot, NotReady, Acitve};
    const bool                       active = currentDayStatus == Status::Active;
    // With the counter at 3 and a claim open, cells 0 to 2 are claimed, cell 3 is Active and 4 to
    // 6 are NotReady; with no claim open, cell 3 is NotReady as well. After day 7 the counter is 0
    // and all seven look claimed, until the next date makes cell 0 Active and the others NotReady.
    for (int i = 0; i < static_cast<int>(DayItems.size()); ++i) {
        // With the counter back at 0 and nothing to claim, the week was completed today.
        const bool   got  = i < currentDayCount || (currentDayCount == 0 && !active);
        const Status look = got ? Status::HasGot : i == currentDayCount && active ? Status::Active : Status::NotReady;
        DayItems[i].InitDayItem(DailyRewardValue[i], look, tiles);
    }
    RefreshBtn();
}

// Works on the state as last refreshed and does not read the stored data itself. The factor 2 in
// the label has to stay equal to the one ADDouble passes to Pay: with the default amounts, day 3
// shows 400.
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

bool UIDailyReward::Pay(int times, BaseDefine::CoinReceivedPosition position, const char* type) {
    UIManager* manager = engine::Expect(UIManager::init, "UIManager");
    if (!manager || !engine::Expect(Data::init, "Data")) return false;
    // The buttons are only offered while a claim waits, but a second press in
    // the same frame or a video result that arrives after a plain claim must
    // not pay the day again.
    RefreshData();
    if (currentDayStatus != Status::Active) {
        engine::Debug::LogWarning("UIDailyReward: today's reward was already claimed; nothing paid");
        return false;
    }
    // Reporting must not cost the player the reward, so an exception here is logged and the
    // payment goes on. The event goes out before the write and therefore does not prove that coins
    // were paid.
    try {
        if (SDKFuc::instance)
            SDKFuc::instance->LogEvent(BaseDefine::GA_EVENT_DailyReward,
                                       {{"Days", "Day_" + std::to_string(currentDayCount + 1)}, {"Type", type}});
    } catch (const std::exception& ex) {
        engine::Debug::LogWarning(std::string("UIDailyReward: the sign-in report failed: ") + ex.what());
    }
    // The coins, the day counter and the claim time are one write: a kill at any
    // instant leaves the day either claimed and paid or neither.
    const int      day  = currentDayCount;
    // Read once, so the date that is checked and the time that is stored agree even if midnight
    // passes in between.
    const DateTime now  = UIManager::Now();
    const bool     paid = Data::init->AddMoney(times * DailyRewardValue[day], position, Data::Reason::Daily, [&] {
        // The amount was chosen for `day` outside the write. If the counter has moved or the claim
        // has closed since, returning false refuses the payment.
        if (Data::init->GetDayGift() != day || !ClaimOpen(Data::init->GetDailyRewardTime(), now)) return false;
        // Index 6, the seventh day, wraps to (6 + 1) % 7 = 0 and starts the next week.
        Data::init->SetDayGift((day + 1) % 7);
        Data::init->SetDailyRewardTime(now);
        return true;
    });
    if (paid) {
        manager->RefreshMoney();
        manager->RefreshShop();
    }
    // Redrawn after a refusal too, so the page shows what is stored and not what was pressed.
    InitDailyReward();
    return paid;
}

// The page stays open after a plain claim; the redraw in Pay swaps the two paying buttons for the
// close button.
void UIDailyReward::Claim() { Pay(1, BaseDefine::CoinReceivedPosition::Sign, "Claim"); }

// Closes only when the coins were paid. After a refusal the page stays, already redrawn by Pay.
void UIDailyReward::ADDouble() {
    if (Pay(2, BaseDefine::CoinReceivedPosition::Sign_VideoAD, "VideoAD")) Page::SetActive(false);
}
