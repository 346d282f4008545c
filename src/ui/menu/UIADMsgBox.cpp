/*
 * Turns the time since the last collection and the current level's table row into the prompt's
 * coin amounts, and pays out after rewarded videos. Opening the page recalculates the amounts and
 * package tiles, while the fixed step runs the countdown on the watch button. A button press first
 * records what is owed (watchPending, or CurrentType and CurrentReward), then stores a callback on
 * ADManager and asks for the video. The callback leads to GetWatchReward or GetDayGiftReward,
 * which read that recorded state, so it must be set before the request.
 */
#include "ui/menu/UIADMsgBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/ReadLevel.h"
#include "data/Strings.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/device/DateTime.h"
#include "platform/log/Debug.h"
#include "platform/ui/FindNode.h"
#include "services/ADManager.h"
#include "ui/menu/UIFreeCoin.h"

using engine::DateTime;
using engine::FindNode;

namespace {

// Package k (0-2): its DayGift bit and the whole days since the first launch it needs.
constexpr std::array<int, 3> kBits{static_cast<int>(BaseDefine::DayGift::NextDay),
                                   static_cast<int>(BaseDefine::DayGift::ThirdDay),
                                   static_cast<int>(BaseDefine::DayGift::FourthDay)};
constexpr std::array<int, 3> kDaysNeeded{1, 2, 3};

// Null while the UI manager or the level table is missing or the table is empty; RefreshMsgBox
// then leaves its texts as they were.
const Level_struct* CurrentRow() {
    if (!UIManager::init || !ReadLevel::init || ReadLevel::init->Level.empty()) return nullptr;
    return &ReadLevel::init->Level[UIManager::init->GetCurrentLevelIndex()];
}

// Brings a 64-bit amount into 0..Max_Money_Value before narrowing, so a large product of rate and
// minutes ends at the cap instead of wrapping in an int.
int Coins(std::int64_t amount) {
    return static_cast<int>(std::clamp<std::int64_t>(amount, 0, BaseDefine::Max_Money_Value));
}

}  // namespace

void UIADMsgBox::Register() { engine::ComponentRegistry::Add<UIADMsgBox>("UIADMsgBox"); }

// Negative rewards are rejected here, so the payout code does not test for them.
void UIADMsgBox::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("nextDayReward", nextDayReward).AtLeast(0);
    bind.Field("thirdDayReward", thirdDayReward).AtLeast(0);
    bind.Field("FourthDayReward", FourthDayReward).AtLeast(0);
    // Exactly two paths are required because ShowPackage picks by position: 0 for a package that
    // can be opened, 1 for one that is too early or received.
    bind.Custom("DayGiftBtnSprites", [this](const engine::FieldValue& value) {
        if (!value.Json().is_array() || value.Json().size() != 2) value.Fail("two picture paths");
        const auto paths  = value.As<std::vector<std::string>>();
        DayGiftBtnSprites = {paths[0], paths[1]};
    });
    bind.Finish();
}

// Besides looking up the nodes, this adds the button listeners, so running it twice would make one
// press act twice.
void UIADMsgBox::BindNodes() {
    PromptBox_Image_Coin                = FindNode<engine::Text>(this, "PromptBox_Image_Coin");
    PromptBox_Watch                     = FindNode<engine::GameObject>(this, "PromptBox_Watch");
    promptBox_Success                   = FindNode<engine::GameObject>(this, "promptBox_Success");
    promptBox_watch_info_base_textText  = FindNode<engine::Text>(this, "promptBox_watch_info_base_textText");
    promptBox_watch_info_extra_textText = FindNode<engine::Text>(this, "promptBox_watch_info_extra_textText");
    promptBox_watch_info_Des_MinText    = FindNode<engine::Text>(this, "promptBox_watch_info_Des_MinText");
    promptBox_watch_info_Des_MaxText    = FindNode<engine::Text>(this, "promptBox_watch_info_Des_MaxText");
    promptBox_watch_IMG_textText        = FindNode<engine::Text>(this, "promptBox_watch_IMG_textText");
    IMG                                 = FindNode<engine::GameObject>(this, "IMG");
    CDTime                              = FindNode<engine::GameObject>(this, "CDTime");
    CDTimeText                          = FindNode<engine::Text>(this, "CDTimeText");
    const std::array<std::string, 3> buttons{"nextBtn", "ThirdBtn", "FourthBtn"};
    const std::array<std::string, 3> parts{"next", "Thrid", "Fourth"};
    for (int k = 0; k < 3; ++k) {
        Package& p = packages[k];
        p.Btn      = FindNode<engine::UiImage>(this, buttons[k]);
        p.Title    = FindNode<engine::GameObject>(this, parts[k] + "Title");
        p.Icon     = FindNode<engine::GameObject>(this, parts[k] + "Icon");
        p.Value    = FindNode<engine::Text>(this, parts[k] + "Value");
        p.Received = FindNode<engine::GameObject>(this, parts[k] + "Received");
        // The listener passes 1 to 3 while the arrays run from 0 to 2; the middle button has k = 1
        // and calls ActiveGiftPackage(2).
        FindNode<engine::Button>(this, buttons[k])->onClick.AddListener([this, k] { ActiveGiftPackage(k + 1); });
    }
    FindNode<engine::Button>(this, "CloseBtn")->onClick.AddListener([this] { SetActive(false); });
    watchBtn = FindNode<engine::Button>(this, "WatchBtn");
    watchBtn->onClick.AddListener([this] {
        ADManager* ads = engine::Expect(ADManager::instance, "ADManager");
        if (!ads) return;
        // Set before the request, since GetWatchReward pays nothing unless this is true. The
        // callback goes through a Ref and tests it, so a result that finds no box does nothing.
        watchPending = true;
        engine::Ref<UIADMsgBox> self(this);
        ads->freeCoinADDouble = [self] {
            if (UIADMsgBox* box = self.Get()) box->GetWatchReward();
        };
        ads->NormalAD();
    });
}

