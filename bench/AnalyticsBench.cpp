// What an analytics sink costs the frame: one event appended as a JSON line to
// its file in the data folder (flushed per line, so a crash loses at most one),
// and N events sent in one frame. The frame budget is 1/60 s; the events a sink
// takes per frame without going over it follow from the per-event cost:
//   build/release/bench/uv_bench_AnalyticsBench
#include "platform/analytics/JsonLinesAnalyticsSink.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct SinkFolder {
    fs::path folder = fs::temp_directory_path() / ("uv-analyticsbench-" + std::to_string(getpid()));
    SinkFolder() {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~SinkFolder() { fs::remove_all(folder); }
};

// A coin event as the game sends it, with a fixed time text (the host passes the game's clock).
void BM_JsonLinesEvent(benchmark::State& state) {
    SinkFolder                     dir;
    engine::JsonLinesAnalyticsSink sink(
        dir.folder, [] { return std::string("2024-03-01 12:00:00"); }, engine::JsonLinesAnalyticsSink::EventsFileName);
    const engine::AnalyticsAttributes coin{{"count", "300"}, {"position", "Level_VideoAD"}};
    for (auto _ : state) sink.SendEvent("Coin_Received", coin);
    state.SetItemsProcessed(state.iterations());
    state.counters["per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JsonLinesEvent);

// One frame that sends N events (a busy fight sends a few per throw); compare with 16.7 ms.
void BM_FrameWithEvents(benchmark::State& state) {
    SinkFolder                     dir;
    engine::JsonLinesAnalyticsSink sink(
        dir.folder, [] { return std::string("2024-03-01 12:00:00"); }, engine::JsonLinesAnalyticsSink::EventsFileName);
    const engine::AnalyticsAttributes hit{{"Type", "Hit"}};
    const auto                        n = state.range(0);
    for (auto _ : state)
        for (int64_t i = 0; i < n; ++i) sink.SendEvent("Operation", hit);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithEvents)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
