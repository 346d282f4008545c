/*
 * Produces one sample per call from a phase that runs through 0..1 once per period. Next shapes
 * the phase into the waveform, smooths the jumps of saw and square with PolyBlep, then advances.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

#include "Mix.h"

namespace soundgen {
namespace {

// Removes the step discontinuity's aliasing around a wrap at t = 0 (dt = phase step).
double PolyBlep(double t, double dt) {
    // At t = 0 this gives -1, which lifts the saw's -1 to 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave waveform, float width, double startPhase)
    : wave(waveform), pulseWidth(width), phase(startPhase - std::floor(startPhase)) {}

float Oscillator::Next(double hertz) {
    const double dt  = std::fabs(hertz) / kSampleRate;
    double       out = 0;
    switch (wave) {
        case Wave::Sine: out = std::sin(2.0 * std::numbers::pi * phase); break;
        case Wave::Triangle: out = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
        case Wave::Saw: out = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
        case Wave::Square: {
            // Shifted so that the falling edge at phase = pulseWidth lands on 0.
            double shifted = phase + (1.0 - pulseWidth);
            shifted -= std::floor(shifted);
            out = (phase < pulseWidth ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
            break;
        }
    }
    phase += dt;
    phase -= std::floor(phase);
    return static_cast<float>(out);
}

}  // namespace soundgen
