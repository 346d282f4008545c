// tests/scripts/analytics_session.txt on the real game binary (boot, level 1 won,
// its reward tripled through a video, home), then the three services' files in
// the data folder against the game's event table: every event sent is one the
// table knows, with exactly the attributes the table gives it, and the session's
// events arrive in order in their own service's file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/JsonLinesAnalyticsSink.h"
#include "platform/device/DeviceId.h"
#include "support/GameScript.h"

namespace {

namespace fs     = std::filesystem;
using Attributes = std::map<std::string, std::string>;

struct Line {
    std::string service, event;
    Attributes  attributes;
};

std::vector<Line> ReadService(const fs::path& file) {
    std::vector<Line> lines;
    std::ifstream     in(file);
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json j = nlohmann::json::parse(text);
        lines.push_back({j.at("service"), j.at("event"), j.at("attributes").get<Attributes>()});
    }
    return lines;
}

bool IsNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The game's event table: each event name with the attribute sets it may carry.
// "#" stands for a key that is a level ID.
const std::map<std::string, std::vector<std::set<std::string>>> kEventTable = {
    {"Game_Start", {{"LevelID"}}},
    {"Game_Win", {{"LevelID", "duration"}}},
    {"Game_Failed", {{"LevelID", "duration"}}},
    {"Game_Restart", {{"LevelID"}}},
    {"Level", {{"#"}, {"WeaponChange"}, {"Type"}}},
    {"Weapon", {{"Equip"}, {"Use"}}},
    {"Operation", {{"Type"}, {"#"}}},
    {"PetUse", {{"ID"}}},
    {"PetSuc", {{"ID"}}},
    {"Coin_Received", {{"count", "position"}}},
    {"Coin_Spend", {{"count", "position"}}},
    {"EarnCurrency", {{"UserID", "Currency"}}},
    {"SpendCurrency", {{"UserID", "Currency"}}},
    {"SignIn", {{"Days", "Type"}}},
    {"Bank_Click", {{"Coin_PerMin", "State"}}},
    {"Bank_WinClick", {{"Type"}}},
    {"Offline", {{"Type"}}},
    {"GameWin_Click", {{"Type"}}},
    {"WatchAdvert", {{"Type"}}},
    {"WatchSuccessAdvert", {{"Type"}}},
    {"Video_ClickToPlay", {{"AdPosition"}}},
    {"Show_Video", {{}}},
    {"Show_Interstitial", {{}}},
};

// Empty where the table allows an event of the event service; calls that are not
// game events carry dotted names.
std::string CheckAgainstTable(const Line& line) {
    if (line.event.find('.') != std::string::npos) return "";  // session.start, level.finish, ...
    if (line.event.rfind("LeaveGame:", 0) == 0) return line.attributes.empty() ? "" : "LeaveGame carries attributes";
    if (line.event.rfind("UpgradeWeapon:", 0) == 0) return "";
    const auto row = kEventTable.find(line.event);
    if (row == kEventTable.end()) return "\"" + line.event + "\" is not in the event table";
    std::set<std::string> keys;
    for (const auto& [key, value] : line.attributes) keys.insert(IsNumber(key) ? "#" : key);
    for (const auto& allowed : row->second)
        if (keys == allowed) return "";
    return "\"" + line.event + "\" carries attributes the table does not give it";
}

// True when `expected` appears in `actual` in this order (other lines may come between).
::testing::AssertionResult InOrder(const std::vector<Line>& actual, const std::vector<Line>& expected) {
    size_t next = 0;
    for (const Line& a : actual)
        if (next < expected.size() && a.service == expected[next].service && a.event == expected[next].event &&
            a.attributes == expected[next].attributes)
            ++next;
    if (next == expected.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing or out of order: " << expected[next].service << " "
                                         << expected[next].event << " " << nlohmann::json(expected[next].attributes);
}

TEST(AnalyticsSessionTest, ASessionSendsTheTableEventsToEachServiceInItsOwnFile) {
    using engine::JsonLinesAnalyticsSink;
    std::vector<Line> events, levels, social;
    std::string       device;
    ASSERT_TRUE(test::RunGameScript("analytics_session.txt", [&](const fs::path& data) {
        events = ReadService(data / JsonLinesAnalyticsSink::EventsFileName);
        levels = ReadService(data / JsonLinesAnalyticsSink::LevelsFileName);
        social = ReadService(data / JsonLinesAnalyticsSink::SocialFileName);
        std::ifstream(data / engine::DeviceId::FileName) >> device;
    }));
    ASSERT_FALSE(device.empty());

    for (const auto& [file, service] : std::vector<std::pair<const std::vector<Line>*, std::string>>{
             {&events, "EventAnalytics"}, {&levels, "LevelAnalytics"}, {&social, "SocialSdk"}})
        for (const Line& line : *file) {
            EXPECT_EQ(line.service, service) << line.event << " is in the file of " << service;
            if (service == "EventAnalytics") {
                EXPECT_EQ(CheckAgainstTable(line), "");
            }
        }

    const Attributes none;
    EXPECT_TRUE(InOrder(
        events, {
                    {"EventAnalytics", "session.start", {{"appKey", "5f3c0a9e1b2d4c6e8f0a1b2c"}, {"channel", "local"}}},
                    {"EventAnalytics", "Game_Start", {{"LevelID", "1"}}},
                    {"EventAnalytics", "level.start", {{"level", "1"}}},
                    {"EventAnalytics", "PetUse", {{"ID", "0"}}},
                    {"EventAnalytics", "Weapon", {{"Equip", "1001"}}},
                    {"EventAnalytics", "Weapon", {{"Use", "1001"}}},
                    {"EventAnalytics", "Operation", {{"Type", "Hit"}}},
                    {"EventAnalytics", "level.finish", {{"level", "1"}}},
                    {"EventAnalytics", "PetSuc", {{"ID", "0"}}},
                    {"EventAnalytics", "Level", {{"1", "sucess"}}},
                    {"EventAnalytics", "WatchAdvert", {{"Type", "Triple"}}},
                    {"EventAnalytics", "Video_ClickToPlay", {{"AdPosition", "GameWin"}}},
                    {"EventAnalytics", "Show_Video", none},
                    {"EventAnalytics", "EarnCurrency", {{"UserID", device}, {"Currency", "300"}}},
                    {"EventAnalytics", "Coin_Received", {{"count", "300"}, {"position", "Level_VideoAD"}}},
                    {"EventAnalytics", "GameWin_Click", {{"Type", "VideoAD"}}},
                }));
    // The win's duration is whole seconds rounded up to the next multiple of 5.
    const auto win = std::find_if(events.begin(), events.end(), [](const Line& l) { return l.event == "Game_Win"; });
    ASSERT_NE(win, events.end());
    EXPECT_EQ(win->attributes.at("LevelID"), "1");
    const int duration = std::stoi(win->attributes.at("duration"));
    EXPECT_TRUE(duration > 0 && duration % 5 == 0) << duration;

    EXPECT_TRUE(InOrder(levels, {{"LevelAnalytics", "dependencies.check", {{"status", "Available"}}},
                                 {"LevelAnalytics", "level_start", {{"1", "0"}}},
                                 {"LevelAnalytics", "level_end", {{"1", "1"}}}}));
    EXPECT_EQ(levels.size(), 3u);
    ASSERT_EQ(social.size(), 1u);
    EXPECT_EQ(social[0].event, "initialize");
}

}  // namespace
