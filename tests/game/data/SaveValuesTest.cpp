// Stored values that are not what their key holds, as a hand-edited or damaged
// save has them: each is read as its rule's safe value, written back repaired and
// named once in the log with its key and value.
#include "data/Data.h"
#include "data/ReadProp.h"
#include "data/RecordList.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/GameObject.h"
#include "platform/device/DeviceId.h"
#include "platform/device/FixedClock.h"
#include "platform/log/Debug.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Runtime.h"

namespace {

using engine::LogLevel;

// A value of neither type the game writes: a real, SQL's NULL, an integer past
// 32 bits, as the save file's own text of it.
struct Foreign {
    // Kept as raw text because neither typed lookup may return it; tests supply forms such as
    // "NULL", "12.5" or "99999999999".
    std::string text;
};

// A store that can also hold foreign values, as a save edited outside the game can.
class EditedStore final : public engine::KeyValueStore {
public:
    // Plants a value of any of the three kinds directly in the map, including kinds the typed
    // writes cannot produce, such as a number under a key that should hold text.
    void Put(const std::string& key, std::variant<int, std::string, Foreign> value) { values[key] = std::move(value); }

protected:
    // True for a foreign value as well, so a damaged key can be told from an absent one even
    // though both typed lookups return nothing for it. The map compares std::string keys, hence
    // the copy of the view here and in the other overrides.
    bool               Contains(std::string_view key) const override { return values.count(std::string(key)) != 0; }
    // A strict type match with no conversion: the text "1200" is not an int here, so reading it as
    // a number is left to the code under test.
    std::optional<int> FindInt(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
        return std::get<int>(it->second);
    }
    std::optional<std::string> FindString(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
        return std::get<std::string>(it->second);
    }
    // The one lookup that reveals a foreign value. Ints and strings go to the base version, called
    // by its qualified name because a plain call would dispatch back here and recurse without end.
    std::optional<std::string> FindAnyAsText(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        if (const Foreign* foreign = std::get_if<Foreign>(&it->second)) return foreign->text;
        return KeyValueStore::FindAnyAsText(key);
    }
    // Assigning to the variant replaces whatever kind was held, so writing a repaired number over
    // a string or foreign value leaves a real int behind.
    void WriteInt(std::string_view key, int value) override { values[std::string(key)] = value; }
    void WriteString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
    }
    void Erase(std::string_view key) override { values.erase(std::string(key)); }
    void EraseAll() override { values.clear(); }

private:
    std::map<std::string, std::variant<int, std::string, Foreign>> values;
};

// Joins fields with a bar, so {"true", "0"} becomes "true|0". A missing result shows as "null",
// which keeps it distinct from an empty list, shown as empty text.
std::string Show(const std::optional<std::vector<std::string>>& fields) {
    if (!fields) return "null";
    std::string text;
    for (const std::string& f : fields.value()) text += (text.empty() ? "" : "|") + f;
    return text;
}

std::string Show(const std::optional<std::vector<float>>& values) {
    if (!values) return "null";
    std::string text;
    for (float v : values.value()) text += (text.empty() ? "" : "|") + RecordList::FormatFloat(v);
    return text;
}

// Builds 10000 well-formed records, "1:true:4,2:false:0" and so on up to id 10000. Only the first
// carries progress, so a test can see that it survives when the surplus is dropped.
std::string ManyLevels() {
    std::string text = "1:true:4";
    for (int id = 2; id <= 10000; ++id) text += "," + std::to_string(id) + ":false:0";
    return text;
}

class SaveValuesTest : public testing::Test {
protected:
    // The services are registered before Data is created, so they are in place for whatever it
    // looks up. The weapon table follows, before any test body reads through Data.
    SaveValuesTest() {
        runtime.Provide<engine::KeyValueStore>(&store);
        runtime.Provide<engine::Clock>(&clock);
        runtime.Provide<engine::DeviceId>(&deviceId);
        data = engine::GameObject::Create("Data")->AddComponent<Data>();
        Prop_class weapons;
        for (int id : {1001, 1002, 1003}) {
            Prop_struct row;
            row.ID   = id;
            // With this value the upgrade cases expect counts from 0 to 9, so a stored 40 reads as
            // 9 and a stored -5 as 0.
            row.LvUp = 10;
            weapons.Prop.push_back(row);
        }
        ReadProp::init = std::make_shared<const Prop_class>(weapons);
    }
    // The weapon table is static and would otherwise outlive the fixture and reach the next test.
    ~SaveValuesTest() override { ReadProp::init.reset(); }

