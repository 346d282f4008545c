#pragma once
// The bot's balance report: every attempt it played, and per level and skill
// the win rate over the seeds, the time left when won, the health left, throws, hit and
// head-shot rates, the best combo, coins earned and spent and the weapon used
// most; written as DIR/balance.json, DIR/balance.csv and DIR/balance.svg (win
// rate and time left against level, one line per skill), so that a designer
// sees where the difficulty curve jumps.
//
//   WriteBalanceReport(dir, results, error);               // after the bot's sessions
//   std::vector<LevelResult> again = ReadResults(json);    // a session's balance.json, for merging
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/LevelResult.h"

namespace app::bot {

struct LevelSummary {
    int         level = 0;
    double      skill = 0;
    int         runs = 0, wins = 0;
    double      winRate = 0, healthLeft = 0, throws = 0;  // means over the runs
    double      timeLeft = 0;                             // mean over the won runs, 0 when none was won
    double      hitRate = 0, headShotRate = 0;            // hits per throw, head shots per hit
    int         bestCombo   = 0;
    double      coinsEarned = 0, coinsSpent = 0;
    std::string weapon;  // the weapon used most often
};

// Sorted by skill, then level.
std::vector<LevelSummary> Summarise(const std::vector<LevelResult>& results);

nlohmann::json           ReportJson(const std::vector<LevelResult>& results);
std::vector<LevelResult> ReadResults(const nlohmann::json& report, std::string& error);
std::string              ReportCsv(const std::vector<LevelSummary>& summaries);
std::string              ReportSvg(const std::vector<LevelSummary>& summaries);

// False with `error` naming the file when a file cannot be written.
bool WriteBalanceReport(const std::filesystem::path& dir, const std::vector<LevelResult>& results, std::string& error);

}  // namespace app::bot
