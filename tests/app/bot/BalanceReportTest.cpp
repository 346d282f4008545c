// The balance report: what is averaged over seeds and what is pooled, and the files a designer reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/BalanceReport.h"

using app::bot::LevelResult;
using app::bot::LevelSummary;

namespace {

// Takes a few handmade results through the report: Summarise groups them for the CSV and the plot,
// while ReportJson writes the single runs and ReadResults reads them back. A won run gets 30
// seconds and 80 health left, a lost one zero of both, and the best combo equals the hits. The
// expected figures are worked out from the shared kRuns, so a changed row there changes them in
// several tests.
LevelResult Run(int level, double skill, uint64_t seed, bool won, int throws, int hits, int heads, std::string weapon) {
    LevelResult r;
    r.level      = level;
    r.skill      = skill;
    r.seed       = seed;
    r.won        = won;
    r.timeLeft   = won ? 30 : 0;
    r.healthLeft = won ? 80 : 0;
    r.throws     = throws;
    r.hits       = hits;
    r.headShots  = heads;
    r.bestCombo  = hits;
    r.weapon     = std::move(weapon);
    return r;
}

// Two seeds of skill 0.5 (one lost), one of 0.9, fed out of order.
const std::vector<LevelResult> kRuns = {
    Run(2, 0.9, 1, true, 10, 9, 6, "Syringe"),
    Run(2, 0.5, 2, false, 30, 6, 0, "Cherry Bomb"),
    Run(2, 0.5, 1, true, 10, 6, 3, "Syringe"),
    Run(1, 0.9, 1, true, 4, 4, 4, "Syringe"),
};

TEST(BalanceReportTest, SummariesGoBySkillThenLevelAndPoolTheRates) {
    const std::vector<LevelSummary> s = app::bot::Summarise(kRuns);
    // Four runs make three groups, since the two seeds of skill 0.5 on level 2 fall together:
    // (0.5, level 2), (0.9, level 1), (0.9, level 2).
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].skill, 0.5);
    EXPECT_EQ(s[1].level, 1);
    EXPECT_EQ(s[2].level, 2);
    const LevelSummary& mixed = s[0];
    EXPECT_EQ(mixed.runs, 2);
    EXPECT_EQ(mixed.wins, 1);
    EXPECT_DOUBLE_EQ(mixed.winRate, 0.5);
    EXPECT_DOUBLE_EQ(mixed.timeLeft, 30) << "the clock of the won run alone";
    // Hits per throw over all throws (12 of 40), not the mean of 0.2 and 0.6.
    EXPECT_DOUBLE_EQ(mixed.hitRate, 0.3);
    // Head shots are counted against hits, not throws: 3 of 12.
    EXPECT_DOUBLE_EQ(mixed.headShotRate, 0.25);
    EXPECT_EQ(mixed.bestCombo, 6);
    // A tie between the weapons goes to the first by name.
    EXPECT_EQ(mixed.weapon, "Cherry Bomb");
}

