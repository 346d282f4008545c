// The save store gateway on a memory store: defaults, record grammars before and
// after each rewriting operation, list growth, the coin cap, date-times, the coin
// events sent to analytics, and malformed saves that must not crash.
#include "data/Data.h"
#include "data/EventReport.h"
#include "data/ReadProp.h"
#include "data/RecordList.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceId.h"
#include "platform/device/FixedClock.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::LogLevel;
using Received = BaseDefine::CoinReceivedPosition;
using Spent    = BaseDefine::CoinSpendPosition;

// Each instance gets a directory of its own: the process ID separates test processes that run at
// the same time, and the counter separates instances within one process. The directory exists from
// construction to destruction, so whatever is handed the path must not need it after that.
class TempFolder {
public:
    TempFolder() {
        // The post-increment hands out 0 first, so the first folder of process 4321 ends in
        // "uv-data-4321-0". Being atomic, the counter gives two threads different numbers.
        static std::atomic<int> counter{0};
        path = fs::temp_directory_path() / ("uv-data-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A process ID can be used again by the system, so a folder left by a run that ended early
        // may already have this name; it is emptied before the new one is made.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        // The overload taking an error code reports a failed removal instead of throwing. A
        // destructor is noexcept by default, so an exception leaving it would end the whole test
        // run.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Joins the fields with "|" so that a case can state its expected record as one string, as in
// "true|1|0". No record at all shows as "null", which keeps it apart from a record with no fields,
// shown as an empty text.
std::string Show(const std::optional<std::vector<std::string>>& fields) {
    if (!fields) return "null";
    std::string text;
    for (const std::string& f : *fields) text += (text.empty() ? "" : "|") + f;
    return text;
}

std::string Show(const std::optional<std::vector<float>>& values) {
    if (!values) return "null";
    std::string text;
    // The numbers go through the formatter of the record code, so whole ones show without a
    // decimal point: the values 2.5, 0, 0, 0 become "2.5|0|0|0".
    for (float v : *values) text += (text.empty() ? "" : "|") + RecordList::FormatFloat(v);
    return text;
}

std::string Show(const std::array<std::string, 2>& slot) { return slot[0] + "|" + slot[1]; }
// Pointers convert to bool, so a string literal passed to Show would land here and read "true";
// pass a std::string field through one of the other overloads.
std::string Show(bool value) { return value ? "true" : "false"; }

// Stands in for the analytics bridge above the save: sends what the save reports
// to the runtime's event service, as the bridge does.
class ReportBridge : public EventReport {
public:
    // Connects on construction and disconnects on destruction, so the bridge is reachable exactly
    // as long as it lives. It keeps a reference to the event service, which must therefore outlive
    // it.
    explicit ReportBridge(engine::EventAnalytics& events) : events(events) { EventReport::Connect(this); }
    ~ReportBridge() override { EventReport::Disconnect(this); }
    void LogEvent(std::string_view eventId, const engine::AnalyticsAttributes& attributes) override {
        events.SendEvent(eventId, attributes);
    }
    void LogEvent(std::string_view, float) override {}

private:
    engine::EventAnalytics& events;
};

// The constructor provides the four services before it creates the Data component, because
// creating that component already reads the clock and writes the save: the first launch time and
// the opening of the ledger are there before any tick. GoogleTest builds a new fixture for each
// test, so store, clock and recorder start afresh, while statics such as ReadProp::init carry over
// and must be reset by the test that sets them.
class DataTest : public testing::Test {
protected:
    DataTest() {
        runtime.Provide<engine::KeyValueStore>(&store);
        runtime.Provide<engine::Clock>(&clock);
        runtime.Provide<engine::DeviceId>(&deviceId);
        runtime.Provide<engine::EventAnalytics>(&recorder);
        data = engine::GameObject::Create("Data")->AddComponent<Data>();
    }

    // The bridge is added on request, so a test that does not call this runs with nobody to report
    // to. The balance must come out right in both setups.
    void AddBridge() { bridge.emplace(recorder); }

    // Puts the text under the key, or removes the key when there is none.
    void Store(std::string_view key, const std::optional<std::string>& text) {
        // An empty text still creates the key. The cases below rely on the difference: a missing
        // list and an empty one are treated differently by some operations.
        if (text)
            store.SetString(key, *text);
        else
            store.DeleteKey(key);
    }

    // Members are built in this order and destroyed in reverse. The folder comes before the device
    // ID that takes its path, and the services come before the runtime that holds pointers to
    // them.
    TempFolder                  folder;
    engine::DeviceId            deviceId{folder.path};
    engine::MemoryKeyValueStore store;
    // Half a minute before midnight on a leap day, so advancing by 60 seconds changes the day, the
    // month and the hour at once, to 2024-03-01 00:00:30.
    engine::FixedClock          clock{DateTime(2024, 2, 29, 23, 59, 30)};
    engine::AnalyticsRecorder   recorder;
    engine::Runtime             runtime;
    Data*                       data = nullptr;
    // Declared last and so destroyed first: it disconnects while the recorder it refers to is
    // still alive.
    std::optional<ReportBridge> bridge;
};

// The newest Data publishes itself over the older one, and an instance going away clears the
// published pointer only if it is the one published. The start time is written when the key is
// missing and kept afterwards.
TEST_F(DataTest, PublishesItselfAndRecordsTheFirstLaunchOnce) {
    EXPECT_EQ(Data::init, data);
    EXPECT_EQ(store.GetString("GameStartTime"), "2024-02-29 23:59:30");

    // A full day later, a start time written anew would read 2024-03-01 23:59:30, so the check
    // below would notice it.
    clock.Advance(86400);
    engine::GameObject* second = engine::GameObject::Create("Data2");
    Data*               later  = second->AddComponent<Data>();
    EXPECT_EQ(Data::init, later);
    EXPECT_EQ(later->GetGameStartTime(), DateTime(2024, 2, 29, 23, 59, 30)) << "a later launch keeps the first one";

    engine::Destroy(data->gameObject());
    // The checks follow a tick, which lets the runtime carry out the destruction asked for on the
    // line before. The fixture's data pointer must not be used from here on.
    runtime.Tick(1.0 / 60);
    EXPECT_EQ(Data::init, later) << "an older instance going away leaves the newer one published";
    engine::Destroy(second);
    runtime.Tick(1.0 / 60);
    EXPECT_EQ(Data::init, nullptr);
}

// For each key, expected is what the getter returns and stored is what it leaves in the save. For
// the guides the two are opposite: a stored 0 means the guide has not been closed, so the getter
// answers true, compared here as 1.
TEST_F(DataTest, ScalarGettersCreateTheirKeysWithTheirDefaults) {
    struct Case {
        std::string_view          key;
        std::function<int(Data&)> get;
        int                       expected;
        int                       stored;
    };
    const Case cases[] = {
        {"Money", [](Data& d) { return d.GetMoney(); }, 1000, 1000},
        {"CurrentLevel", [](Data& d) { return d.GetCurrentLevel(); }, 1, 1},
        {"CurrentWeapon", [](Data& d) { return d.GetCurrentWeapon(); }, -1, -1},
        {"Sound", [](Data& d) { return d.GetSound(); }, 1, 1},
        {"Music", [](Data& d) { return d.GetMusic(); }, 1, 1},
        {"FirstTime", [](Data& d) { return d.GetFirstTime(); }, 0, 0},
        {"Purchase", [](Data& d) { return d.GetPurchase(); }, 0, 0},
        {"DayGiftCount", [](Data& d) { return d.GetDayGift(); }, 0, 0},
        {"GiftPackageFlags", [](Data& d) { return d.GetGiftPackageFlags(); }, 0, 0},
        {"GPGuide", [](Data& d) { return d.GetGPGuide(); }, 0, 0},
        {"AttackGuide", [](Data& d) { return int(d.GetAttackGuide()); }, 1, 0},
        {"MoveGuide", [](Data& d) { return int(d.GetMoveGuide()); }, 1, 0},
        {"SwitchWeapon", [](Data& d) { return int(d.GetQiehuanwuqi()); }, 1, 0},
        {"PutongGuai", [](Data& d) { return int(d.GetMonsterGuideData(1)); }, 1, 0},
        {"DaxingGuai", [](Data& d) { return int(d.GetMonsterGuideData(2)); }, 1, 0},
        {"FeixingGuai", [](Data& d) { return int(d.GetMonsterGuideData(3)); }, 1, 0},
        {"PaodanGuai", [](Data& d) { return int(d.GetMonsterGuideData(4)); }, 1, 0},
        {"JudunGuai", [](Data& d) { return int(d.GetMonsterGuideData(5)); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        // All cases share one store, so this also shows that neither the creation of Data nor an
        // earlier getter wrote the key. That holds for "Money" too: the ledger opens with 1000
        // without the balance being stored.
        ASSERT_FALSE(store.HasKey(c.key));
        EXPECT_EQ(c.get(*data), c.expected);
        // The fallback 12345 comes back if the key is still missing and matches no case, so
        // equality proves that the getter wrote its default.
        EXPECT_EQ(store.GetInt(c.key, 12345), c.stored);
    }
}

// Reads each value once through Data, changes it directly in the store and reads it again. A
// getter that kept its first answer would still return 1000, true and "false|0".
TEST_F(DataTest, NothingIsCached) {
    EXPECT_EQ(data->GetMoney(), 1000);
    EXPECT_TRUE(data->GetAttackGuide());
    data->InitLevelList({1, 2});
    EXPECT_EQ(Show(data->GetLevelInfo(2)), "false|0");

    // Values changed behind Data's back are what it reads next.
    store.SetInt("Money", 77);
    // For this guide a stored 1 means closed, so the getter turns false.
    store.SetInt("AttackGuide", 1);
    store.SetString("LevelList", "1:true:4,2:true:1");
    EXPECT_EQ(data->GetMoney(), 77);
    EXPECT_FALSE(data->GetAttackGuide());
    EXPECT_EQ(Show(data->GetLevelInfo(2)), "true|1");
}

TEST_F(DataTest, GuidesCloseAndUnknownMonsterTypesTouchNothing) {
    data->CloseAttackGuide();
    data->CloseQiehuanwuqi();
    EXPECT_FALSE(data->GetAttackGuide());
    EXPECT_FALSE(data->GetQiehuanwuqi());

    data->CloseMoveGuide();
    EXPECT_TRUE(data->GetMoveGuide()) << "the retreat guide shows until it was closed twice";
    data->CloseMoveGuide();
    EXPECT_FALSE(data->GetMoveGuide());
    EXPECT_EQ(store.GetInt("MoveGuide"), 2);

    for (int type = 1; type <= 5; ++type) {
        data->CloseMonsterGuide(type);
        EXPECT_FALSE(data->GetMonsterGuideData(type)) << type;
    }
    // Removes the five guide keys the loop above created. Without this the key checks at the end
    // would find those and could not show that closing or asking for an unknown type creates
    // nothing.
    store.DeleteAll();
    for (int type : {0, 6, 7, -1}) {
        data->CloseMonsterGuide(type);
        EXPECT_FALSE(data->GetMonsterGuideData(type)) << type;
    }
    EXPECT_FALSE(store.HasKey("PutongGuai"));
    EXPECT_FALSE(store.HasKey("JudunGuai"));
}

// The new level is compared with what the getter would return, so a missing key counts as level 1:
// setting 0 leaves 1, while setting 4 moves on to 4.
TEST_F(DataTest, CurrentLevelNeverDecreases) {
    const struct {
        std::optional<int> stored;
        int                set, expected;
    } cases[] = {{5, 3, 5}, {5, 5, 5}, {5, 6, 6}, {std::nullopt, 0, 1}, {std::nullopt, 4, 4}};
    for (const auto& c : cases) {
        if (c.stored)
            store.SetInt("CurrentLevel", *c.stored);
        else
            store.DeleteKey("CurrentLevel");
        data->SetCurrentLevel(c.set);
        EXPECT_EQ(data->GetCurrentLevel(), c.expected) << "set " << c.set;
    }
}

// Each case puts the balance straight into the store and then moves coins through Data. An
// out-of-range balance is first read as the nearest allowed one: INT_MAX counts as the cap, so one
// coin more leaves the cap, and INT_MIN + 5 counts as 0, so taking 10 leaves 0. Sums must be made
// in more than 32 bits or checked before adding, since the cap plus INT_MAX does not fit an int.
TEST_F(DataTest, MoneyIsCappedWithoutOverflow) {
    constexpr int max = BaseDefine::Max_Money_Value;
    const struct {
        std::optional<int> balance;
        bool               add;
        int                value, expected;
    } cases[] = {
        {max - 9, true, 100, max},
        {max - 9, true, 9, max},
        {max - 9, true, 8, max - 1},
        {max, true, INT_MAX, max},  // 32-bit arithmetic would wrap here
        {INT_MAX, true, 1, max},
        {0, true, 250, 250},
        {std::nullopt, true, 250, 1250},  // a new player keeps the starting coins
        {100, false, 30, 70},
        {10, false, 30, 0},  // callers check the price first; a balance never goes below 0
        {INT_MIN + 5, false, 10, 0},
        {std::nullopt, false, 300, 700},
    };
    for (const auto& c : cases) {
        if (c.balance)
            store.SetInt("Money", *c.balance);
        else
            store.DeleteKey("Money");
        if (c.add)
            data->AddMoney(c.value, Received::System);
        else
            data->TakeMoney(c.value, Spent::System);
        EXPECT_EQ(data->GetMoney(), c.expected)
            << (c.balance ? std::to_string(*c.balance) : "none") << (c.add ? " + " : " - ") << c.value;
    }
}

// A tampered or damaged save: numbers outside what the game writes are read as the
// nearest allowed value, written back so, and named once in the log; a slot naming
// a weapon the table does not list reads as empty.
TEST_F(DataTest, TamperedValuesAreReadAsTheRulesAllowWithOneWarning) {
    // The expected values show the allowed ranges: money from 0 to the cap, a level of at least 1,
    // a weapon slot up to 2, a sign-in day up to 6 and a sound setting of at least 0.
    const struct {
        const char*               key;
        int                       stored;
        std::function<int(Data&)> read;
        int                       expected;
    } cases[] = {
        {"Money", -5, [](Data& d) { return d.GetMoney(); }, 0},
        {"Money", INT_MAX, [](Data& d) { return d.GetMoney(); }, BaseDefine::Max_Money_Value},
        {"CurrentLevel", -3, [](Data& d) { return d.GetCurrentLevel(); }, 1},
        {"CurrentWeapon", 7, [](Data& d) { return d.GetCurrentWeapon(); }, 2},
        {"DayGiftCount", 40, [](Data& d) { return d.GetDayGift(); }, 6},
        {"Sound", -1, [](Data& d) { return d.GetSound(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        store.SetInt(c.key, c.stored);
        engine::Debug::Capture log;
        // Read twice on purpose. The first read warns and writes the corrected value back, so the
        // second finds an allowed value and stays silent, which is why one log line is expected
        // for two reads.
        EXPECT_EQ(c.read(*data), c.expected);
        EXPECT_EQ(c.read(*data), c.expected);
        EXPECT_EQ(store.GetInt(c.key), c.expected);
        ASSERT_EQ(log.Lines().size(), 1u) << "one warning";
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, std::string("\"") + c.key + "\" holds " + std::to_string(c.stored)));
    }
    store.SetInt("Money", -5);
    data->TakeMoney(10, Spent::System);
    EXPECT_EQ(data->GetMoney(), 0) << "never spent below 0";

    // Publishes a weapon table holding only 1001, so 9999 in slot 1 is unknown and the slot reads
    // as "false|0" although the save says true. Slot 0 names a listed weapon and is returned as
    // stored.
    Prop_class  weapons;
    Prop_struct first;
    first.ID = 1001;
    weapons.Prop.push_back(first);
    ReadProp::init = std::make_shared<const Prop_class>(weapons);
    store.SetString("EquipList", "0:true:1001,1:true:9999,2:false:0");
    engine::Debug::Capture log;
    EXPECT_EQ(Show(data->GetEquipList(0)), "true|1001");
    EXPECT_EQ(Show(data->GetEquipList(1)), "false|0");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "slot 1 of \"EquipList\" holds weapon 9999"));
    // The table is static and would outlive this test. Other cases read slots holding 1002 and
    // 1003 with no table published, where the ID is taken as it stands; with this table left in
    // place those slots would read as empty.
    ReadProp::init.reset();
}

// Each movement sends its currency event first and its coin event second, and SetMoney sends none,
// so five hundred coins set, one movement in and one out make four records. The balance ends at
// 500 + 100 - 250 = 350.
TEST_F(DataTest, CoinMovementsReportTheirEventsInOrder) {
    AddBridge();
    data->SetMoney(500);
    data->AddMoney(100, Received::Bank_VideoAD);
    data->TakeMoney(250, Spent::Weapon_Unlock);
    // The valued "EarnCurrency"/"SpendCurrency" calls reach the bridge, which
    // sends valued events nowhere; the two attribute events follow them in order.
    const std::vector<engine::AnalyticsRecord> expected = {
        {"EventAnalytics", "EarnCurrency", {{"UserID", deviceId.Value()}, {"Currency", "100"}}},
        {"EventAnalytics", "Coin_Received", {{"count", "100"}, {"position", "Bank_VideoAD"}}},
        {"EventAnalytics", "SpendCurrency", {{"UserID", deviceId.Value()}, {"Currency", "250"}}},
        {"EventAnalytics", "Coin_Spend", {{"count", "250"}, {"position", "Weapon_Unlock"}}},
    };
    EXPECT_EQ(recorder.records, expected);
    EXPECT_EQ(data->GetMoney(), 350);

    recorder.Clear();
    data->SetMoney(BaseDefine::Max_Money_Value);
    data->AddMoney(5, Received::Level);
    // An assertion that stops the test, since the next line indexes the second record. That record
    // is "Coin_Received", sent after "EarnCurrency".
    ASSERT_EQ(recorder.records.size(), 2u);
    EXPECT_EQ(recorder.records[1].attributes.at("count"), "5")
        << "the amount asked for is reported, not the capped one";
}

// The balance is what counts and reporting is best effort. Three obstacles are tried in turn: no
// bridge, a failing event service and no device ID. None may throw out of the coin operation or
// undo it, so the balance goes 1010, 1000, 1001.
TEST_F(DataTest, ReportingFailuresLeaveTheBalanceStored) {
    // No bridge in the scene: nothing to report to.
    data->AddMoney(10, Received::Sign);
    EXPECT_EQ(data->GetMoney(), 1010);
    EXPECT_TRUE(recorder.records.empty());

    AddBridge();
    recorder.failing = true;
    EXPECT_NO_THROW(data->TakeMoney(10, Spent::Pet_Unlock));
    EXPECT_EQ(data->GetMoney(), 1000);

    recorder.failing = false;
    // Withdraws the device ID, from which the "UserID" attribute of the currency event is taken,
    // so the report cannot be put together. It is not restored, because the next test has a
    // runtime of its own.
    runtime.Provide<engine::DeviceId>(nullptr);
    engine::Debug::Capture log;
    EXPECT_NO_THROW(data->AddMoney(1, Received::Level));
    EXPECT_EQ(data->GetMoney(), 1001);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "reporting Coin_Received failed"));
}

// The moments are the two ends of the DateTime range, the last second of a leap day and the first
// second of a year's last day. The stored text must be exactly ToString of the moment and must
// parse back to an equal value, with nothing lost or shifted.
TEST_F(DataTest, DateTimesReadBackExactlyAsWritten) {
    const DateTime moments[] = {DateTime::MinValue(), DateTime::MaxValue(), DateTime(2024, 2, 29, 23, 59, 59),
                                DateTime(1999, 12, 31, 0, 0, 1)};
    for (const DateTime& t : moments) {
        SCOPED_TRACE(t.ToString());
        data->SetDailyRewardTime(t);
        data->SetDateTime(t);
        EXPECT_EQ(store.GetString("DailyRewardTime"), t.ToString());
        EXPECT_EQ(data->GetDailyRewardTime(), t);
        EXPECT_EQ(data->GetDateTime(), t);
    }
}

// The two defaults differ: a missing reward time becomes the earliest date there is, a missing
// "DateTime" becomes the current time. Both are written back, so the default is fixed at the first
// read and does not move with the clock.
TEST_F(DataTest, MissingOrUnreadableDateTimesGetTheirDefaults) {
    EXPECT_EQ(data->GetDailyRewardTime(), DateTime::MinValue());
    EXPECT_EQ(store.GetString("DailyRewardTime"), "0001-01-01 00:00:00");
    EXPECT_EQ(data->GetDateTime(), clock.Now());
    EXPECT_EQ(store.GetString("DateTime"), "2024-02-29 23:59:30");

    clock.Advance(60);
    store.SetString("DateTime", "yesterday");
    store.SetInt("DailyRewardTime", 5);  // the wrong type reads as no text
    engine::Debug::Capture log;
    EXPECT_EQ(data->GetDateTime(), DateTime(2024, 3, 1, 0, 0, 30));
    EXPECT_EQ(data->GetDailyRewardTime(), DateTime::MinValue());
    EXPECT_EQ(store.GetString("DateTime"), "2024-03-01 00:00:30");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"DateTime\" holds \"yesterday\""));
}

