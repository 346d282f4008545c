#pragma once
// Frame-time figures of a run: every frame adds the steady-clock time of its
// phases, and the summary gives per phase the frame count, the median, the
// 95th and 99th percentile and the worst frame, in microseconds.
//
//   FrameStats stats;
//   app.RecordFrameStats(&stats);
//   while (app.RunFrame()) {}
//   stats.WriteJson("stats.json");
//
// Percentiles are nearest-rank (the smallest sample with at least p of the
// samples at or below it), so median <= p95 <= p99 <= worst always holds and
// every figure is a frame that really happened.
#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/host/PresentTimer.h"
#include "platform/time/Runtime.h"

namespace engine {

class FrameStats {
public:
    // The phases in file order; "frame" is the whole frame (events, the runtime's tick, present).
    enum Phase { FixedSteps, Update, Routines, LateUpdate, Animation, RenderSubmission, Present, Frame, kPhaseCount };
    static constexpr std::array<std::string_view, kPhaseCount> kPhaseNames = {
        "fixedSteps", "update", "routines", "lateUpdate", "animation", "renderSubmission", "present", "frame"};

    // One frame: the runtime's phase times, the part of its render phase spent
    // presenting, and the whole frame.
    void Add(const FrameTimes& times, double presentMicros, double frameMicros);
    // What the frame drew (a run that draws pixels): the summary gains a "draw"
    // part with the same percentiles of draw calls, quads, texture switches and
    // screens covered, and the live textures and their bytes, last and most.
    void AddDraw(const DrawFigures& figures);

    size_t Frames() const { return samples[Frame].size(); }

    // {"unit": "microseconds", "frames": N, "phases": {name: {frames, median, p95, p99, worst}}}
    nlohmann::ordered_json Summary() const;
    // The summary, indented; false (logged) when the file cannot be written.
    bool WriteJson(const std::filesystem::path& path) const;

private:
    std::array<std::vector<double>, kPhaseCount> samples;
    std::array<std::vector<double>, 4>           drawSamples;  // calls, quads, switches, screens covered
    DrawFigures                                  lastDraw;
    int                                          mostTextures     = 0;
    int64_t                                      mostTextureBytes = 0;
};

}  // namespace engine
