// The content validator: each kind of fault on a small broken fixture, named by
// file, row and field; and the shipped content passing.
#include <gtest/gtest.h>

#include <sstream>

#include "ContentFixture.h"
#include "data/ContentValidator.h"

namespace {

using nlohmann::json;

// Breaks a small sound set of content tables in memory, writes it to a folder and compares the
// validator's report with the expected lines. The fixture's JSON map is edited first; Validate
// then writes it, runs the validator and turns the faults into text, so an edit made after that
// call does not reach the result. Whole lists are compared, which pins the order of the faults and
// rules out extra ones. The last two tests go through RunContentValidation instead, which prints
// the faults to a stream and returns their number.
std::vector<std::string> Lines(const std::vector<TableFault>& faults) {
    std::vector<std::string> lines;
    for (const TableFault& fault : faults) lines.push_back(fault.Text());
    return lines;
}

// Writes the tables itself, so a caller only edits content.files beforehand. The 2 is the number
// of upgrade files to read, 1001.json and 1002.json, which is what the fixture holds; a higher
// number would add a fault for each file that is not there.
std::vector<std::string> Validate(const ContentFixture& content) {
    content.Write();
    return Lines(ContentValidator(content.Root(), 2).Run());
}

// The baseline for the cases below: the unbroken fixture gives an empty list, so the lines a case
// expects come from its own break.
TEST(ContentValidatorTest, TheFixtureIsClean) {
    ContentFixture content;
    EXPECT_EQ(Validate(content), std::vector<std::string>{});
}

TEST(ContentValidatorTest, NamesEachFaultByFileRowAndField) {
    using Files = std::map<std::string, json>;
    // Some breaks expect two lines because one value is checked against two others. Emptying row
    // 0's waves also leaves its MonsterNum of 1 against 0 listed monsters. Raising LvUp to 3 over
    // a two-level curve turns level 2's price of 0 into a free upgrade and also leaves level 3
    // without an entry.
    const struct {
        const char*                 name;
        // Edits the tables in memory before they reach the disk; erasing an entry of the map makes
        // that file missing.
        std::function<void(Files&)> breakIt;
        // The complete report in the validator's order, not a selection from it.
        std::vector<std::string>    faults;  // "<root>" stands for the fixture's folder
    } cases[] = {
        {"monster count",
         [](Files& f) { f["Level.json"]["Level"][1]["MonsterNum"] = 3; },
         {"data/Level.json: row 1 (ID 2), field MonsterNum: is 3, but the waves list 2 monsters"}},
        {"no waves",
         [](Files& f) { f["Level.json"]["Level"][0]["Monster"] = json::array(); },
         {"data/Level.json: row 0 (ID 1), field Monster: lists no waves",
          "data/Level.json: row 0 (ID 1), field MonsterNum: is 1, but the waves list 0 monsters"}},
        {"wave monster without a row",
         [](Files& f) { f["Level.json"]["Level"][1]["Monster"][1]["ID"] = {999}; },
         {"data/Level.json: row 1 (ID 2), field Monster[1].ID[0]: monster 999 has no row in data/Monster.json"}},
        {"duplicate level",
         [](Files& f) { f["Level.json"]["Level"][1]["ID"] = 1; },
         {"data/Level.json: row 1 (ID 1), field ID: duplicate of row 0"}},
        {"level out of sequence",
         [](Files& f) { f["Level.json"]["Level"][1]["ID"] = 3; },
         {"data/Level.json: row 1 (ID 3), field ID: must be 2: level n is row n - 1 everywhere in the game"}},
        {"month out of order",
         [](Files& f) { f["Level.json"]["Level"][1]["Month"] = "Mar"; },
         {"data/Level.json: row 1 (ID 2), field Month: \"Mar\" opens page 1 of the level select, which must be "
          "\"Feb\": months run from Jan in order, one run of rows each"}},
        {"unknown month",
         [](Files& f) { f["Level.json"]["Level"][1]["Month"] = "Sep"; },
         {"data/Level.json: row 1 (ID 2), field Month: \"Sep\" is not a month the level select knows (Jan, Feb, "
          "Mar, Apr, May, Jun, Jul, Aug, Sept, Oct, Nov, Dec)"}},
        {"day that is no day",
         [](Files& f) { f["Level.json"]["Level"][1]["Name"] = "32"; },
         {"data/Level.json: row 1 (ID 2), field Name: \"32\" is not a day of Jan (the level card shows the day "
          "number, 1 to 31)"}},
        {"days not in order",
         [](Files& f) { f["Level.json"]["Level"][1]["Name"] = "1"; },
         {"data/Level.json: row 1 (ID 2), field Name: day 1 does not come after day 1 of the level before it in "
          "the same month"}},
        {"no clock",
         [](Files& f) { f["Level.json"]["Level"][0]["Time"] = 0; },
         {"data/Level.json: row 0 (ID 1), field Time: is 0: the level clock must be above 0"}},
        {"coin packs without coins",
         [](Files& f) { f["Level.json"]["Level"][0]["RechargeGold"] = json::array(); },
         {"data/Level.json: row 0 (ID 1), field RechargeGold: has 0 entries, but data/Recharge.json has 1 coin "
          "packs (one entry per pack)"}},
        {"duplicate monster",
         [](Files& f) {
             f["Monster.json"]["Monster"][1]["ID"]           = 101;
             // Level 2's second wave lists monster 201, the ID that row 1 has just lost. Without
             // pointing the wave at 101 the report would hold a second fault, for a monster
             // without a row.
             f["Level.json"]["Level"][1]["Monster"][1]["ID"] = {101};
         },
         {"data/Monster.json: row 1 (ID 101), field ID: duplicate of row 0; waves always get the first"}},
        {"monster kind",
         [](Files& f) { f["Monster.json"]["Monster"][1]["Type"] = 6; },
         {"data/Monster.json: row 1 (ID 201), field Type: is 6; the kinds are 1 (Normal) to 5 (Shield), and there "
          "is no template Zombie/2006"}},
        {"no attack cooldown",
         [](Files& f) { f["Monster.json"]["Monster"][0]["AtkCd"] = 0; },
         {"data/Monster.json: row 0 (ID 101), field AtkCd: is 0, but must be above 0"}},
        {"mistyped monster",
         [](Files& f) { f["Monster.json"]["Monster"][0]["Hp"] = "60"; },
         {"data/Monster.json: row 0 (ID 101), field Hp: expected an integer, found a string"}},
        {"no player",
         [](Files& f) { f["Player.json"]["Player"] = json::array(); },
         {"data/Player.json: field Player: lists no rows; the game reads row 0"}},
        {"weapon out of sequence",
         [](Files& f) { f["Prop.json"]["Prop"][1]["ID"] = 1005; },
         {"data/Prop.json: row 1 (ID 1005), field ID: must be 1002: the game takes ID - 1001 as the weapon's row"}},
        {"unlock level that does not exist",
         [](Files& f) { f["Prop.json"]["Prop"][1]["Unlock"] = 7; },
         {"data/Prop.json: row 1 (ID 1002), field Unlock: level 7 does not exist (data/Level.json has 2 levels)"}},
        {"first weapon locked",
         [](Files& f) { f["Prop.json"]["Prop"][0]["Unlock"] = 2; },
         {"data/Prop.json: row 0 (ID 1001), field Unlock: is 2, but the first weapon is owned and equipped from "
          "the start, so it must be 0"}},
        {"used up before the first throw",
         [](Files& f) { f["Prop.json"]["Prop"][1]["NumLimit"][0]["BasisNum"] = 0; },
         {"data/Prop.json: row 1 (ID 1002), field NumLimit[0].BasisNum: is 0; it must be -1 (unlimited) or a "
          "number of throws above 0"}},
        {"gravity well without a duration",
         [](Files& f) {
             // The fixture's own row 1 also has a CdTime of 0 and passes. The new name and range
             // together make it a gravity weapon, for which 0 is a fault.
             f["Prop.json"]["Prop"][1]["Name"]     = "Gravity Bomb";
             f["Prop.json"]["Prop"][1]["AtkRange"] = 4;
         },
         {"data/Prop.json: row 1 (ID 1002), field CdTime: is 0: a gravity well lasts CdTime seconds, so it must "
          "be above 0"}},
        {"missing upgrade file",
         [](Files& f) { f.erase("1002.json"); },
         {"data/1002.json: cannot read <root>/data/1002.json: No such file or directory"}},
        {"gap in an upgrade curve",
         [](Files& f) { f["1002.json"]["Levels"][1]["Level"] = 3; },
         {"data/1002.json: field Levels[1].Level: is 3, but must be 2: levels run 1, 2, 3, ... and a missing "
          "level has attack 0"}},
        {"curve shorter than the top level",
         [](Files& f) { f["Prop.json"]["Prop"][1]["LvUp"] = 3; },
         {"data/1002.json: field Levels[1].UpgradeMoney: is 0 below the weapon's top level 3: that upgrade would "
          "be free",
          "data/1002.json: field Levels: stops at level 2, but data/Prop.json lets the weapon rise to LvUp 3"}},
        {"second curve for a weapon",
         [](Files& f) { f["1002.json"]["ID"] = 1001; },
         {"data/1002.json: field ID: weapon 1001 already has an upgrade curve in data/1001.json; the loader stops "
          "at this file"}},
        {"first pet",
         [](Files& f) { f["Pet.json"]["Pet"][0]["ID"] = 1005; },
         {"data/Pet.json: row 0 (ID 1005), field ID: must be 1001: the save's pet list always starts with the "
          "record of pet 1001"}},
        {"two pets for one level",
         [](Files& f) {
             json second  = f["Pet.json"]["Pet"][0];
             // The copy keeps row 0's Unlock of 1, which is the clash under test. Its own ID keeps
             // the duplicate-ID rule out of the report.
             second["ID"] = 1002;
             f["Pet.json"]["Pet"].push_back(second);
         },
         {"data/Pet.json: row 1 (ID 1002), field Unlock: level 1 also unlocks row 0; the victory screen hands over "
          "only the last of them"}},
        {"letter for a level that does not exist",
         [](Files& f) { f["Letter.json"]["Letter"][0]["LevelID"] = 9; },
         {"data/Letter.json: row 0 (ID 1001), field LevelID: level 9 does not exist (data/Level.json has 2 "
          "levels)"}},
        {"coin pack currency",
         [](Files& f) { f["Recharge.json"]["Recharge"][0]["Type"] = 2; },
         {"data/Recharge.json: row 0 (ID 1), field Type: is 2: only 0 (\"￥\") and 1 (\"$\") show a price"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so that one break never carries over into the next.
        ContentFixture content;
        c.breakIt(content.files);
        // A copy, because the case table is const and the folder's path is known only once the
        // fixture exists.
        std::vector<std::string> expected = c.faults;
        // Only the missing-file case contains the placeholder; the 6 below is the length of
        // "<root>".
        for (std::string& line : expected)
            if (size_t at = line.find("<root>"); at != std::string::npos) line.replace(at, 6, content.Root().string());
        EXPECT_EQ(Validate(content), expected);
    }
}

TEST(ContentValidatorTest, ReportsEveryFaultAndCountsThem) {
    ContentFixture content;
    // Three tables are broken in three ways: a count of 5 against 2 monsters, a letter for level 4
    // of 2, and a file that is not valid JSON. One fault must not keep the others from being
    // reported.
    content.files["Level.json"]["Level"][1]["MonsterNum"] = 5;
    content.files["Letter.json"]["Letter"][0]["LevelID"]  = 4;
    content.Write();
    // Comes after Write, which would otherwise put the sound table back over it. The text is 14
    // characters long, so the parser meets the end of the input at column 15.
    content.WriteText("Recharge.json", "{\"Recharge\": [");

    std::ostringstream out;
    // RunContentValidation reads the full 21 upgrade files; the fixture has two.
    const int         faults = RunContentValidation(content.Root(), out);
    const std::string text   = out.str();
    // The 3 are the broken tables and the 19 are the upgrade files 1003.json to 1021.json, 21 less
    // the fixture's two. The sum also shows that an unreadable coin pack table adds no further
    // fault about the levels' RechargeGold entries.
    EXPECT_EQ(faults, 3 + 19);
    EXPECT_NE(text.find("data/Recharge.json: parse error at line 1, column 15"), std::string::npos) << text;
    EXPECT_NE(text.find("data/Level.json: row 1 (ID 2), field MonsterNum: is 5, but the waves list 2 monsters\n"),
              std::string::npos);
    // The last of the 21 upgrade files, so the missing ones before it did not end the run.
    EXPECT_NE(text.find("data/1021.json: cannot read "), std::string::npos);
    EXPECT_NE(text.find("content check failed: 22 faults in "), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), faults + 1) << "one line per fault and a summary";
}

TEST(ContentValidatorTest, ShippedContentPasses) {
    std::ostringstream out;
    // The printed report is the failure message, so a content mistake shows its file, row and
    // field in the test output.
    EXPECT_EQ(RunContentValidation(UV_SOURCE_ASSETS, out), 0) << out.str();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // what follows the prefix is free to change with the content.
    EXPECT_EQ(out.str().rfind("content check passed: ", 0), 0u) << out.str();
}

}  // namespace