// A fresh list opens its first record and leaves the others closed; letters and pets simply start
// at 0. An existing list keeps its records and gets closed ones appended for the further IDs, so
// three stored levels and five IDs add 4 and 5. A list longer than the table is not cut, which
// keeps the progress of a save made with a larger one.
TEST_F(DataTest, ListsAreMadeFromTheTableIdsAndGrowWithNewerTables) {
    using Init                     = std::function<void(Data&, const std::vector<int>&)>;
    const Init             level   = [](Data& d, const std::vector<int>& ids) { d.InitLevelList(ids); };
    const Init             garage  = [](Data& d, const std::vector<int>& ids) { d.InitGarageList(ids); };
    const Init             upgrade = [](Data& d, const std::vector<int>& ids) { d.InitUpgradeList(ids); };
    const Init             letter  = [](Data& d, const std::vector<int>& ids) { d.InitLetterData(ids); };
    const Init             pet     = [](Data& d, const std::vector<int>& ids) { d.InitPetData(ids); };
    const std::vector<int> weapons = {1001, 1002, 1003, 1004, 1005};
    const std::vector<int> levels  = {1, 2, 3, 4, 5};
    const struct {
        const char*                name;
        std::string_view           key;
        Init                       init;
        // The IDs passed to the Init, in table order. For the garage the first record is 1001
        // whatever the first ID is, as the case with 2001 and 2002 shows; later records take the
        // ID from their row.
        std::vector<int>           ids;
        std::optional<std::string> before;
        std::string                after;
    } cases[] = {
        {"fresh garage", "GarageList", garage, weapons, std::nullopt,
         "1001:true,1002:false,1003:false,1004:false,1005:false"},
        {"fresh upgrades", "UpgradeList", upgrade, weapons, std::nullopt,
         "1001:false:0:0:0:0,1002:false,1003:false,1004:false,1005:false"},
        {"fresh levels", "LevelList", level, levels, std::nullopt, "1:true:0,2:false:0,3:false:0,4:false:0,5:false:0"},
        {"fresh letters", "LetterList", letter, {1001, 1002}, std::nullopt, "1001:0,1002:0"},
        {"fresh pets", "PetList", pet, {1001, 1002, 1003}, std::nullopt, "1001:0,1002:0,1003:0"},
        {"first record stands for the first row",
         "GarageList",
         garage,
         {2001, 2002},
         std::nullopt,
         "1001:true,2002:false"},
        {"levels grow", "LevelList", level, levels, "1:true:3,2:true:1,3:true:0",
         "1:true:3,2:true:1,3:true:0,4:false:0,5:false:0"},
        {"as many records as rows", "LevelList", level, levels, "1:true:3,2:true:1,3:true:0,4:false:0,5:false:0",
         "1:true:3,2:true:1,3:true:0,4:false:0,5:false:0"},
        {"more records than rows",
         "LevelList",
         level,
         {1, 2},
         "1:true:0,2:false:0,3:false:0",
         "1:true:0,2:false:0,3:false:0"},
        {"upgrades grow, progress kept", "UpgradeList", upgrade, weapons, "1001:true:3:0:0:0,1002:false",
         "1001:true:3:0:0:0,1002:false,1003:false,1004:false,1005:false"},
        {"an empty list is made afresh", "LevelList", level, {1, 2}, "", "1:true:0,2:false:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.key, c.before);
        c.init(*data, c.ids);
        EXPECT_EQ(store.GetString(c.key), c.after);
    }
}

// Rewriting a closed record replaces its "id:false" start and keeps the old tail: "2:false:0" set
// to 1 becomes "2:true:1" followed by ":0". A record already open is replaced whole, so the next
// write gives "2:true:2" without the tail. The same rule turns "1001:false:0:0:0:0" into a record
// with eight values. Readers must therefore accept both lengths.
TEST_F(DataTest, RewritingOperationsRebuildTheirRecords) {
    const struct {
        // Records are found by their whole first field. Level 12 is rewritten while "2:false:12",
        // which holds 12 as a value, stays as it is. Records that do not parse, such as
        // "2:true:zz", are copied through unchanged.
        std::string_view           key;
        std::optional<std::string> before;  // nothing: the key is missing
        // Two effects reach beyond the record asked for. WeaponBuy also opens the first record, so
        // buying 1002 turns "1001:false" into "1001:true". ChangeEquipRemove rewrites the flags of
        // the whole bar and spells them "True" and "False", so code reading a flag must expect
        // both spellings.
        std::function<void(Data&)> operation;
        std::string                after;
    } cases[] = {
        {"LevelList", "1:true:1,2:false:0", [](Data& d) { d.UpdateLevelInfo(2, 1); }, "1:true:1,2:true:1:0"},
        {"LevelList", "1:true:1,2:true:1:0", [](Data& d) { d.UpdateLevelInfo(2, 2); }, "1:true:1,2:true:2"},
        {"LevelList", "1:true:1,2:true:1,3:false:0", [](Data& d) { d.UpdateLevelInfo(3, 0); },
         "1:true:1,2:true:1,3:true:0:0"},
        {"LevelList", "1:true:0,12:false:0,2:false:12", [](Data& d) { d.UpdateLevelInfo(12, 1); },
         "1:true:0,12:true:1:0,2:false:12"},
        {"LevelList", "1:true:0,2:true:zz,3:false:0", [](Data& d) { d.UpdateLevelInfo(3, 1); },
         "1:true:0,2:true:zz,3:true:1:0"},
        {"GarageList", "1001:true,1002:false,1003:false", [](Data& d) { d.WeaponBuy(1003); },
         "1001:true,1002:false,1003:true"},
        {"GarageList", "1001:false,1002:false", [](Data& d) { d.WeaponBuy(1002); }, "1001:true,1002:true"},
        {"UpgradeList", "1001:false:0:0:0:0,1002:false", [](Data& d) { d.WeaponUpgrade(1002, 1, 0, 0, 0); },
         "1001:false:0:0:0:0,1002:true:1:0:0:0"},
        {"UpgradeList", "1001:false:0:0:0:0,1002:false", [](Data& d) { d.WeaponUpgrade(1001, 1, 0, 0, 0); },
         "1001:true:1:0:0:0:0:0:0:0,1002:false"},
        {"UpgradeList", "1001:true:1:0:0:0:0:0:0:0,1002:false", [](Data& d) { d.WeaponUpgrade(1001, 2.5f, 0, 0, 0); },
         "1001:true:2.5:0:0:0,1002:false"},
        {"EquipList", std::nullopt, [](Data& d) { d.UpdateEquipInfo(1, "true", 1002); },
         "0:false:1001,1:true:1002,2:false:0"},
        {"EquipList", "0:true:1001,1:true:1002,2:false:0", [](Data& d) { d.UpdateEquipInfo(0, "false", 0); },
         "0:false:0,1:true:1002,2:false:0"},
        {"EquipList", "0:true:1001,1:true:1002,2:false:0", [](Data& d) { d.ChangeEquipRemove(true); },
         "0:True:1001,1:True:1002,2:True:0"},
        {"EquipList", "0:True:1001,1:true:1002,2:false:0", [](Data& d) { d.ChangeEquipRemove(false); },
         "0:True:1001,1:False:1002,2:False:0"},
        {"LetterList", "1001:1,1002:0,1003:0", [](Data& d) { d.UpdataLetterDataByID(1002, 2); },
         "1001:1,1002:2,1003:0"},
        {"PetList", "1001:0,1002:0", [](Data& d) { d.UpdataPetDataByID(1001, 1); }, "1001:1,1002:0"},
        {"EquipPet", std::nullopt, [](Data& d) { d.UpdateEquipPetInfo(0, "true", 1002); },
         "0:true:1002,1:false:0,2:false:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.before.value_or("(missing)"));
        Store(c.key, c.before);
        c.operation(*data);
        // Compares the whole list rather than the changed record, so the neighbours, their order
        // and the commas are checked as well.
        EXPECT_EQ(store.GetString(c.key), c.after);
    }
}

// Readers return the fields after the ID. A record that is closed or absent gives "null" or
// "false" in silence, while a malformed one is skipped with a warning and the search goes on: in
// "2,2:false:4" the second record answers for level 2. A bar slot that cannot be read comes back
// as "false|0".
TEST_F(DataTest, ReadersFindTheirRecordsAndSkipMalformedOnes) {
    const struct {
        std::string_view                  key;
        std::optional<std::string>        stored;
        // GetEquip and GetEquipCount go by the weapon ID in the slot and not by its flag: the
        // default bar has "0:false:1001", yet it counts one weapon and 1001 is reported as
        // equipped. An ID of 0 means an empty slot.
        std::function<std::string(Data&)> read;
        std::string                       expected;
        std::string                       warning;  // a fragment of the expected warning, or none
    } cases[] = {
        {"LevelList", "1:true:1,2:true:1:0", [](Data& d) { return Show(d.GetLevelInfo(1)); }, "true|1", ""},
        {"LevelList", "1:true:1,2:true:1:0", [](Data& d) { return Show(d.GetLevelInfo(2)); }, "true|1|0", ""},
        {"LevelList", "1:true:1,2:true:1:0", [](Data& d) { return Show(d.GetLevelInfo(3)); }, "null", ""},
        {"LevelList", "1:true:0,2:true:zz,3:false:0", [](Data& d) { return Show(d.GetLevelInfo(2)); }, "null",
         "\"2:true:zz\" in \"LevelList\""},
        {"LevelList", "2,2:false:4", [](Data& d) { return Show(d.GetLevelInfo(2)); }, "false|4", "\"2\""},
        {"GarageList", "1001:true,1002:false,1003:true", [](Data& d) { return Show(d.GetWeaponIsBuy(1003)); }, "true",
         ""},
        {"GarageList", "1001:true,1002:false,1003:true", [](Data& d) { return Show(d.GetWeaponIsBuy(1002)); }, "false",
         ""},
        {"GarageList", "1001:true", [](Data& d) { return Show(d.GetWeaponIsBuy(1009)); }, "false", ""},
        {"UpgradeList", "1001:false:0:0:0:0,1002:true:1:0:0:0", [](Data& d) { return Show(d.GetIsUpgrade(1001)); },
         "false", ""},
        {"UpgradeList", "1001:false:0:0:0:0,1002:true:1:0:0:0", [](Data& d) { return Show(d.GetIsUpgrade(1002)); },
         "true", ""},
        {"UpgradeList", "1001:false:0:0:0:0,1002:true:1:0:0:0", [](Data& d) { return Show(d.GetUpgradeInfo(1002)); },
         "1|0|0|0", ""},
        {"UpgradeList", "1001:false:0:0:0:0,1002:true:1:0:0:0", [](Data& d) { return Show(d.GetUpgradeInfo(1001)); },
         "null", ""},
        {"UpgradeList", "1001:true:2.5:0:0:0:0:0:0:0", [](Data& d) { return Show(d.GetUpgradeInfo(1001)); },
         "2.5|0|0|0|0|0|0|0", ""},
        {"UpgradeList", "1001:true:x:0,1002:false", [](Data& d) { return Show(d.GetUpgradeInfo(1001)); }, "null",
         "\"1001:true:x:0\" in \"UpgradeList\""},
        {"UpgradeList", "1001:true:x:0,1002:false", [](Data& d) { return Show(d.GetIsUpgrade(1001)); }, "false",
         "\"1001:true:x:0\""},
        {"UpgradeList", "1002:true", [](Data& d) { return Show(d.GetUpgradeInfo(1002)); }, "null", "\"1002:true\""},
        {"EquipList", std::nullopt, [](Data& d) { return Show(d.GetEquipList(0)); }, "false|1001", ""},
        {"EquipList", std::nullopt, [](Data& d) { return Show(d.GetEquipList(2)); }, "false|0", ""},
        {"EquipList", std::nullopt, [](Data& d) { return std::to_string(d.GetEquipCount()); }, "1", ""},
        {"EquipList", std::nullopt, [](Data& d) { return Show(d.GetEquip(1001)); }, "true", ""},
        {"EquipList", "0:true:1001,1:true:1002,2:false:0", [](Data& d) { return std::to_string(d.GetEquipCount()); },
         "2", ""},
        {"EquipList", "0:true:1001,1:true:1002,2:false:0", [](Data& d) { return Show(d.GetEquip(1002)); }, "true", ""},
        {"EquipList", "0:true:1001,1:true:1002,2:false:0", [](Data& d) { return Show(d.GetEquip(1003)); }, "false", ""},
        {"EquipList", "0:false,1:false:0,2:true:1003", [](Data& d) { return Show(d.GetEquipList(0)); }, "false|0",
         "\"0:false\" in \"EquipList\""},
        {"EquipList", "0:false,1:false:0,2:true:1003", [](Data& d) { return std::to_string(d.GetEquipCount()); }, "1",
         "\"0:false\""},
        {"EquipList", "0:false,1:false:0,2:true:1003", [](Data& d) { return Show(d.GetEquip(1003)); }, "true",
         "\"0:false\""},
        {"EquipList", "0:false:1001,1:false:0", [](Data& d) { return Show(d.GetEquipList(2)); }, "false|0",
         "no record for slot 2"},
        {"EquipPet", "0:true:1003,1:false:0,2:false:0", [](Data& d) { return Show(d.GetEquipPetID(0)); }, "true|1003",
         ""},
        {"EquipPet", "0:true:1003,1:false:0,2:false:0", [](Data& d) { return Show(d.IsEquipThisPet(1003)); }, "true",
         ""},
        {"EquipPet", std::nullopt, [](Data& d) { return Show(d.IsEquipThisPet(1003)); }, "false", ""},
        {"LetterList", "1001:1,1002:2", [](Data& d) { return std::to_string(d.GetLetterDataByID(1002)); }, "2", ""},
        {"PetList", "1001:1,1002:0", [](Data& d) { return std::to_string(d.GetPetDataByID(1001)); }, "1", ""},
        {"PetList", "1001:x,1002:1", [](Data& d) { return std::to_string(d.GetPetDataByID(1002)); }, "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored.value_or("(missing)"));
        Store(c.key, c.stored);
        // Each case is a process of its own: a damaged record is named once per process.
        engine::Debug::ForgetSubjectsNamed();
        engine::Debug::Capture log;
        EXPECT_EQ(c.read(*data), c.expected);
        if (c.warning.empty()) {
            // GoogleTest evaluates the streamed message only when the check fails, and then there
            // is at least one line, so the index is valid.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
        } else {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
            EXPECT_EQ(c.read(*data), c.expected);
            EXPECT_EQ(log.Lines().size(), 1u) << "the second read names the record no more";
        }
        // A list that was missing is left out of this check, since there is no stored text to
        // compare with.
        if (c.stored) {
            EXPECT_EQ(store.GetString(c.key), *c.stored) << "a reader changes nothing";
        }
    }
}

// Reading an ID the list lacks returns 0 and appends "id:0", so the second read finds that record
// and the list grows once. A malformed record is neither repaired nor removed: "1001:x" stays in
// front and the new "1001:0" goes to the end.
TEST_F(DataTest, LetterAndPetReadsAppendAMissingIdOnce) {
    const struct {
        std::string_view               key;
        std::function<int(Data&, int)> get;
    } lists[] = {
        {"LetterList", [](Data& d, int id) { return d.GetLetterDataByID(id); }},
        {"PetList", [](Data& d, int id) { return d.GetPetDataByID(id); }},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(std::string(list.key));
        store.SetString(list.key, "1001:0,1002:1");
        EXPECT_EQ(list.get(*data, 1005), 0);
        EXPECT_EQ(list.get(*data, 1005), 0);
        EXPECT_EQ(store.GetString(list.key), "1001:0,1002:1,1005:0");

        // A malformed record of that ID is skipped and the ID appended afresh.
        store.SetString(list.key, "1001:x,1002:1");
        EXPECT_EQ(list.get(*data, 1001), 0);
        EXPECT_EQ(store.GetString(list.key), "1001:x,1002:1,1001:0");

        // Before the table's Init nothing is written, so the Init still starts
        // from its first row.
        store.DeleteKey(list.key);
        EXPECT_EQ(list.get(*data, 1003), 0);
        EXPECT_FALSE(store.HasKey(list.key));
        // An empty text counts as a list that exists, unlike the missing key above, so here the
        // record is written.
        store.SetString(list.key, "");
        EXPECT_EQ(list.get(*data, 1003), 0);
        EXPECT_EQ(store.GetString(list.key), "1003:0") << "no leading comma";
    }
}

// With the key missing the operation warns and writes nothing. WeaponBuy and WeaponUpgrade still
// return true, so their result does not tell whether anything was stored. The equip lists are not
// among the cases because they start from a default bar when missing.
TEST_F(DataTest, RewritingAListThatIsNotThereChangesNothing) {
    const std::pair<std::string_view, std::function<void(Data&)>> cases[] = {
        {"LevelList", [](Data& d) { d.UpdateLevelInfo(1, 1); }},
        {"GarageList", [](Data& d) { EXPECT_TRUE(d.WeaponBuy(1002)); }},
        {"UpgradeList", [](Data& d) { EXPECT_TRUE(d.WeaponUpgrade(1002, 1, 0, 0, 0)); }},
        {"LetterList", [](Data& d) { d.UpdataLetterDataByID(1001, 1); }},
        {"PetList", [](Data& d) { d.UpdataPetDataByID(1001, 1); }},
    };
    for (const auto& [key, operation] : cases) {
        SCOPED_TRACE(std::string(key));
        engine::Debug::Capture log;
        operation(*data);
        EXPECT_FALSE(store.HasKey(key));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no \"" + std::string(key) + "\""));
    }
}

// The bar has slots 0 to 2. A damaged save is tolerated with a warning, but a slot number outside
// that range comes from the calling code and throws; the arguments are one past the end and one
// before the start.
TEST_F(DataTest, SlotsOutsideTheBarAreAProgrammingError) {
    EXPECT_THROW(data->GetEquipList(3), std::out_of_range);
    EXPECT_THROW(data->GetEquipPetID(-1), std::out_of_range);
}

TEST_F(DataTest, GiftPackagesAndSignInDaysDoNotDisturbEachOther) {
    data->SetDayGift(3);
    // The setter replaces the whole number, so each package is added by combining its bit with the
    // flags already stored. Writing the bit alone would drop the packages recorded before; the two
    // together give 5.
    data->SetGiftPackageFlags(data->GetGiftPackageFlags() | static_cast<int>(BaseDefine::DayGift::NextDay));
    data->SetGiftPackageFlags(data->GetGiftPackageFlags() | static_cast<int>(BaseDefine::DayGift::FourthDay));
    EXPECT_EQ(data->GetDayGift(), 3);
    EXPECT_EQ(data->GetGiftPackageFlags(), 5);

    // The sign-in day wraps within a week: (3 + 4) % 7 is 0. The flags have a key of their own and
    // stay at 5.
    data->SetDayGift((data->GetDayGift() + 4) % 7);
    EXPECT_EQ(data->GetDayGift(), 0);
    EXPECT_EQ(data->GetGiftPackageFlags(), 5);
}

TEST_F(DataTest, PurchasesAreCounted) {
    data->AddPurchase();
    data->AddPurchase();
    EXPECT_EQ(data->GetPurchase(), 2);
}

// Each OpenAllLevel call adds a million coins, so 50 becomes 1000050 and then 2000050, and
// ShowMeMoney adds 9600 to reach 2009650. The level follows the usual rule of never going down, so
// opening 3 after 12 leaves 12.
TEST_F(DataTest, DevelopmentOperations) {
    AddBridge();
    data->SetMoney(50);
    int refreshed = 0;
    data->OpenAllLevel(12, [&] {
        ++refreshed;
        EXPECT_EQ(data->GetMoney(), 1000050) << "the interface is refreshed after the coins arrived";
    });
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(data->GetCurrentLevel(), 12);
    data->OpenAllLevel(3);
    EXPECT_EQ(data->GetCurrentLevel(), 12);

    data->ShowMeMoney();
    EXPECT_EQ(data->GetMoney(), 2009650);
    EXPECT_EQ(recorder.records.back().attributes.at("position"), "System");

    // Everything goes, the first launch time included, and that key stays missing until something
    // writes it again. The balance then reads as a new player's 1000.
    data->ClearSaveData();
    EXPECT_FALSE(store.HasKey("Money"));
    EXPECT_FALSE(store.HasKey("GameStartTime"));
    EXPECT_EQ(data->GetMoney(), 1000);
}

}  // namespace

