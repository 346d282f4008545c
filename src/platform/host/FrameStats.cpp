/*
 * Keeps the samples of every recorded frame and reduces them to percentiles only when a summary is
 * asked for. Add and AddDraw append one value to each of their vectors, Summary sorts copies of
 * them, and WriteJson writes the result. Memory therefore grows with the length of the recording.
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
    if (sorted.empty()) return 0;
    // With 10 samples, p = 0.95 gives ceil(9.5) = 10, the last one. The clamp keeps the rank
    // within 1 to n, so the index is always valid.
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

void FrameStats::Add(const FrameTimes& times, double presentMicros, double frameMicros) {
    // The order must match enum Phase. Render time includes presenting, which is subtracted here;
    // the floor at zero covers two separately measured times that disagree slightly.
    const double values[kPhaseCount] = {
        times.fixedSteps, times.update,    times.routines,
        times.lateUpdate, times.animation, std::max(0.0, times.render - presentMicros),
        presentMicros,    frameMicros,
    };
    for (int i = 0; i < kPhaseCount; ++i) samples[i].push_back(values[i]);
}

void FrameStats::AddDraw(const DrawFigures& figures) {
    // Summary reads these by position, so the order here and the indices there must change
    // together.
    const double values[] = {static_cast<double>(figures.drawCalls), figures.quads,
                             static_cast<double>(figures.textureSwitches), figures.screensCovered};
    for (size_t i = 0; i < drawSamples.size(); ++i) drawSamples[i].push_back(values[i]);
    lastDraw         = figures;
    mostTextures     = std::max(mostTextures, figures.liveTextures);
    mostTextureBytes = std::max(mostTextureBytes, figures.liveTextureBytes);
}

namespace {

// Taken by value so that sorting leaves the stored samples in frame order.
nlohmann::ordered_json Spread(std::vector<double> sorted) {
    std::sort(sorted.begin(), sorted.end());
    return {
        {"frames", sorted.size()},
        {"median", Percentile(sorted, 0.50)},
        {"p95", Percentile(sorted, 0.95)},
        {"p99", Percentile(sorted, 0.99)},
        {"worst", sorted.empty() ? 0.0 : sorted.back()},
    };
}

}  // namespace

nlohmann::ordered_json FrameStats::Summary() const {
    nlohmann::ordered_json phases = nlohmann::ordered_json::object();
    for (int i = 0; i < kPhaseCount; ++i) phases[std::string(kPhaseNames[i])] = Spread(samples[i]);
    nlohmann::ordered_json summary{{"unit", "microseconds"}, {"frames", Frames()}, {"phases", phases}};
    // Without any AddDraw call the summary has no "draw" part at all, rather than one full of
    // zeros.
    if (!drawSamples[0].empty()) {
        summary["draw"] = {
            {"drawCalls", Spread(drawSamples[0])},
            {"quads", Spread(drawSamples[1])},
            {"textureSwitches", Spread(drawSamples[2])},
            {"screensCovered", Spread(drawSamples[3])},
            {"liveTextures", {{"last", lastDraw.liveTextures}, {"most", mostTextures}}},
            {"liveTextureBytes", {{"last", lastDraw.liveTextureBytes}, {"most", mostTextureBytes}}},
        };
    }
    return summary;
}

bool FrameStats::WriteJson(const std::filesystem::path& path) const {
    std::ofstream out(path);
    out << Summary().dump(2) << '\n';
    // A failed open also leaves the stream in a failed state, so this one test covers it too.
    if (!out) {
        Debug::LogError("cannot write the frame statistics to " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
