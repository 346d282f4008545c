/*
 * Sums mono sounds into one or two float channels, then shapes the total and converts it to 16-bit
 * samples. Nothing limits the channels while sounds are added, so they may pass ±1. NormalizePeak
 * and SoftClip bring the level down, and ToPcm cuts whatever is still over.
 */
#include "Mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundgen {

Mix::Mix(long frames, int channelCount, Wrap wrapMode)
    : length(frames), wrap(wrapMode), channels(channelCount, std::vector<float>(frames, 0.0f)) {
    if (channelCount != 1 && channelCount != 2) throw std::invalid_argument("a mix is mono or stereo");
}

long Mix::Frames(double seconds) { return std::lround(seconds * kSampleRate); }

void Mix::Add(long startFrame, const std::vector<float>& sound, float gain, float pan) {
    // Equal-power panning, scaled so the centre leaves both sides at gain 1. Full left gives 1.414
    // and 0; mono ignores pan.
    const double angle    = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4;
    const float  sides[2] = {static_cast<float>(std::cos(angle) * std::numbers::sqrt2),
                             static_cast<float>(std::sin(angle) * std::numbers::sqrt2)};
    for (int c = 0; c < Channels(); ++c) {
        const float g   = gain * (Channels() == 1 ? 1.0f : sides[c]);
        auto&       out = channels[c];
        for (size_t i = 0; i < sound.size(); ++i) {
            long at = startFrame + static_cast<long>(i);
            // Around folds a tail past the end back onto the start, so a loop joins up. % keeps
            // the sign, hence the added length: -3 in 100 frames becomes 97.
            if (wrap == Wrap::Around)
                at = ((at % length) + length) % length;
            else if (at < 0 || at >= length)
                continue;
            out[at] += g * sound[i];
        }
    }
}

void Mix::Add(const Mix& other, float gain) {
    if (other.length != length || other.Channels() != Channels())
        throw std::invalid_argument("mixes of different shapes");
    for (int c = 0; c < Channels(); ++c)
        for (long i = 0; i < length; ++i) channels[c][i] += gain * other.channels[c][i];
}

float Mix::Peak() const {
    float peak = 0;
    for (const auto& ch : channels)
        for (float s : ch) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Mix::Rms() const {
    double sum = 0;
    for (const auto& ch : channels)
        for (float s : ch) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / (static_cast<double>(length) * Channels())));
}

void Mix::Scale(float gain) {
    for (auto& ch : channels)
        for (float& s : ch) s *= gain;
}

void Mix::NormalizePeak(float peak) {
    const float now = Peak();
    // A silent mix is left alone, since scaling it would divide by zero.
    if (now > 0) Scale(peak / now);
}

void Mix::SoftClip(float drive) {
    // Dividing by tanh(drive) keeps ±1 at ±1 while quieter samples rise: with drive 2, 0.5 becomes
    // about 0.79. Drive must not be zero.
    const float norm = 1.0f / std::tanh(drive);
    for (auto& ch : channels)
        for (float& s : ch) s = std::tanh(drive * s) * norm;
}

std::vector<int16_t> Mix::ToPcm() const {
    std::vector<int16_t> pcm(static_cast<size_t>(length) * channels.size());
    for (long i = 0; i < length; ++i)
        for (size_t c = 0; c < channels.size(); ++c) {
            // Clamping first keeps the cast within int16_t.
            const float s                                     = std::clamp(channels[c][i], -1.0f, 1.0f);
            pcm[static_cast<size_t>(i) * channels.size() + c] = static_cast<int16_t>(std::lround(s * 32767.0f));
        }
    return pcm;
}

}  // namespace soundgen