namespace {

std::string LedgerText(engine::KeyValueStore& store) { return store.GetString("Ledger", "(none)"); }

// Each change appends a record ending in its signed amount, and the amounts must add up to the
// balance. Here 1000 + 300 + 50 - 200 leaves 1150, so taking 5000 books only -1150 and the sum is
// 0. The reason follows from the position, Sign becoming "daily" for instance, unless the caller
// names one, as with Letter.
TEST_F(DataTest, TheLedgerBooksEveryChangeAndSumsToTheBalance) {
    EXPECT_EQ(LedgerText(store), "opening:1:1000") << "a new player's ledger opens with InitMoney";
    data->AddMoney(300, Received::Sign);
    data->AddMoney(50, Received::System, Data::Reason::Letter);
    data->TakeMoney(200, Spent::Weapon_Unlock);
    data->TakeMoney(5000, Spent::Weapon_Update);  // never below 0: books what it took
    EXPECT_EQ(data->GetMoney(), 0);
    EXPECT_EQ(LedgerText(store), "opening:1:1000,daily:1:300,letter:1:50,buy:1:-200,upgrade:1:-1150");
    EXPECT_EQ(data->LedgerSum(), data->GetMoney());

    // Changes the balance directly and drops the ledger, so the next movement opens a new one with
    // the balance it finds. Of the 100 coins 9 fit under the cap of 999999999, and those 9 are
    // booked.
    store.SetInt("Money", BaseDefine::Max_Money_Value - 9);
    store.DeleteKey("Ledger");
    data->AddMoney(100, Received::Bank);
    EXPECT_EQ(LedgerText(store), "opening:1:999999990,bank:1:9") << "the cap books what fitted";
    data->SetMoney(10);
    EXPECT_EQ(data->LedgerSum(), 10) << "a development write is booked too";

    // A payment whose record refuses writes nothing at all.
    const std::string before = LedgerText(store);
    // The last argument is a step that belongs to the payment and may refuse it. When it returns
    // false, AddMoney returns false too, and neither balance nor ledger has changed, so the caller
    // can tell that no coins were paid.
    EXPECT_FALSE(data->AddMoney(70, Received::System, Data::Reason::Gift, [] { return false; }));
    EXPECT_EQ(data->GetMoney(), 10);
    EXPECT_EQ(LedgerText(store), before);
}

TEST_F(DataTest, ASaveMadeBeforeTheLedgerOpensItWithItsBalance) {
    engine::MemoryKeyValueStore old;
    old.SetInt("Money", 4321);
    // Swaps the store under the running runtime before a second Data is created, so that one meets
    // a save with a balance and no ledger. It also becomes the published instance, which is why
    // the checks go through Data::init.
    runtime.Provide<engine::KeyValueStore>(&old);
    engine::GameObject::Create("Data")->AddComponent<Data>();
    EXPECT_EQ(old.GetString("Ledger"), "opening:1:4321");
    old.SetString("Ledger", "opening:1:x");
    engine::Debug::Capture log;
    EXPECT_EQ(Data::init->LedgerSum(), 4321) << "a ledger that does not read opens again from the balance";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "which is not a ledger"));
    // The old store is a local that dies at the end of this body, before the fixture and its
    // runtime do. Putting the fixture's store back keeps the runtime from holding a pointer to a
    // destroyed object.
    runtime.Provide<engine::KeyValueStore>(&store);
}

