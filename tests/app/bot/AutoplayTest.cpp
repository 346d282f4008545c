// The bot plays the built game headless, as a player's device would run it:
// it wins the first levels when it plays well, loses the first one when it
// cannot aim, plays a seed the same way twice, and a recorded session replays
// to the same state.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int         status = -1;  // the exit code
    std::string output;
};

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("uv_bot_" + name + "_" + std::to_string(::getpid()));
}

std::string Read(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// Runs the game with `arguments` (already quoted where needed) at a fixed launch time.
Outcome RunGame(const std::string& name, const std::string& arguments) {
    const fs::path    game    = fs::path(UV_BUILD_ASSETS).parent_path() / "undead-volley";
    const fs::path    output  = Scratch(name).string() + ".out";
    const std::string command = "'" + game.string() + "' --headless --now '2024-03-01 12:00:00' " + arguments + " > '" +
                                output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    Outcome   outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(output)};
    fs::remove(output);
    return outcome;
}

// The runs of a balance report.
nlohmann::json Runs(const fs::path& report) { return nlohmann::json::parse(Read(report / "balance.json"))["runs"]; }

class AutoplayTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const fs::path& dir : made) fs::remove_all(dir);
    }
    fs::path Dir(const std::string& name) {
        made.push_back(Scratch(name));
        fs::remove_all(made.back());
        return made.back();
    }
    // A bot session on a new save; its report goes to `report`.
    Outcome Play(const std::string& name, const std::string& skill, const std::string& levels, int seed,
                 const fs::path& report, const std::string& more = "") {
        return RunGame(name, "--autoplay --fresh --skill " + skill + " --levels " + levels + " --seed " +
                                 std::to_string(seed) + " --data-dir '" + Dir(name + "_data").string() +
                                 "' --report '" + report.string() + "' " + more);
    }
    std::vector<fs::path> made;
};

TEST_F(AutoplayTest, ASteadyPlayerWinsTheFirstThreeLevelsWithHealthToSpare) {
    const fs::path report = Dir("steady");
    const Outcome  run    = Play("steady", "0.9", "1-3", 1, report);
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json runs = Runs(report);
    ASSERT_EQ(runs.size(), 3u) << runs.dump();
    for (const nlohmann::json& r : runs) {
        EXPECT_TRUE(r["won"].get<bool>()) << r.dump();
        EXPECT_GE(r["healthLeft"].get<int>(), 50) << r.dump();
        EXPECT_GT(r["hits"].get<int>(), 0) << r.dump();
        EXPECT_LE(r["hits"].get<int>(), r["throws"].get<int>() * 3) << r.dump();  // a burst weapon throws three
    }
    EXPECT_GT(runs[0]["coinsEarned"].get<int>(), 0) << "the victory's reward was claimed";
    EXPECT_TRUE(fs::exists(report / "balance.csv"));
    EXPECT_TRUE(fs::exists(report / "balance.svg"));
}

// A whole bot session (levels, claims, weapon purchases and upgrades): the save's
// ledger sums to its balance, and no reason paid more often than its rule allows.
TEST_F(AutoplayTest, TheLedgerOfABotSessionSumsToTheBalance) {
    const fs::path report = Dir("ledger");
    const Outcome  run    = Play("ledger", "0.9", "1-4", 2, report);
    ASSERT_EQ(run.status, 0) << run.output;
    int won = 0;
    for (const nlohmann::json& r : Runs(report)) won += r["won"].get<bool>() ? 1 : 0;

    engine::SqliteKeyValueStore save(Scratch("ledger_data"));  // the session's data folder
    ASSERT_FALSE(save.OpenProblem()) << save.OpenProblem()->message;
    std::map<std::string, std::pair<long long, long long>> ledger;  // reason -> count, total
    long long                                              sum = 0;
    std::stringstream                                      records(save.GetString("Ledger"));
    for (std::string record; std::getline(records, record, ',');) {
        std::stringstream fields(record);
        std::string       reason, count, total;
        std::getline(fields, reason, ':');
        std::getline(fields, count, ':');
        std::getline(fields, total, ':');
        ledger[reason] = {std::stoll(count), std::stoll(total)};
        sum += std::stoll(total);
    }
    EXPECT_EQ(sum, save.GetInt("Money", -1)) << save.GetString("Ledger");
    EXPECT_EQ(ledger["opening"].second, 1000) << "a new player's coins";
    EXPECT_GT(won, 0);
    EXPECT_EQ(ledger["level"].first + ledger["triple"].first, won) << "each won level paid once, when claimed";
    EXPECT_GT(ledger["level"].second + ledger["triple"].second, 0);
    EXPECT_LE(ledger["daily"].first, 1) << "one date, one claim";
    EXPECT_LE(ledger["gift"].first, 3);
    EXPECT_EQ(ledger["pack"].first, 0);
    EXPECT_EQ(ledger["dev"].first, 0);
    for (const char* spent : {"buy", "upgrade"}) EXPECT_LE(ledger[spent].second, 0) << spent;
}

