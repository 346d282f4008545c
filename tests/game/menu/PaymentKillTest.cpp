// Each reward payment of the menu killed at seeded random points: a child process
// boots the menu on a save file and pays, one payment after another, until it is
// killed; the relaunch then finds every payment paid once and recorded once (the
// coins, the ledger and the payment's own record agree), and pays nothing itself.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bitset>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "data/ReadLetter.h"
#include "data/ReadLevel.h"
#include "data/RecordList.h"
#include "game/flow/BootFixture.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "services/ADManager.h"
#include "ui/menu/LetterItem.h"
#include "ui/menu/UIADMsgBox.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UIFreeCoin.h"
#include "ui/menu/UILetter.h"
#include "ui/menu/UIOfflineMsgBox.h"
#include "world/CurrentLevel.h"

namespace {

using engine::DateTime;
namespace fs = boot_test::fs;

// reason -> {count, total}, as the save's "Ledger" holds them.
std::map<std::string, std::pair<long long, long long>> ReadLedger(const engine::KeyValueStore& save) {
    std::map<std::string, std::pair<long long, long long>> ledger;
    for (const std::string& record : RecordList::Split(save.GetString("Ledger"))) {
        const std::vector<std::string> f = RecordList::Fields(record);
        if (f.size() == 3) ledger[f[0]] = {std::stoll(f[1]), std::stoll(f[2])};
    }
    return ledger;
}

long long Sum(const std::map<std::string, std::pair<long long, long long>>& ledger) {
    long long sum = 0;
    for (const auto& [reason, entry] : ledger) sum += entry.second;
    return sum;
}

class PaymentKillTest : public boot_test::BootTest {
protected:
    // The main menu up on the save file in `folder`.
    bool BootOn(engine::SqliteKeyValueStore& save) {
        MakeRuntime(boot_test::ShippedAssets(), save);
        engine::GameObject* services = engine::GameObject::Create("GameData");
        services->AddComponent<Data>();
        services->AddComponent<SDKFuc>();
        if (!runtime->Templates().Instantiate("UI/Canvas") || !UIManager::init) return false;
        PublishShippedTables();
        engine::DataFolder folder(boot_test::ShippedAssets() / "data");
        ReadLetter::init = std::make_shared<const Letter_class>(Letter_class::FromJson(
            engine::ParseJson(folder.ReadText("Letter.json").text, "Letter.json"), "Letter.json"));
        engine::GameObject::Create("Ads")->AddComponent<ADManager>();
        ReportLevelTable();
        ReportPropTable();
        return RunUntilMenu();
    }

    // Kills a child that pays with `pay` (called again and again, the clock moved
    // by `step` seconds before each) after a random wait; returns false when the
    // child could not boot.
    bool PayUntilKilled(const fs::path& folder, std::int64_t step, const std::function<void(int)>& pay,
                        std::mt19937& random) {
        int ready[2];
        if (pipe(ready) != 0) return false;
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            engine::SqliteKeyValueStore save(folder);
            if (!BootOn(save)) _exit(3);
            if (write(ready[1], "r", 1) != 1) _exit(4);
            for (int i = 0;; ++i) {
                clock.Advance(step);
                pay(i);
            }
        }
        close(ready[1]);
        char       mark = 0;
        const bool up   = read(ready[0], &mark, 1) == 1;
        close(ready[0]);
        if (up)
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(200, 60000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        return up;
    }