// The gift packages' days: only time seen moving forward past the latest reading counts.
TEST_F(DataTest, DaysSinceTheFirstLaunchCountOnlyTimeSeenMovingForward) {
    const DateTime first = clock.Now();  // Data recorded it at its creation
    const struct {
        const char*         name;
        // With 1, -30, 1.2 the setback adds nothing and the last reading adds only the 0.2 beyond
        // the latest one, giving 1.2 days. With -400, -399, -398 nothing had been counted yet, so
        // counting starts at the first reading and reaches 2. A single earlier reading of 0.1
        // prevents that: it stays the latest, and the later ones lie far behind it.
        std::vector<double> readings;  // days from the first launch, in launch order
        int                 days;      // whole days counted after the last reading
    } cases[] = {
        {"the clock runs", {1, 2, 3.5}, 3},
        {"set back a month and right again", {1, -30, 1.2}, 1},
        {"set back a day, then right again", {0.5, -0.5, 0.5, 1.1}, 1},
        {"first launch far ahead, then right", {-400, -399, -398}, 2},
        {"first launch far ahead, a reading past it, then right", {0.1, -400, -399}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These two keys carry the counting from one call to the next. Each case starts without
        // them, while the first launch time stays, as the readings are measured from it.
        store.DeleteKey("GiftClockSeen");
        store.DeleteKey("GiftSecondsSeen");
        std::int64_t seconds = 0;
        for (double day : c.readings)
            seconds = data->SecondsSeenSinceFirstLaunch(first.AddSeconds(static_cast<std::int64_t>(day * 86400)));
        // Whole days only: the integer division drops the started day, so 3.5 days count as 3.
        EXPECT_EQ(seconds / 86400, c.days);
    }
}

}  // namespace