TEST_F(AutoplayTest, APlayerWhoCannotAimLosesTheFirstLevel) {
    for (int seed : {1, 2, 3}) {
        const fs::path report = Dir("unsteady" + std::to_string(seed));
        const Outcome  run    = Play("unsteady" + std::to_string(seed), "0", "1", seed, report);
        ASSERT_EQ(run.status, 0) << run.output;
        const nlohmann::json runs = Runs(report);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_FALSE(runs[0]["won"].get<bool>()) << "seed " << seed << ": " << runs[0].dump();
        EXPECT_GT(runs[0]["throws"].get<int>(), 0) << "seed " << seed << ": it did try";
    }
}

TEST_F(AutoplayTest, TheSameSeedGivesTheSameReport) {
    const fs::path first = Dir("first"), second = Dir("second");
    ASSERT_EQ(Play("first", "0.6", "1-2", 9, first).status, 0);
    ASSERT_EQ(Play("second", "0.6", "1-2", 9, second).status, 0);
    EXPECT_EQ(Read(first / "balance.json"), Read(second / "balance.json"));
    EXPECT_FALSE(Runs(first).empty());
}

TEST_F(AutoplayTest, SeveralSkillsAndSeedsMergeIntoOneReport) {
    const fs::path report = Dir("merged");
    const Outcome  run    = RunGame("merged",
                                    "--autoplay --skill 0.5,0.9 --seeds 2 --jobs 2 --levels 1 --seed 4 "
                                        "--report '" +
                                        report.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json all = nlohmann::json::parse(Read(report / "balance.json"));
    EXPECT_EQ(all["runs"].size(), 4u);
    ASSERT_EQ(all["levels"].size(), 2u);
    EXPECT_EQ(all["levels"][0]["runs"].get<int>(), 2);
    EXPECT_EQ(all["levels"][1]["skill"].get<double>(), 0.9);
}

// What the command line asks and the game cannot do is refused with exit code 2, naming it.
TEST_F(AutoplayTest, RequestsTheGameCannotMeetAreRefused) {
    const fs::path script = Dir("bad_header");
    std::ofstream(script) << "#! seed 4\n#! now 2024-13-40 00:00:00\nwait 1\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--autoplay --fresh --levels 40-60 --data-dir '" + Dir("past").string() + "'",
         "--levels 40-60: the game has 48 levels"},
        {"--script '" + script.string() + "' --data-dir '" + Dir("header").string() + "'",
         "'#! now 2024-13-40 00:00:00' is not a date and time"},
        {"--autoplay --skill 0.3,0.6 --record x.txt --report '" + Dir("several").string() + "'",
         "--record writes one session"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome run = RunGame("refused", arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}

// A recorded session, played back on a new data folder, ends in the same state: one the bot
// played, one a script drove through the relive video, and one of throws, the app going to the
// background and back, and the device's clock jumping.
TEST_F(AutoplayTest, ARecordedSessionReplaysToTheSameState) {
    const std::string scripts = std::string(UV_TEST_SOURCE_DIR) + "/scripts/";
    const fs::path    player  = Dir("player_script");
    // The player has met every kind of monster before: no introduction stops the level.
    std::ofstream(player) << "set pref.PutongGuai 1\nset pref.DaxingGuai 1\nset pref.FeixingGuai 1\n"
                             "set pref.PaodanGuai 1\nset pref.JudunGuai 1\n"
                             "until page == MainUI 10\nclock +3600\ntap Canvas/UIMain/startBtnObj\n"
                             "until flag.isPlay == True 20\nuntil zombie.x 0 < 4 40\nthrow 4 3.5\nwait 0.6\n"
                             "background\nwait 2\nforeground\nthrow 25 2.5\nwait 1.5\n";
    const std::vector<std::pair<std::string, std::string>> sessions = {
        {"bot", "--autoplay --fresh --skill 0.7 --levels 1-2 --seed 5"},
        {"relive", "--seed 3 --script '" + scripts + "ad_relive.txt'"},
        {"player", "--seed 8 --script '" + player.string() + "'"},
    };
    for (const auto& [name, arguments] : sessions) {
        const fs::path record = Dir(name + "_record"), played = Dir(name + "_played"), replayed = Dir(name + "_again");
        const Outcome  first = RunGame(name, arguments + " --data-dir '" + played.string() + "' --record '" +
                                                 record.string() + "' --state-json '" + played.string() + ".json'");
        made.push_back(played.string() + ".json");
        ASSERT_EQ(first.status, 0) << name << "\n" << first.output;
        const Outcome again =
            RunGame(name + "_again", "--script '" + record.string() + "' --data-dir '" + replayed.string() +
                                         "' --state-json '" + replayed.string() + ".json'");
        made.push_back(replayed.string() + ".json");
        ASSERT_EQ(again.status, 0) << name << "\n" << again.output << "\n" << Read(record);
        const std::string state = Read(played.string() + ".json");
        EXPECT_FALSE(state.empty());
        EXPECT_EQ(state, Read(replayed.string() + ".json")) << name;
    }
}

}  // namespace
