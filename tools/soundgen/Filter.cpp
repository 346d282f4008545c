/*
 * Splits a signal into low, band and high parts with two integrators whose state, ic1 and ic2,
 * carries over from sample to sample, while the setters replace only the coefficients.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Mix.h"

namespace soundgen {

Filter::Filter(float cutoffHertz, float resonance) : cutoff(cutoffHertz), q(resonance) { Update(); }

void Filter::SetCutoff(float hertz) {
    hertz = std::clamp(hertz, 10.0f, 0.45f * kSampleRate);
    if (hertz == cutoff) return;
    cutoff = hertz;
    Update();
}

void Filter::SetResonance(float resonance) {
    q = std::max(resonance, 0.1f);
    Update();
}

void Filter::Update() {
    g  = static_cast<float>(std::tan(std::numbers::pi * std::clamp(cutoff, 10.0f, 0.45f * kSampleRate) / kSampleRate));
    k  = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

FilterOutput Filter::Process(float in) {
    const float v3 = in - ic2;
    // v1 and v2 both need the previous sample's ic1 and ic2, so the state is overwritten only
    // after them.
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1            = 2 * v1 - ic1;
    ic2            = 2 * v2 - ic2;
    return {v2, v1, in - k * v1 - v2};
}

}  // namespace soundgen
