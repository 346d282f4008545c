/*
 * Renders one note or drum hit per call, sample by sample, into a buffer whose length is fixed
 * before the loop. Most pitched sounds mix oscillators, low-pass them with a cutoff that often
 * moves each sample, and scale the result by an Envelope read at the sample's time. The mallet and
 * the drums use exponential decays instead, with a linear ramp down at the end of the buffer.
 * Oscillators and filters are local to each call, while the Noise source belongs to the caller and
 * is drawn from once per sample.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Filter.h"
#include "Mix.h"
#include "Oscillator.h"

namespace soundgen::instrument {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDt    = 1.0 / kSampleRate;

// Seconds are rounded to the nearest frame. They must not be negative, since the cast to size_t
// would ask for an enormous buffer.
Sound Blank(double seconds) { return Sound(static_cast<size_t>(Mix::Frames(seconds)), 0.0f); }

// A slow vibrato that fades in after `delay`, as a singer or player would add it.
double Vibrato(double t, double delay, double depth, double rate = 5.5) {
    // The result multiplies a frequency. With a delay of 0.2 it is exactly 1 until 0.2 s and
    // swings by the full depth from 0.45 s; a depth of 0.004 is about 7 cents either way.
    const double fadeIn = std::clamp((t - delay) / 0.25, 0.0, 1.0);
    return 1.0 + depth * fadeIn * std::sin(kTwoPi * rate * t);
}

// Turns a pitch offset into a frequency ratio, 1200 cents to the octave: Cents(7) is about 1.004,
// which takes 440 Hz to 441.8 Hz.
double Cents(double cents) { return std::pow(2.0, cents / 1200.0); }

// The metallic core of cymbals: square waves at inharmonic ratios, as analogue drum machines make them.
class MetalBank {
public:
    explicit MetalBank(double base) {
        constexpr double ratios[] = {1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637};
        for (double r : ratios) partials.push_back({Oscillator(Wave::Square), base * r});
    }
    float Next() {
        float sum = 0;
        for (auto& p : partials) sum += p.osc.Next(p.hertz);
        // Averaging keeps the bank at the level of a single oscillator, however many ratios are
        // listed.
        return sum / static_cast<float>(partials.size());
    }

private:
    struct Partial {
        Oscillator osc;
        double     hertz;
    };
    std::vector<Partial> partials;
};

}  // namespace

Sound Pluck(double hertz, double held) {
    const Envelope env(0.004f, 0.30f, 0.30f, 0.12f);
    Sound          out = Blank(env.Length(static_cast<float>(held)));
    Oscillator     square(Wave::Square, 0.3f), triangle(Wave::Triangle);
    Filter         tone(2000, 0.9f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double f = hertz * Vibrato(t, 0.2, 0.004);
        // The cutoff follows the pitch so high notes keep their brightness: at 440 Hz it falls
        // from 4380 Hz towards 880 Hz.
        tone.SetCutoff(static_cast<float>(hertz * 2 + 3500 * std::exp(-t / 0.12)));
        const float raw = 0.55f * square.Next(f) + 0.45f * triangle.Next(f);
        out[i]          = env.At(static_cast<float>(t), static_cast<float>(held)) * tone.Low(raw);
    }
    return out;
}

Sound Mallet(double hertz, double held) {
    // The note rings 0.6 s past its hold, up to 1.4 s in all: held for 0.2 s it lasts 0.8 s.
    // Holding longer does not slow the decay.
    const double length = std::min(held + 0.6, 1.4);
    Sound        out    = Blank(length);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t     = i * kDt;
        const double index = 1.8 * std::exp(-t / 0.12) + 0.25;  // bright strike, mellow ring
        // A modulator at twice the carrier's frequency puts the sidebands on odd harmonics, so the
        // tone stays in tune while the index falls.
        const double mod   = index * std::sin(kTwoPi * hertz * 2.0 * t);
        // A 2 ms rise avoids a click at the start. The decay is still at about 17% after 0.8 s, so
        // the last 50 ms are ramped down to avoid one at the end.
        const double amp   = std::min(1.0, t / 0.002) * std::exp(-t / 0.45) * std::min(1.0, (length - t) / 0.05);
        out[i]             = static_cast<float>(amp * std::sin(kTwoPi * hertz * t + mod));
    }
    return out;
}

Sound Pad(double hertz, double held, float brightness) {
    const Envelope env(0.35f, 0.5f, 0.85f, 0.7f);
    Sound          out       = Blank(env.Length(static_cast<float>(held)));
    Oscillator     saws[3]   = {Oscillator(Wave::Saw, 0.5f, 0.0), Oscillator(Wave::Saw, 0.5f, 0.33),
                                Oscillator(Wave::Saw, 0.5f, 0.67)};
    // The outer saws sit 7 cents either side of the middle one, so the three drift against each
    // other and beat slowly: 438.2, 440 and 441.8 Hz for a 440 Hz note.
    const double   detune[3] = {Cents(-7), 1.0, Cents(7)};
    Filter         tone(1000, 0.8f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // Brightness moves the centre of the sweep from 800 Hz at 0 to 2200 Hz at 1, and the slow
        // sine swings it 250 Hz either way.
        tone.SetCutoff(static_cast<float>(800 + 1400 * brightness + 250 * std::sin(kTwoPi * 0.3 * t)));
        float raw = 0;
        for (int s = 0; s < 3; ++s) raw += saws[s].Next(hertz * detune[s]);
        out[i] = env.At(static_cast<float>(t), static_cast<float>(held)) * tone.Low(raw / 3);
    }
    return out;
}

Sound RoundBass(double hertz, double held) {
    const Envelope env(0.003f, 0.25f, 0.55f, 0.06f);
    Sound          out = Blank(env.Length(static_cast<float>(held)));
    Oscillator     tri(Wave::Triangle), sine(Wave::Sine), saw(Wave::Saw);
    Filter         tone(500, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t   = i * kDt;
        // Only the saw passes through the filter. The triangle and sine go around it, so the
        // fundamental keeps its weight on notes above the 500 Hz cutoff too.
        const float  raw = 0.6f * tri.Next(hertz) + 0.45f * sine.Next(hertz) + 0.35f * tone.Low(saw.Next(hertz));
        out[i]           = env.At(static_cast<float>(t), static_cast<float>(held)) * raw;
    }
    return out;
}

Sound DriveBass(double hertz, double held) {
    const Envelope env(0.002f, 0.12f, 0.6f, 0.05f);
    Sound          out = Blank(env.Length(static_cast<float>(held)));
    Oscillator     saw(Wave::Saw), square(Wave::Square);
    Filter         tone(400, 1.8f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        tone.SetCutoff(static_cast<float>(180 + 1600 * std::exp(-t / 0.09)));
        const float raw = tone.Low(0.6f * saw.Next(hertz) + 0.4f * square.Next(hertz * Cents(8)));
        // The tanh comes before the envelope, so the grit stays the same as the note fades. Its
        // output lies within ±1, which holds the peak to 0.9.
        out[i]          = env.At(static_cast<float>(t), static_cast<float>(held)) * std::tanh(2.2f * raw) * 0.9f;
    }
    return out;
}

Sound SawLead(double hertz, double held) {
    const Envelope env(0.01f, 0.2f, 0.7f, 0.12f);
    Sound          out = Blank(env.Length(static_cast<float>(held)));
    Oscillator     a(Wave::Saw, 0.5f, 0.0), b(Wave::Saw, 0.5f, 0.5), sub(Wave::Square);
    Filter         tone(2000, 1.2f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double f = hertz * Vibrato(t, 0.25, 0.006);
        tone.SetCutoff(static_cast<float>(1200 + 2500 * std::exp(-t / 0.15)));
        // The saws are 12 cents apart and the square sounds an octave below. The weights add up to
        // 1.
        const float raw = 0.4f * a.Next(f * Cents(-6)) + 0.4f * b.Next(f * Cents(6)) + 0.2f * sub.Next(f / 2);
        out[i]          = env.At(static_cast<float>(t), static_cast<float>(held)) * tone.Low(raw);
    }
    return out;
}

Sound Brass(double hertz, double held) {
    const Envelope env(0.04f, 0.2f, 0.8f, 0.15f);
    Sound          out = Blank(env.Length(static_cast<float>(held)));
    Oscillator     saw(Wave::Saw), saw2(Wave::Saw, 0.5f, 0.25);
    Filter         tone(300, 1.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t     = i * kDt;
        // One envelope value drives both loudness and cutoff, so the filter also closes during the
        // release: 3500 Hz at the peak, 2860 Hz at the sustain level of 0.8.
        const float  level = env.At(static_cast<float>(t), static_cast<float>(held));
        const double f     = hertz * Vibrato(t, 0.3, 0.008, 5.0);
        tone.SetCutoff(300 + 3200 * level);  // brass brightens as it gets louder
        out[i] = level * tone.Low(0.5f * saw.Next(f) + 0.5f * saw2.Next(f * Cents(4)));
    }
    return out;
}

Sound Trombone(double hertz, double held) {
    const Envelope env(0.05f, 0.3f, 0.85f, 0.25f);
    Sound          out = Blank(env.Length(static_cast<float>(held)));
    Oscillator     saw(Wave::Saw);
    Filter         mute(400, 2.5f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // The plunger mute opens after the attack and closes towards the end: "wah".
        const double open = std::sin(std::numbers::pi * std::clamp(t / (held + 0.1), 0.0, 1.0));
        const double f    = hertz * Vibrato(t, 0.35, 0.012, 4.5);
        // Held for 0.5 s, the mute is widest at 0.3 s with 1850 Hz and back at 350 Hz from 0.6 s,
        // while the release is still sounding.
        mute.SetCutoff(static_cast<float>(350 + 1500 * open));
        out[i] = env.At(static_cast<float>(t), static_cast<float>(held)) * mute.Low(saw.Next(f));
    }
    return out;
}

Sound Kick(float velocity, float tightness) {
    Sound        out   = Blank(0.45);
    // Tightness is meant to stay within 0 to 1, giving decay times from 0.22 s down to 0.12 s.
    const double decay = 0.22 - 0.1 * tightness;
    // Phase is summed step by step because the frequency falls from 165 towards 45 Hz; multiplying
    // a moving frequency by t would give the wrong pitch.
    double       phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        phase += (45 + 120 * std::exp(-t / 0.03)) * kDt;  // the pitch drop is the punch
        // The beater's click, ramped in over a third of a millisecond rather than stepped.
        const double click = t < 0.003 ? 0.4 * std::min(t / 0.0003, 1.0) * (1 - t / 0.003) : 0.0;
        out[i]             = static_cast<float>(velocity * (std::sin(kTwoPi * phase) * std::exp(-t / decay) + click) *
                                    std::min(1.0, (0.45 - t) / 0.02));
    }
    return out;
}

Sound Snare(Noise& noise, float velocity) {
    Sound  out = Blank(0.3);
    Filter hiss(1800, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t    = i * kDt;
        // Both tones keep a fixed pitch, so their phase can come straight from t. They die away
        // sooner than the noise, which leaves the wires ringing last.
        const double body = (std::sin(kTwoPi * 185 * t) + 0.5 * std::sin(kTwoPi * 330 * t)) * std::exp(-t / 0.05);
        const double wire = hiss.High(noise.Next()) * std::exp(-t / 0.09);
        out[i]            = static_cast<float>(velocity * (0.45 * body + 0.9 * wire) * std::min(1.0, (0.3 - t) / 0.02));
    }
    return out;
}

Sound Clap(Noise& noise, float velocity) {
    Sound  out = Blank(0.35);
    Filter band(1200, 1.2f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // Three hands a few milliseconds apart, then the room.
        double amp = std::exp(-t / 0.08) * 0.6;
        // Taking the maximum instead of a sum keeps overlapping hands from exceeding 1. Just
        // before 0.011 s the room gives about 0.52, then the second hand lifts it to 1. Without
        // the t >= at test, a hand still to come would have a growing exponential above 1.
        for (double at : {0.0, 0.011, 0.022})
            if (t >= at) amp = std::max(amp, std::exp(-(t - at) / 0.006));
        out[i] = static_cast<float>(velocity * amp * band.Band(noise.Next()) * 2.0 * std::min(1.0, (0.35 - t) / 0.02));
    }
    return out;
}

Sound HiHat(Noise& noise, float velocity, bool open) {
    const double length = open ? 0.6 : 0.09;
    const double decay  = open ? 0.22 : 0.025;
    Sound        out    = Blank(length);
    MetalBank    metal(320);
    // The high-pass sits far above the bank's 320 to 852 Hz fundamentals, so mainly their upper
    // harmonics are heard.
    Filter       air(7000, 0.8f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t   = i * kDt;
        const float  raw = 0.6f * metal.Next() + 0.5f * noise.Next();
        out[i] =
            static_cast<float>(velocity * air.High(raw) * std::exp(-t / decay) * std::min(1.0, (length - t) / 0.01));
    }
    return out;
}

Sound Tom(double hertz, Noise& noise, float velocity) {
    Sound  out   = Blank(0.5);
    double phase = 0;
    Filter thud(600, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // The pitch starts 60% high and settles: a 100 Hz tom glides down from 160 Hz. As in Kick,
        // the phase has to be accumulated.
        phase += hertz * (1 + 0.6 * std::exp(-t / 0.04)) * kDt;
        const double skin = std::sin(kTwoPi * phase) * std::exp(-t / 0.18);
        const double hit  = thud.Low(noise.Next()) * std::exp(-t / 0.02);
        out[i]            = static_cast<float>(velocity * (skin + 0.5 * hit) * std::min(1.0, (0.5 - t) / 0.02));
    }
    return out;
}

Sound Crash(Noise& noise, float velocity) {
    Sound     out = Blank(2.2);
    MetalBank metal(440);
    Filter    air(4000, 0.6f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t   = i * kDt;
        const float  raw = 0.5f * metal.Next() + 0.7f * noise.Next();
        // After 2.2 s the decay is still near 6%, so the last 100 ms ramp it down to avoid a
        // click.
        out[i] = static_cast<float>(velocity * air.High(raw) * std::exp(-t / 0.8) * std::min(1.0, (2.2 - t) / 0.1));
    }
    return out;
}

}  // namespace soundgen::instrument