void UIADMsgBox::SetActive(bool value) {
    Page::SetActive(value);
    // Hiding needs no refresh. On showing, the amounts and tiles are worked out anew, and the
    // prompt replaces a success panel left from an earlier payout.
    if (!value) return;
    RefreshMsgBox();
    InitDayGiftBtn();
    promptBox_Success->SetActive(false);
    PromptBox_Watch->SetActive(true);
}

std::int64_t UIADMsgBox::SecondsAway() {
    if (!engine::Expect(Data::init, "Data")) return 0;
    return DateTime::TotalSeconds(Data::init->GetDateTime(), UIManager::Now());
}

std::int64_t UIADMsgBox::DaysSinceFirstLaunch() {
    if (!engine::Expect(Data::init, "Data")) return 0;
    // Integer division drops the unfinished day: 172799 seconds is still 1 day, 172800 is 2.
    return Data::init->SecondsSeenSinceFirstLaunch(UIManager::Now()) / 86400;
}

// The amounts, and with them UIManager's reward, are refreshed even when the absence is too short
// for the box to open.
void UIADMsgBox::InitOfflineMsgBox() {
    Bind();
    RefreshMsgBox();
    if (SecondsAway() < kWatchWaitSeconds) return;
    // Calls the base version, because this class's SetActive would repeat the refresh already done
    // above.
    Page::SetActive(true);
    InitDayGiftBtn();
    engine::Debug::Log("开始计算");
}

void UIADMsgBox::RefreshMsgBox() {
    Bind();
    const Level_struct* row = CurrentRow();
    if (!row) return;
    // Widened to 64 bits first, so the products below are computed without int overflow and cut to
    // range by Coins.
    const std::int64_t b = row->PermanentAD, p = row->OfflineRevenue, cap = row->IncomeTime;
    promptBox_watch_info_base_textText->text = UIManager::Convert(Coins(b));
    promptBox_watch_info_Des_MinText->text   = UIManager::Convert(Coins(p));
    promptBox_watch_info_Des_MaxText->text   = UIManager::Convert(Coins(b + p * cap));
    // A clock earlier than the last collection counts as no time away.
    const double       minutes                = static_cast<double>(std::max<std::int64_t>(SecondsAway(), 0)) / 60.0;
    // Minutes are rounded to the nearest, not cut: 90 seconds away is 1.5 and counts as 2. Above
    // the cap the cap itself is used, so with IncomeTime 10 an absence of 10.4 minutes gives 10.
    const std::int64_t m                      = minutes > static_cast<double>(cap) ? cap : std::llround(minutes);
    watchExtra                                = Coins(p * m);
    promptBox_watch_info_extra_textText->text = UIManager::Convert(watchExtra);
    promptBox_watch_IMG_textText->text        = UIManager::Convert(Coins(b + watchExtra));
    PromptBox_Image_Coin->text                = UIManager::Convert(Coins(b + watchExtra));
    // Hands over the time-based part alone; the level's PermanentAD coins are not in it.
    if (UIManager::init) UIManager::init->reward = watchExtra;
}

void UIADMsgBox::FixedUpdate() {
    // The step can run before the nodes are bound or the save exists, and then has nothing to
    // update.
    if (!watchBtn || !Data::init) return;
    const std::int64_t e      = SecondsAway();
    // The wait is waived while GetFirstTime() is 0. IMG and CDTime are shown in turn, one for each
    // state of the button.
    const bool         usable = e >= kWatchWaitSeconds || Data::init->GetFirstTime() == 0;
    watchBtn->interactable    = usable;
    IMG->SetActive(usable);
    CDTime->SetActive(!usable);
    if (!usable) {
        // After 50 seconds, 130 are left and the text reads "02:10". A clock behind the last
        // collection makes e negative; the clamp then holds the countdown at "03:00" rather than
        // showing a longer wait.
        const std::int64_t left = std::clamp<std::int64_t>(kWatchWaitSeconds - e, 0, kWatchWaitSeconds);
        char               text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(left / 60), static_cast<int>(left % 60));
        CDTimeText->text = text;
    }
}

