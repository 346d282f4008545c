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

TEST(BalanceReportTest, TheCsvHasARowPerLevelAndSkillAndThePlotALinePerSkillInBothPanels) {
    const std::vector<LevelSummary> s   = app::bot::Summarise(kRuns);
    const std::string               csv = app::bot::ReportCsv(s);
    // Health is averaged over both runs, (80 + 0) / 2 = 40, unlike the time left, and throws are
    // (10 + 30) / 2 = 20.
    EXPECT_NE(csv.find("\n2,0.50,2,1,0.500,30.0,40.0,20.0,0.300,0.250,6,0,0,\"Cherry Bomb\"\n"), std::string::npos)
        << csv;
    // One header and three summaries.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
    const std::string svg   = app::bot::ReportSvg(s);
    size_t            lines = 0;
    for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
    // Two skills in two panels; skill 0.5 gets its line although it has a single level.
    EXPECT_EQ(lines, 4u);
    EXPECT_NE(svg.find("skill 0.90"), std::string::npos);
    EXPECT_NE(svg.find("Time left (s) against level"), std::string::npos);
}

}  // namespace
