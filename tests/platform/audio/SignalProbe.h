#pragma once
// Test helpers that make and measure signals: a sine clip to play, and what a
// recording holds (where it is audible, its frequency, its loudness).
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace engine::test {

inline std::shared_ptr<const AudioClip> SineClip(float hertz, float seconds, int frequency = 44100,
                                                 float amplitude = 0.5f) {
    std::vector<int16_t> samples(static_cast<size_t>(std::lround(seconds * frequency)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            std::lround(32767.0 * amplitude * std::sin(2.0 * Mathf::PI * hertz * static_cast<double>(i) / frequency)));
    return AudioClip::FromSamples("sine " + std::to_string(static_cast<int>(hertz)) + " Hz", 1, frequency,
                                  std::move(samples));
}

// The clip as a plain 16-bit PCM WAV file image.
inline std::string WavBytes(const AudioClip& clip) {
    std::string out = "RIFF____WAVEfmt ";
    auto       u16 = [&](uint32_t v) { out += static_cast<char>(v & 0xFF), out += static_cast<char>((v >> 8) & 0xFF); };
    auto       u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    const auto align = static_cast<uint32_t>(clip.Channels() * 2);
    u32(16), u16(1), u16(static_cast<uint32_t>(clip.Channels())), u32(static_cast<uint32_t>(clip.Frequency()));
    u32(static_cast<uint32_t>(clip.Frequency()) * align), u16(align), u16(16);
    out += "data";
    u32(static_cast<uint32_t>(clip.Samples().size() * 2));
    for (int16_t s : clip.Samples()) u16(static_cast<uint16_t>(s));
    const auto riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((riff >> (8 * i)) & 0xFF);
    return out;
}

// One channel of interleaved 16-bit samples, scaled to -1..1.
inline std::vector<float> ChannelOf(const std::vector<int16_t>& interleaved, int channels, int channel) {
    std::vector<float> out;
    out.reserve(interleaved.size() / channels);
    for (size_t i = channel; i < interleaved.size(); i += channels) out.push_back(interleaved[i] / 32768.0f);
    return out;
}

struct SampleSpan {
    size_t first = 0;  // first sample above the threshold
    size_t last  = 0;  // last sample above the threshold
    size_t Length() const { return last - first + 1; }
};

inline std::optional<SampleSpan> AudibleSpan(const std::vector<float>& signal, float threshold = 0.01f) {
    std::optional<SampleSpan> span;
    for (size_t i = 0; i < signal.size(); ++i) {
        if (std::fabs(signal[i]) < threshold) continue;
        if (!span) span = SampleSpan{i, i};
        span->last = i;
    }
    return span;
}

// Frequency from the rising zero crossings in [begin, end), each placed between
// its two samples by linear interpolation.
inline double ZeroCrossingFrequency(const std::vector<float>& signal, size_t begin, size_t end, int frequency) {
    double firstCrossing = -1, lastCrossing = -1;
    int    crossings = 0;
    for (size_t i = begin + 1; i < end; ++i) {
        const float a = signal[i - 1], b = signal[i];
        if (!(a < 0 && b >= 0)) continue;
        const double at = static_cast<double>(i - 1) + a / (a - b);
        if (firstCrossing < 0) firstCrossing = at;
        lastCrossing = at;
        ++crossings;
    }
    if (crossings < 2) return 0;
    return (crossings - 1) * frequency / (lastCrossing - firstCrossing);
}

inline double Rms(const std::vector<float>& signal, size_t begin, size_t end) {
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(signal[i]) * signal[i];
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
}

}  // namespace engine::test
