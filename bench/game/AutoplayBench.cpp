// How fast the bot plays: a headless session of the game host with the bot at
// the touch screen (boot, menus, levels, claims; the bot's looking and aiming
// included), from a new save on the SQLite store, as `--autoplay` runs it.
//   BotPlaysLevels/N   levels 1 to N at skill 0.9, seed 1. Counter
//                      "game_s_per_wall_s": game seconds simulated per wall second.
// The whole balance report (every level at three skills, one process per
// session) is timed from the command line instead; see docs/balance/README.md.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameHost.h"

namespace {

void BM_BotPlaysLevels(benchmark::State& state) {
    namespace fs               = std::filesystem;
    const fs::path dir         = fs::temp_directory_path() / ("uv_bench_bot_" + std::to_string(::getpid()));
    double         gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        app::Options options;
        options.headless    = true;
        options.autoplay    = true;
        options.fresh       = true;
        options.skills      = {0.9};
        options.firstLevel  = 1;
        options.lastLevel   = static_cast<int>(state.range(0));
        options.seed        = 1;
        options.now         = "2024-03-01 12:00:00";
        options.dataDir     = dir;
        options.stateJson   = dir / "state.json";
        const auto    start = std::chrono::steady_clock::now();
        app::GameHost host(options);
        if (host.Run() != 0) state.SkipWithError("the bot's session failed");
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::ifstream in(options.stateJson);
        gameSeconds += nlohmann::json::parse(in, nullptr, false).value("seconds", 0.0);
    }
    fs::remove_all(dir);
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_BotPlaysLevels)->Arg(3)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