    struct Kind {
        const char*                                name;
        std::int64_t                               step;
        std::function<void(PaymentKillTest&, int)> pay;
        // Checks the save after the kill: paid once, recorded once.
        std::function<void(const engine::KeyValueStore&, const std::map<std::string, std::pair<long long, long long>>&,
                           PaymentKillTest&)>
            check;
    };
};

TEST_F(PaymentKillTest, EveryPaymentIsPaidOnceAndRecordedOnceWhereverItIsKilled) {
    const DateTime start   = clock.Now();
    const Kind     kinds[] = {
            {"daily reward, plain and doubled", 86400,
             [](PaymentKillTest&, int i) {
             UIDailyReward* daily = UIManager::init->uIDailyReward.Get();
             daily->RefreshData();
             if (i % 2 == 0)
                 daily->Claim();
             else
                 daily->ADDouble();
         },
             [start](const engine::KeyValueStore& save, const auto& ledger, PaymentKillTest&) {
             const UIDailyReward* daily  = UIManager::init->uIDailyReward.Get();
             const long long      claims = ledger.count("daily") ? ledger.at("daily").first : 0;
             long long            paid   = 0;
             for (long long i = 0; i < claims; ++i) paid += (i % 2 + 1) * daily->DailyRewardValue[i % 7];
             EXPECT_EQ(ledger.count("daily") ? ledger.at("daily").second : 0, paid);
             EXPECT_EQ(save.GetInt("DayGiftCount"), claims % 7);
             EXPECT_EQ(save.GetString("DailyRewardTime"),
                       claims ? start.AddDays(claims).ToString() : DateTime::MinValue().ToString());
         }},
            {"free-coin bank, plain and doubled", 60,
             [](PaymentKillTest&, int i) {
             UIFreeCoin* bank = UIManager::init->uIFreeCoin.Get();
             bank->InitFreeCoin();
             if (i % 2 == 0)
                 bank->Claim();
             else
                 bank->ADDouble();
         },
             [start](const engine::KeyValueStore& save, const auto& ledger, PaymentKillTest&) {
             const long long claims = ledger.count("bank") ? ledger.at("bank").first : 0;
             const long long tick   = ReadLevel::init->Level[0].OfflineRevenue * 12;  // a minute of the bank
             long long       paid   = 0;
             for (long long i = 0; i < claims; ++i) paid += (i % 2 + 1) * tick;
             EXPECT_EQ(ledger.count("bank") ? ledger.at("bank").second : 0, paid);
             EXPECT_EQ(save.GetString("DateTime"), start.AddSeconds(60 * claims).ToString());
         }},
            {"offline box", 600,
             [](PaymentKillTest&, int) {
             UIOfflineMsgBox* box = UIManager::init->uIOfflineMsgBox.Get();
             box->InitOfflineMsgBox();
             box->Claim(0);
         },
             [start](const engine::KeyValueStore& save, const auto& ledger, PaymentKillTest&) {
             const long long claims = ledger.count("offline") ? ledger.at("offline").first : 0;
             EXPECT_EQ(ledger.count("offline") ? ledger.at("offline").second : 0,
                       claims * 9 * ReadLevel::init->Level[0].OfflineRevenue);
             EXPECT_EQ(save.GetString("DateTime"), start.AddSeconds(600 * claims).ToString());
         }},
            {"gift packages", 86400,
             [](PaymentKillTest&, int i) {
             UIADMsgBox* gifts = UIManager::init->uIADMsgBox.Get();
             gifts->InitDayGiftBtn();
             gifts->CurrentType   = i % 3 + 1;  // as the package's button leaves it while its video runs
             gifts->CurrentReward = std::array<int, 3>{gifts->nextDayReward, gifts->thirdDayReward,
                                                       gifts->FourthDayReward}[static_cast<size_t>(i % 3)];
             gifts->GetDayGiftReward();
         },
             [](const engine::KeyValueStore& save, const auto& ledger, PaymentKillTest&) {
             const UIADMsgBox* gifts = UIManager::init->uIADMsgBox.Get();
             const int         flags = save.GetInt("GiftPackageFlags");
             const long long   paid = (flags & 1 ? gifts->nextDayReward : 0) + (flags & 2 ? gifts->thirdDayReward : 0) +
                                    (flags & 4 ? gifts->FourthDayReward : 0);
             EXPECT_EQ(ledger.count("gift") ? ledger.at("gift").first : 0,
                       static_cast<long long>(std::bitset<3>(flags).count()));
             EXPECT_EQ(ledger.count("gift") ? ledger.at("gift").second : 0, paid);
         }},
            {"letters", 60,
             [](PaymentKillTest&, int i) {
             UILetter* page = UIManager::init->uILetter.Get();
             if (page->LetterBtn.empty()) page->InitLetter();
             const size_t row = static_cast<size_t>(i) % page->LetterBtn.size();
             // The victory unlocks the letter (a write of its own); reading it pays.
             Data::init->UpdataLetterDataByID(ReadLetter::init->Letter[row].ID,
                                                  static_cast<int>(BaseDefine::LetterStatus::UnLocked));
             page->LetterBtn[row]->Action();
         },
             [](const engine::KeyValueStore& save, const auto& ledger, PaymentKillTest&) {
             long long read = 0, paid = 0;
             for (const Letter_struct& letter : ReadLetter::init->Letter)
                 if (save.GetString("LetterList").find(std::to_string(letter.ID) + ":2") != std::string::npos) {
                     ++read;
                     paid += letter.RewardCurrency;
                 }
             EXPECT_EQ(ledger.count("letter") ? ledger.at("letter").first : 0, read) << save.GetString("LetterList");
             EXPECT_EQ(ledger.count("letter") ? ledger.at("letter").second : 0, paid);
         }},
            {"victory settlement (the win's writes)", 60,
             [](PaymentKillTest&, int i) {
             // Levels won in order, one a step: each first clear stores its win, opens the next level and raises
             // the current level, as one transaction.
             if (!CurrentLevel::init) {
                 // The level loader's records, as a launch writes them (the fixture publishes the table only).
                 std::vector<int> ids;
                 for (const Level_struct& level : ReadLevel::init->Level) ids.push_back(level.ID);
                 Data::init->InitLevelList(ids);
                 engine::GameObject::Create("CurrentLevel")->AddComponent<CurrentLevel>();
             }
             CurrentLevel::init->levelID = i % static_cast<int>(ReadLevel::init->Level.size());
             UIManager::init->isSettle   = false;
             UIManager::init->Success();
         },
             [](const engine::KeyValueStore& save, const auto&, PaymentKillTest&) {
             // Whatever instant the kill came at: levels 1 .. m won, level m + 1 open and current (the last
             // level stays current once every level is won; replays only add wins).
             int won = 0;
             for (const std::string& record : RecordList::Split(save.GetString("LevelList"))) {
                 const std::vector<std::string> f = RecordList::Fields(record);
                 if (f.size() >= 3 && f[2] != "0") ++won;
             }
             int open = 0;
             for (const std::string& record : RecordList::Split(save.GetString("LevelList"))) {
                 const std::vector<std::string> f = RecordList::Fields(record);
                 if (f.size() >= 2 && (f[1] == "true" || f[1] == "True")) ++open;
             }
             const int levels = static_cast<int>(ReadLevel::init->Level.size());
             EXPECT_EQ(save.GetInt("CurrentLevel", 1), std::min(won + 1, levels)) << save.GetString("LevelList");
             EXPECT_EQ(open, std::min(won + 1, levels)) << save.GetString("LevelList");
         }},
    };
    std::mt19937 random(20270104);
    int          payments = 0;
    for (const Kind& kind : kinds) {
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(std::string(kind.name) + ", round " + std::to_string(round));
            const fs::path folder = fs::temp_directory_path() / ("uv_payment_kill_" + std::to_string(getpid()));
            fs::remove_all(folder);
            clock.Set(start);
            runtime.reset();
            ASSERT_TRUE(PayUntilKilled(
                folder, kind.step, [&](int i) { kind.pay(*this, i); }, random))
                << "the child did not boot";

            // The relaunch: the save opens clean, the coins are what the ledger says, and booting pays nothing.
            engine::SqliteKeyValueStore save(folder);
            ASSERT_FALSE(save.OpenProblem()) << save.OpenProblem()->message;
            const auto      ledger = ReadLedger(save);
            const long long money  = save.GetInt("Money", 1000);
            EXPECT_EQ(Sum(ledger), money) << save.GetString("Ledger");
            // What the payments recorded, as the kill left it (the relaunch's clock
            // restarts the bank when it reads earlier than the last collection).
            engine::MemoryKeyValueStore recorded;
            for (const char* key : {"DateTime", "DailyRewardTime", "LetterList", "LevelList"})
                recorded.SetString(key, save.GetString(key));
            for (const char* key : {"DayGiftCount", "GiftPackageFlags"}) recorded.SetInt(key, save.GetInt(key));
            if (save.HasKey("CurrentLevel")) recorded.SetInt("CurrentLevel", save.GetInt("CurrentLevel"));
            clock.Set(start);
            ASSERT_TRUE(BootOn(save));
            EXPECT_EQ(save.GetInt("Money", 1000), money) << "the relaunch pays nothing";
            kind.check(recorded, ledger, *this);
            for (const auto& [reason, entry] : ledger)
                if (reason != "opening") payments += static_cast<int>(entry.first);
            runtime.reset();
            fs::remove_all(folder);
        }
    }
    EXPECT_GT(payments, 0) << "the children paid before they were killed";
    RecordProperty("payments_before_kills", payments);
}

}  // namespace