    // The runtime is given pointers to the store, clock and device id, so they are declared before
    // it: members are destroyed in reverse order, and the runtime goes first.
    EditedStore        store;
    engine::FixedClock clock{engine::DateTime(2027, 1, 4, 12, 0, 0)};
    engine::DeviceId   deviceId{std::filesystem::temp_directory_path()};
    engine::Runtime    runtime;
    Data*              data = nullptr;
};

TEST_F(SaveValuesTest, EachKeyReadsItsSafeValueWritesItBackAndSaysSoOnce) {
    using Stored = std::variant<int, std::string, Foreign>;
    // One row per damaged value. For Money, "12.5" has no whole value and falls back to 1000,
    // "300.0" is whole and reads as 300, and "99999999999" is capped at 999999999.
    const struct {
        const char*                       key;
        Stored                            stored;
        std::function<std::string(Data&)> read;
        std::string                       expected;
        // The alternative matters as well as the value: a Money of "1200" stored as text must come
        // back as the int 1200.
        std::variant<int, std::string>    written;
        std::string                       warning;
    } cases[] = {
        {"Money", std::string("abc"), [](Data& d) { return std::to_string(d.GetMoney()); }, "1000", 1000,
         "\"Money\" holds \"abc\""},
        {"Money", std::string("1200"), [](Data& d) { return std::to_string(d.GetMoney()); }, "1200", 1200,
         "\"Money\" holds \"1200\""},
        {"Money", std::string(""), [](Data& d) { return std::to_string(d.GetMoney()); }, "1000", 1000,
         "\"Money\" holds \"\""},
        {"Money", Foreign{"NULL"}, [](Data& d) { return std::to_string(d.GetMoney()); }, "1000", 1000,
         "\"Money\" holds \"NULL\""},
        {"Money", Foreign{"12.5"}, [](Data& d) { return std::to_string(d.GetMoney()); }, "1000", 1000,
         "\"Money\" holds \"12.5\""},
        {"Money", Foreign{"300.0"}, [](Data& d) { return std::to_string(d.GetMoney()); }, "300", 300,
         "\"Money\" holds \"300.0\""},
        {"Money", Foreign{"99999999999"}, [](Data& d) { return std::to_string(d.GetMoney()); }, "999999999", 999999999,
         "\"Money\" holds \"99999999999\""},
        {"CurrentLevel", std::string("3"), [](Data& d) { return std::to_string(d.GetCurrentLevel()); }, "3", 3,
         "\"CurrentLevel\" holds \"3\""},
        {"CurrentLevel", std::string("two"), [](Data& d) { return std::to_string(d.GetCurrentLevel()); }, "1", 1,
         "\"CurrentLevel\" holds \"two\""},
        {"DayGiftCount", Foreign{"2.0"}, [](Data& d) { return std::to_string(d.GetDayGift()); }, "2", 2,
         "\"DayGiftCount\" holds \"2.0\""},
        {"LevelList", 5,
         [](Data& d) {
             // Runs on both reads of the row, so the second call also shows that initialising over
             // a repaired list leaves it unchanged.
             d.InitLevelList({1, 2, 3});
             return Show(d.GetLevelInfo(1));
         },
         "true|0", std::string("1:true:0,2:false:0,3:false:0"),
         "\"LevelList\" holds \"5\", which is not a record list"},
        {"LevelList", ManyLevels(),
         [](Data& d) {
             // Three ids make the three-row table the warning mentions; records 4 to 10000 are
             // dropped, while level 1 keeps its count of 4.
             d.InitLevelList({1, 2, 3});
             return Show(d.GetLevelInfo(1));
         },
         "true|4", std::string("1:true:4,2:false:0,3:false:0"), "holds 10000 records for a table of 3 rows"},
        {"LevelList", std::string("1:true:2147483647,2:false:0"), [](Data& d) { return Show(d.GetLevelInfo(1)); },
         "true|999999999", std::string("1:true:999999999,2:false:0"), "\"1:true:2147483647\""},
        {"LevelList", std::string("1:true:99999999999,2:false:0"), [](Data& d) { return Show(d.GetLevelInfo(1)); },
         "true|999999999", std::string("1:true:999999999,2:false:0"), "\"1:true:99999999999\""},
        {"UpgradeList", std::string("1001:false:0:0:0:0,1002:true:-5:0:0:0"),
         [](Data& d) { return Show(d.GetUpgradeInfo(1002)); }, "0|0|0|0",
         std::string("1001:false:0:0:0:0,1002:true:0:0:0:0"), "counts upgrades outside 0 to 9"},
        {"UpgradeList", std::string("1001:false:0:0:0:0,1002:true:40:0:0:0"),
         [](Data& d) { return Show(d.GetUpgradeInfo(1002)); }, "9|0|0|0",
         std::string("1001:false:0:0:0:0,1002:true:9:0:0:0"), "counts upgrades outside 0 to 9"},
        {"EquipList", Foreign{"NULL"}, [](Data& d) { return std::to_string(d.GetEquipCount()); }, "1",
         std::string("0:false:1001,1:false:0,2:false:0"), "\"EquipList\" holds \"NULL\""},
        {"EquipList", std::string("0:false:1002,1:false:1002,2:false:1002"),
         [](Data& d) { return std::to_string(d.GetEquipCount()); }, "1",
         std::string("0:false:1002,1:false:0,2:false:0"), "which an earlier slot holds"},
        {"EquipList", std::string("0:true:1001,1:true:9999,2:false:0"),
         [](Data& d) { return std::to_string(d.GetEquipCount()); }, "1", std::string("0:true:1001,1:false:0,2:false:0"),
         "holds weapon 9999, which the weapon table does not list"},
    };
    // All rows share one store and one Data, so values repaired by earlier rows stay in place
    // under their keys.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " case expecting " + c.expected);
        store.Put(c.key, c.stored);
        // Several rows damage the same key, so what was already named is forgotten first;
        // otherwise an earlier row could silence the warning this one expects.
        engine::Debug::ForgetSubjectsNamed();
        engine::Debug::Capture log;
        EXPECT_EQ(c.read(*data), c.expected);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // Taken after the first read, so any line added by the second read fails the comparison
        // below.
        const size_t told = log.Lines().size();
        EXPECT_EQ(c.read(*data), c.expected) << "the repaired value reads the same";
        EXPECT_EQ(log.Lines().size(), told) << "named once";
        // Checks the store itself, since a correct return value alone would not prove that the
        // repair was saved.
        if (const int* number = std::get_if<int>(&c.written))
            EXPECT_EQ(store.TryGetInt(c.key), *number);
        else
            EXPECT_EQ(store.TryGetString(c.key), std::get<std::string>(c.written));
    }
}

// A win at the largest count the save allows adds nothing past it: the count
// never wraps, and the record stays readable.
TEST_F(SaveValuesTest, CountersAreClampedOnWrite) {
    store.Put("LevelList", std::string("1:true:5,2:false:0"));
    // INT_MAX is 2147483647, so adding it to the stored 5 would not fit in an int; the count must
    // end at 999999999.
    data->UpdateLevelInfo(1, INT_MAX);
    EXPECT_EQ(Show(data->GetLevelInfo(1)), "true|999999999");
    // The record for 1002 stops after its flag and has no counts, so the upgrade starts from a
    // short record as well as a negative amount.
    store.Put("UpgradeList", std::string("1001:false:0:0:0:0,1002:false"));
    data->WeaponUpgrade(1002, -5, 0, 0, 0);
    EXPECT_EQ(Show(data->GetUpgradeInfo(1002)), "0|0|0|0");
}

}  // namespace
