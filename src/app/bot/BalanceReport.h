#pragma once
// The bot's balance report: every attempt it played, and per level and skill
// the win rate over the seeds (with the relive video and without it, and the
// share of the wins that needed it), how the losses came (death or time-out),
// the time left when won against the clock, the health left, throws, hit and
// head-shot rates, the best combo, coins earned and spent, the weapon used most,
// and the economy as the bot met it: the coins it had earned so far, the coins in
// hand against the prices of the next weapon and upgrade on the panel, and how
// many levels it played before its next purchase. Written as DIR/balance.json,
// DIR/balance.csv and DIR/balance.svg (win rate, time left and, for the middle
// skill of the report, coins against prices, all against level), so that a
// designer sees where the difficulty curve jumps.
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
    int    level = 0;
    double skill = 0;
    int    runs = 0, wins = 0;
    int    winsWithoutRelive = 0;                    // won without watching the relive video
    int    deaths = 0, timeOuts = 0;                 // the losses, by how they came
    double winRate = 0, healthLeft = 0, throws = 0;  // means over the runs
    double winRateWithoutRelive = 0;
    double reliveShare          = 0;       // of the wins, the share that needed the relive; 0 when none was won
    double timeLeft             = 0;       // mean over the won runs, 0 when none was won
    int    clock                = 0;       // the level's clock (the largest the runs saw)
    double hitRate = 0, headShotRate = 0;  // hits per throw, head shots per hit
    int    bestCombo   = 0;
    double coinsEarned = 0, coinsSpent = 0;
    // The economy at the level's start, means over the runs: every coin that had come in by then (the
    // coins in hand plus all spent so far), the coins in hand, and the prices on the weapon panel (over
    // the runs that were offered one; 0 when none was).
    double earnedSoFar = 0, coinsHeld = 0, weaponPrice = 0, upgradePrice = 0;
    // Levels from this one to the bot's next purchase, a mean over the runs that made one later; -1
    // when none did.
    double      purchaseWait = -1;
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
