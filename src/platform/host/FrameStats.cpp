/*
 * Keeps every frame's phase times in one growing vector per phase and works out the figures only
 * when asked. Add appends one value to each vector, so they stay equally long and any one of them
 * gives the frame count. Summary sorts copies, and WriteJson writes what Summary returns.
 */
#include "platform/host/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/log/Debug.h"

namespace engine {
namespace {

// Nearest rank: the sample at position ceil(p * n) of the sorted samples.
double Percentile(const std::vector<double>& sorted, double p) {
    // An empty run reports 0, since there is no sample to pick.
    if (sorted.empty()) return 0;
    // Ten samples at p = 0.95 give ceil(9.5) = 10, so index 9, the largest; the clamp keeps the
    // rank within 1 to n.
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

void FrameStats::Add(const FrameTimes& times, double presentMicros, double frameMicros) {
    // The order must match the Phase enum, because the index is the phase. Presenting happens
    // inside the render phase, so it is subtracted: 5000 rendering with 4200 presenting leaves 800
    // for submission.
    const double values[kPhaseCount] = {
        times.fixedSteps, times.update,    times.routines,
        times.lateUpdate, times.animation, std::max(0.0, times.render - presentMicros),
        presentMicros,    frameMicros,
    };
    for (int i = 0; i < kPhaseCount; ++i) samples[i].push_back(values[i]);
}

nlohmann::ordered_json FrameStats::Summary() const {
    nlohmann::ordered_json phases = nlohmann::ordered_json::object();
    for (int i = 0; i < kPhaseCount; ++i) {
        // Sorting a copy leaves the samples in frame order, and Add can go on afterwards.
        std::vector<double> sorted = samples[i];
        std::sort(sorted.begin(), sorted.end());
        phases[std::string(kPhaseNames[i])] = {
            {"frames", sorted.size()},
            {"median", Percentile(sorted, 0.50)},
            {"p95", Percentile(sorted, 0.95)},
            {"p99", Percentile(sorted, 0.99)},
            {"worst", sorted.empty() ? 0.0 : sorted.back()},
        };
    }
    return nlohmann::ordered_json{{"unit", "microseconds"}, {"frames", Frames()}, {"phases", phases}};
}

bool FrameStats::WriteJson(const std::filesystem::path& path) const {
    std::ofstream out(path);
    out << Summary().dump(2) << '\n';
    // A failed open leaves the stream in a failed state through the write, so this one test
    // catches it too.
    if (!out) {
        Debug::LogError("cannot write the frame statistics to " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