void UIADMsgBox::ShowPackage(int k, bool received, bool available) {
    Package& p = packages[k];
    p.Title->SetActive(!received);
    p.Icon->SetActive(!received);
    p.Value->gameObject()->SetActive(!received);
    p.Received->SetActive(received);
    // Received wins over available: a package that is old enough but already received gets picture
    // 1.
    p.Btn->SetSprite(DayGiftBtnSprites[!received && available ? 0 : 1]);
}

void UIADMsgBox::InitDayGiftBtn() {
    Bind();
    if (!engine::Expect(Data::init, "Data")) return;
    const int                flags = Data::init->GetGiftPackageFlags();
    const std::int64_t       d     = DaysSinceFirstLaunch();
    const std::array<int, 3> rewards{nextDayReward, thirdDayReward, FourthDayReward};
    for (int k = 0; k < 3; ++k) {
        packages[k].Value->text = UIManager::Convert(rewards[k]);
        // Both states are derived from the save and the clock on each call, so no copy in the box
        // can go stale.
        ShowPackage(k, (flags & kBits[k]) != 0, d >= kDaysNeeded[k]);
    }
}

// Checks age first, then the received bit, so a package that is too early answers with the "not
// available" tip. Index 2 gives k = 1, which needs two whole days and pays thirdDayReward.
void UIADMsgBox::ActiveGiftPackage(int index) {
    if (index < 1 || index > 3 || !engine::Expect(Data::init, "Data") || !engine::Expect(UIManager::init, "UIManager"))
        return;
    const int k = index - 1;
    if (DaysSinceFirstLaunch() < kDaysNeeded[k]) {
        UIManager::init->Tips(Strings::Text("tip.not_available", "Not available yet!"));
    } else if (Data::init->GetGiftPackageFlags() & kBits[k]) {
        UIManager::init->Tips(Strings::Text("tip.already_received", "Already received!"));
    } else if (ADManager* ads = engine::Expect(ADManager::instance, "ADManager")) {
        // Type and amount are stored before the video starts because the callback carries neither;
        // GetDayGiftReward reads them from these fields.
        CurrentType   = index;
        CurrentReward = std::array<int, 3>{nextDayReward, thirdDayReward, FourthDayReward}[k];
        engine::Ref<UIADMsgBox> self(this);
        ads->giftPackageReward = [self] {
            if (UIADMsgBox* box = self.Get()) box->GetDayGiftReward();
        };
        ads->DayGiftReward(ADManager::GiftRequester::GiftPackage);
    }
}

void UIADMsgBox::GetDayGiftReward() {
    UIManager* manager = engine::Expect(UIManager::init, "UIManager");
    if (!manager || !engine::Expect(Data::init, "Data")) return;
    const bool package = CurrentType >= 1 && CurrentType <= 3;
    // The coins and the package's received bit are one write: a kill leaves the
    // package either paid and received or neither.
    const bool paid =
        Data::init->AddMoney(CurrentReward, BaseDefine::CoinReceivedPosition::System, Data::Reason::Gift, [&] {
            if (!package) return true;
            const int flags = Data::init->GetGiftPackageFlags();
            // The bit is tested again at payment, as the test in ActiveGiftPackage ran before the
            // video. Returning false refuses the payment.
            if (flags & kBits[CurrentType - 1]) return false;
            // OR-ing into the flags just read keeps the bits of the other packages.
            Data::init->SetGiftPackageFlags(flags | kBits[CurrentType - 1]);
            return true;
        });
    if (!paid) {
        engine::Debug::LogWarning("UIADMsgBox: that gift package was already received; nothing paid");
        return;
    }
    // The balance has changed, so the money display and the shop are brought up to date before the
    // tile is redrawn as received.
    manager->RefreshMoney();
    manager->RefreshShop();
    if (!package) return;
    ShowPackage(CurrentType - 1, true, true);
    CurrentType = 0;
}

void UIADMsgBox::GetWatchReward() {
    UIManager*  manager = engine::Expect(UIManager::init, "UIManager");
    UIFreeCoin* bank    = manager ? manager->uIFreeCoin.Get() : nullptr;
    if (!bank) return;
    // One payment per watched video, also when its result is heard twice.
    if (!watchPending) return;
    // Cleared before paying, so a repeated result stops at the test above. The bank is looked up
    // earlier still: without one the method returns with the request still pending.
    watchPending = false;
    // The minutes away are the bank's: the video pays the bank doubled, as the
    // bank's own offer does, so a second video right after a collection finds
    // nothing to pay.
    const bool paid = bank->ADDouble();
    // Runs whether or not the bank paid, so the prompt shows amounts for the current collection
    // time; the success panel appears only after a payment.
    RefreshMsgBox();
    if (!paid) return;
    PromptBox_Watch->SetActive(false);
    promptBox_Success->SetActive(true);
}