TEST(BalanceReportTest, TheJsonReadsBackAndABrokenRunIsNamed) {
    std::string                    error;
    const std::vector<LevelResult> back = app::bot::ReadResults(app::bot::ReportJson(kRuns), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(back.size(), kRuns.size());
    // The runs come back in the order they were written, not sorted as the summaries are.
    EXPECT_EQ(back[1].seed, 2u);
    EXPECT_FALSE(back[1].won);
    EXPECT_EQ(back[1].weapon, "Cherry Bomb");

    nlohmann::json broken = app::bot::ReportJson(kRuns);
    broken["runs"][1].erase("hits");
    // One broken run empties the whole result; the good ones are not returned.
    EXPECT_TRUE(app::bot::ReadResults(broken, error).empty());
    // rfind from position 0 can match at the start alone, so this checks how the error begins.
    EXPECT_EQ(error.rfind("runs[1]: ", 0), 0u) << error;
    app::bot::ReadResults(nlohmann::json::object(), error);
    EXPECT_EQ(error, "no \"runs\" list");
}

// A session of skill 0.6 over levels 1-4: level 2 won only after the relive, level 3 lost on the clock;
// a second seed lost level 2 to the zombies. Purchases before levels 2 and 4 of the first seed.
std::vector<LevelResult> Session() {
    std::vector<LevelResult> runs;
    for (int level = 1; level <= 4; ++level) {
        LevelResult r  = Run(level, 0.6, 1, level != 3, 10, 5, 2, "Syringe");
        r.clock        = 60 + 10 * level;
        r.coinsHeld    = 100 * level;
        r.coinsSpent   = level == 2 ? 300 : level == 4 ? 50 : 0;
        r.relives      = level == 2 ? 1 : 0;
        r.upgradePrice = 70 + level;
        if (level == 3) r.healthLeft = 40;  // alive when the clock ran out
        runs.push_back(r);
    }
    runs.push_back(Run(2, 0.6, 2, false, 10, 1, 0, "Syringe"));
    return runs;
}

TEST(BalanceReportTest, ReliveLossesAndTheEconomyAreCountedPerLevel) {
    const std::vector<LevelSummary> s = app::bot::Summarise(Session());
    ASSERT_EQ(s.size(), 4u);
    const LevelSummary &one = s[0], &two = s[1], &three = s[2];
    EXPECT_DOUBLE_EQ(two.winRate, 0.5);
    EXPECT_DOUBLE_EQ(two.winRateWithoutRelive, 0);
    EXPECT_DOUBLE_EQ(two.reliveShare, 1) << "the one win needed the video";
    EXPECT_DOUBLE_EQ(one.reliveShare, 0);
    EXPECT_EQ(two.deaths, 1);
    EXPECT_EQ(two.timeOuts, 0);
    EXPECT_EQ(three.timeOuts, 1);
    EXPECT_EQ(three.clock, 90);
    // Earned so far: the coins in hand plus everything spent up to and including the level's own shop.
    EXPECT_DOUBLE_EQ(one.earnedSoFar, 100);
    EXPECT_DOUBLE_EQ(three.earnedSoFar, 300 + 300);
    EXPECT_DOUBLE_EQ(s[3].earnedSoFar, 400 + 350);
    // Levels to the next purchase: from 1 and 3 one level; from 2 two; from 4 none followed.
    EXPECT_DOUBLE_EQ(one.purchaseWait, 1);
    EXPECT_DOUBLE_EQ(two.purchaseWait, 2) << "the second seed bought nothing and is left out";
    EXPECT_DOUBLE_EQ(three.purchaseWait, 1);
    EXPECT_DOUBLE_EQ(s[3].purchaseWait, -1);
    EXPECT_DOUBLE_EQ(one.upgradePrice, 71) << "a price is the mean over the runs it was offered to";
    EXPECT_DOUBLE_EQ(one.weaponPrice, 0);
}

TEST(BalanceReportTest, TheCsvHasARowPerLevelAndSkillAndThePlotDrawsSegmentsWithGaps) {
    const std::vector<LevelSummary> s   = app::bot::Summarise(kRuns);
    const std::string               csv = app::bot::ReportCsv(s);
    EXPECT_NE(csv.find("\n2,0.50,2,1,0.500,0.500,0.000,1,0,30.0,0,40.0,20.0,0.300,0.250,6,0,0,0,0,0,0,-1.0,\"Cherry "
                       "Bomb\"\n"),
              std::string::npos)
        << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);

    // No polyline or path: a renderer may close one back to its first point.
    const std::string svg = app::bot::ReportSvg(app::bot::Summarise(Session()));
    EXPECT_EQ(svg.find("<polyline"), std::string::npos);
    EXPECT_EQ(svg.find("<path"), std::string::npos);
    // The time-left line of skill 0.6 (the first colour) joins the won levels 1-2 and leaves the lost 3 out:
    // one segment; the win rate with and without the relive three each.
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("stroke=\"#d9534f\" stroke-width=\"2.5\""), 3u + 1u + 2u) << "win rate, time left, legends";
    EXPECT_NE(svg.find("Coins of skill 0.60"), std::string::npos);
    EXPECT_NE(svg.find("next upgrade"), std::string::npos);
    EXPECT_NE(svg.find("40 % of the clock"), std::string::npos);
}

}  // namespace
