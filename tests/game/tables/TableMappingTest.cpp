// Mapping content files onto their records, and the fault texts a broken file
// gets: file, row (with the row's ID when readable), field, what is wrong.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "data/Level_class.h"
#include "data/Monster_class.h"
#include "data/Pet_class.h"
#include "data/Prop_class.h"
#include "data/ReadLevel.h"
#include "data/TableJson.h"
#include "data/UpgradeInfo_class.h"
#include "platform/log/Debug.h"

namespace {

using nlohmann::json;

// Turns JSON documents into table records and checks both the values and the exact fault texts.
// This helper writes the document out as text first, so the tests pass through the same parse as a
// file's content would. A failed mapping returns an empty optional and fills the fault, which the
// callers then compare. The last test leaves the mapping aside and checks how ReadLevel compares
// each level's monster count with its waves.
template <class Table>
std::optional<Table> Map(const json& document, const std::string& file, const char* rowsKey,
                         TableJson::Mapper<Table> mapper, TableFault& fault) {
    return TableJson::Map(document.dump(), file, rowsKey, mapper, fault);
}

TEST(TableMappingTest, MapsEveryFieldByName) {
    auto files                                 = ContentFixture::Minimal();
    // An unknown key must not fail the mapping, so a content file can carry notes.
    files["Level.json"]["Level"][1]["Comment"] = "keys no field names are ignored";
    TableFault fault;

    auto levels = Map(files["Level.json"], "data/Level.json", "Level", &Level_class::FromJson, fault);
    // Ends the test on a failed mapping, before the optional is read, and prints the fault that
    // explains it.
    ASSERT_TRUE(levels) << fault.Text();
    ASSERT_EQ(levels->Level.size(), 2u);
    const Level_struct& second = levels->Level[1];
    EXPECT_EQ(second.ID, 2);
    EXPECT_EQ(second.Name, "8");
    EXPECT_EQ(second.Month, "Jan");
    ASSERT_EQ(second.Monster.size(), 2u);
    EXPECT_EQ(second.Monster[1].Group, 2);
    EXPECT_EQ(second.Monster[1].ID, std::vector<int>{201});
    EXPECT_EQ(second.Reward[0].Num, 100);
    EXPECT_EQ(second.RechargeGold, std::vector<int>{1200});
    EXPECT_EQ(second.IncomeDecay, 30);

    auto monsters = Map(files["Monster.json"], "data/Monster.json", "Monster", &Monster_class::FromJson, fault);
    ASSERT_TRUE(monsters) << fault.Text();
    EXPECT_FLOAT_EQ(monsters->Monster[0].AnimationSpeed, 1.0f);  // an integer fills a float field
    // The tolerant comparison allows for rounding on the way from decimal text to a float.
    EXPECT_FLOAT_EQ(monsters->Monster[1].Range, 1.6f);

    auto props = Map(files["Prop.json"], "data/Prop.json", "Prop", &Prop_class::FromJson, fault);
    ASSERT_TRUE(props) << fault.Text();
    EXPECT_EQ(props->Prop[1].Name, "Bottle Rocket");
    EXPECT_EQ(props->Prop[1].NumLimit[0].BasisNum, -1);
    EXPECT_EQ(props->Prop[1].Price[0].UpLv, 1);
    EXPECT_EQ(props->Prop[1].HandheldIcon, "Injector_1_Hand");

    auto pets = Map(files["Pet.json"], "data/Pet.json", "Pet", &Pet_class::FromJson, fault);
    ASSERT_TRUE(pets) << fault.Text();
    EXPECT_EQ(pets->Pet[0].PrefabName, "Bat");

    // An upgrade file is a single record and not a list of rows, so no row key is given and the
    // mapper returns one weapon's curve.
    auto upgrade = Map(files["1002.json"], "data/1002.json", "", &UpgradeInfo_class::RecordFromJson, fault);
    ASSERT_TRUE(upgrade) << fault.Text();
    EXPECT_EQ(upgrade->ID, 1002);
    ASSERT_EQ(upgrade->Levels.size(), 2u);
    EXPECT_EQ(upgrade->Levels[1].Attack, 22);
}

TEST(TableMappingTest, FaultsNameFileRowAndField) {
    const struct {
        const char*                name;
        // Receives the whole document and not only its rows, so a case can also damage the list
        // itself.
        std::function<void(json&)> breakLevels;
        // The row's ID appears only if it can be read: with "one" as the ID the text says just
        // "row 0". The too-large case uses 5000000000, above the 32-bit limit of 2147483647.
        std::string                text;
    } cases[] = {
        {"wrong type", [](json& d) { d["Level"][1]["MonsterNum"] = "2"; },
         "data/Level.json: row 1 (ID 2), field MonsterNum: expected an integer, found a string"},
        {"missing field", [](json& d) { d["Level"][0].erase("Reward"); },
         "data/Level.json: row 0 (ID 1), field Reward: missing field"},
        {"inside a wave", [](json& d) { d["Level"][1]["Monster"][1]["ID"][0] = 2.5; },
         "data/Level.json: row 1 (ID 2), field Monster[1].ID[0]: expected an integer, found a decimal number"},
        {"unreadable ID", [](json& d) { d["Level"][0]["ID"] = "one"; },
         "data/Level.json: row 0, field ID: expected an integer, found a string"},
        {"row not an object", [](json& d) { d["Level"][1] = 7; },
         "data/Level.json: row 1: expected an object, found an integer"},
        {"no row list",
         [](json& d) {
             // Replaces the document with an object whose only key is "Levels", so the expected
             // "Level" is absent although a list is there.
             d = json{{"Levels", json::array()}};
         },
         "data/Level.json: field Level: missing field"},
        {"rows not a list", [](json& d) { d["Level"] = json::object(); },
         "data/Level.json: field Level: expected an array of rows"},
        {"too large", [](json& d) { d["Level"][0]["Time"] = 5000000000LL; },
         "data/Level.json: row 0 (ID 1), field Time: expected a 32-bit integer, found 5000000000, which is out of "
         "range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so the breaks do not add up.
        json document = ContentFixture::Minimal()["Level.json"];
        c.breakLevels(document);
        TableFault fault;
        EXPECT_FALSE(Map(document, "data/Level.json", "Level", &Level_class::FromJson, fault));
        EXPECT_EQ(fault.Text(), c.text);
    }
}

TEST(TableMappingTest, SyntaxAndRecordFileFaults) {
    TableFault fault;
    EXPECT_FALSE(TableJson::Map("{\n \"Prop\": [\n  {\"ID\": 1001,,}\n ]\n}", "data/Prop.json", "Prop",
                                &Prop_class::FromJson, fault));
    // A syntax error belongs to no row, and -1 stands for that.
    EXPECT_EQ(fault.row, -1);
    // Only the start is compared; the rest is the parser's own wording.
    EXPECT_EQ(fault.Text().rfind("data/Prop.json: parse error at line 3, column 15: ", 0), 0u) << fault.Text();

    // An empty file is a parse error at the very beginning, not a table without rows.
    EXPECT_FALSE(TableJson::Map("", "data/Pet.json", "Pet", &Pet_class::FromJson, fault));
    EXPECT_EQ(fault.Text().rfind("data/Pet.json: parse error at line 1, column 1", 0), 0u) << fault.Text();

    json upgrade                         = ContentFixture::Minimal()["1001.json"];
    upgrade["Levels"][1]["UpgradeMoney"] = nullptr;
    // The same fault object is used again, so this failure has to replace the earlier parse error.
    // A record file has no rows, and the text goes straight from the file to the field.
    EXPECT_FALSE(Map(upgrade, "data/1001.json", "", &UpgradeInfo_class::RecordFromJson, fault));
    EXPECT_EQ(fault.Text(), "data/1001.json: field Levels[1].UpgradeMoney: expected an integer, found null");
}

TEST(ReadLevelTest, CheckDataLogsEveryLevelWhoseMonsterCountIsWrong) {
    // Builds a level from lists of monster IDs, one list per wave; the count to be checked is
    // given separately so that it can be wrong.
    auto level = [](int id, std::vector<std::vector<int>> waves, int monsterNum) {
        Level_struct row;
        row.ID = id;
        for (auto& ids : waves) row.Monster.push_back({0, 0, ids});
        row.MonsterNum = monsterNum;
        return row;
    };
    Level_class table;
    // Levels 1 and 2 have the same waves of 3, 4 and 5 monsters, 12 in all, so 12 fits and 11 does
    // not. Level 3 has no waves and a count of 0, which agrees. Level 4 lists 1 monster but claims
    // 2. Repeated IDs count each time.
    table.Level = {level(1, {{1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1, 1}}, 12),
                   level(2, {{1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1, 1}}, 11), level(3, {}, 0), level(4, {{1}}, 2)};

    engine::Debug::Capture log;
    // Returns the number of wrong levels, here 2 and 4, and goes on after the first one.
    EXPECT_EQ(ReadLevel::CheckData(table), 2);
    std::vector<std::string> errors;
    // Keeps only the error lines, so other log output does not disturb the comparison; their order
    // follows the table's rows.
    for (const engine::LogLine& line : log.Lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, (std::vector<std::string>{"关卡配置错误：怪物数量不匹配！关卡ID：2",
                                                "关卡配置错误：怪物数量不匹配！关卡ID：4"}));
}

}  // namespace
