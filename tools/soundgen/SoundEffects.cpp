/*
 * Synthesises short mono sound effects and returns each as a Mix. The usual path is that Render
 * calls a lambda for each sample and Finished then fades the end and sets the peak level; some
 * effects add further sounds to the mix in between. The lambdas hold filters, noise and phases by
 * reference, so they depend on being called once per sample, from start to end. An effect that
 * needs noise makes its own generator with a fixed seed, so changing one effect leaves the noise
 * of the others as it was.
 */
#include "SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Envelope.h"
#include "Filter.h"
#include "Instruments.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Score.h"

namespace soundgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The length of one sample in seconds. Effects with a gliding pitch add hertz * kDt to a phase
// counted in cycles, so the wave stays continuous while the frequency changes; kTwoPi turns cycles
// into radians.
constexpr double kDt    = 1.0 / kSampleRate;

// Renders `seconds` of mono sound sample by sample: fn(t) returns the sample at time t.
template <class Fn>
Mix Render(double seconds, Fn fn) {
    // One channel, and nothing wraps: a sound later added to this mix is cut off at its end.
    Mix   mix(Mix::Frames(seconds), 1);
    auto& out = mix.Channel(0);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(fn(i * kDt));
    return mix;
}

// Fades the last `seconds` out so that nothing ends on a step.
void FadeTail(Mix& mix, double seconds) {
    auto&      out  = mix.Channel(0);
    // Limited to the length of the sound, so a fade longer than the mix cannot index before its
    // start. An empty mix gives 0 and the loop, with its division, never runs.
    const long fade = std::min<long>(Mix::Frames(seconds), static_cast<long>(out.size()));
    // Counts backwards from the end: the last sample is multiplied by 0, the one before by 1 /
    // fade, and so on up to almost 1. A fade of 0.01 s covers 441 samples.
    for (long i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
}

// Normalised, with the last `fade` seconds faded out (a ringing sound needs a long fade).
Mix Finished(Mix mix, float peak, double fade = 0.01) {
    // The fade comes before the peak is set; otherwise a sound whose loudest point lies in the
    // fade would end up below the requested peak.
    FadeTail(mix, fade);
    mix.NormalizePeak(peak);
    return mix;
}

// A bell-like strike: partials at the given ratios, each with its own decay.
struct Partial {
    // The ratio multiplies the strike's base frequency, and decay is the time in seconds in which
    // the partial falls to 1/e, about 37%.
    double ratio, gain, decay;
};
double Strike(double t, double hertz, const std::vector<Partial>& partials) {
    double sum = 0;
    // The time t counts from the moment of the strike and must not be negative, as the decay would
    // then grow instead of shrink.
    for (const Partial& p : partials) sum += p.gain * std::sin(kTwoPi * hertz * p.ratio * t) * std::exp(-t / p.decay);
    // A rise over 1.5 ms softens the onset; from then on the factor stays at 1.
    return sum * std::min(1.0, t / 0.0015);
}

}  // namespace

Mix FireWhoosh() {
    Noise  noise(11);
    Filter band(600, 1.6f), body(300, 0.7f);
    return Finished(
        Render(0.42,
               [&](double t) {
                   // The air rushes past: the band rises to 2.6 kHz at 0.12 s and sinks again.
                   const double x = t / 0.42;
                   band.SetCutoff(static_cast<float>(500 + 2100 * std::sin(std::numbers::pi * std::pow(x, 0.6))));
                   // The loudness is a skewed hump: x^0.7 reaches one half at x = 0.37, so it
                   // peaks about 0.16 s in, a little after the band's highest point, and is back
                   // near 0 at the end.
                   const double amp = std::pow(std::sin(std::numbers::pi * std::pow(x, 0.7)), 2.0);
                   // One noise sample feeds both filters, so the hiss and the body move together
                   // as one rush of air.
                   const float  n   = noise.Next();
                   return amp * (band.Band(n) * 1.6 + 0.5 * body.Low(n));
               }),
        0.8f);
}

Mix Click() {
    Noise  noise(12);
    Filter air(3000, 0.7f);
    return Finished(Render(0.07,
                           [&](double t) {
                               // The noise tick dies within a few milliseconds and gives the click
                               // its edge, while the tones below carry its pitch.
                               const double tick = air.High(noise.Next()) * std::exp(-t / 0.0015);
                               // The higher tone fades about twice as fast as the lower one (8 ms
                               // against 15 ms), so the blip seems to drop in pitch as it ends.
                               const double blip = std::sin(kTwoPi * 1750 * t) * std::exp(-t / 0.008) +
                                                   0.6 * std::sin(kTwoPi * 880 * t) * std::exp(-t / 0.015);
                               return 0.8 * tick + blip;
                           }),
                    0.7f);
}

Mix BuyCoins() {
    Noise                      noise(13);
    Filter                     air(5000, 0.7f);
    // The ratios are not whole numbers, which makes the ring metallic, and higher partials decay
    // sooner, so each coin starts bright and mellows.
    const std::vector<Partial> coin = {{1.0, 1.0, 0.22}, {2.76, 0.45, 0.1}, {5.40, 0.25, 0.05}, {8.93, 0.1, 0.03}};
    struct Hit {
        double at, hertz, gain;
    };
    // Two loud coins 85 ms apart, then three quieter ones between 0.20 and 0.30 s. Their tails
    // overlap, since the base partial takes 0.22 s to fall to 37%.
    const Hit hits[] = {
        {0.0, 1568, 1.0}, {0.085, 2093, 0.95}, {0.20, 2637, 0.45}, {0.25, 2349, 0.35}, {0.30, 2794, 0.3}};
    return Finished(Render(0.9,
                           [&](double t) {
                               double sum = 0;
                               for (const Hit& h : hits)
                                   if (t >= h.at) {
                                       // Each coin runs on its own clock from its strike. The
                                       // check above keeps that clock from being negative, as
                                       // Strike requires.
                                       const double since = t - h.at;
                                       // Every coin that has started draws its own noise sample,
                                       // so adding or moving one also changes the noise heard in
                                       // the others.
                                       sum += h.gain * (Strike(since, h.hertz, coin) +
                                                        0.4 * air.High(noise.Next()) * std::exp(-since / 0.004));
                                   }
                               return sum;
                           }),
                    0.75f, 0.25);
}

Mix ZombieGroan() {
    Noise      noise(14);
    Oscillator voice(Wave::Saw), rough(Wave::Sine);
    // Three formant bands move from "uh" to "oh" as the groan sinks.
    Filter f1(600, 6), f2(1000, 7), f3(2400, 8), breath(900, 1.0f);
    double wobble = 0;
    return Finished(
        Render(1.35,
               [&](double t) {
                   const double x = t / 1.35;
                   wobble += (noise.Next() * 0.5 - wobble) * 0.002;  // slow random wander of pitch
                   // The pitch sinks from 98 Hz to 68 Hz over the groan, with a regular 4.5 Hz
                   // vibrato of 3% and the random wander on top.
                   const double pitch = (98 - 30 * x) * (1 + 0.03 * std::sin(kTwoPi * 4.5 * t) + 0.04 * wobble);
                   // A growl: the voice is amplitude-modulated at a subharmonic.
                   const double growl = 0.65 + 0.35 * rough.Next(pitch * 0.5);
                   // The breath noise is mixed in ahead of the formant filters, so voice and
                   // breath are shaped by the same vowel.
                   const double src   = voice.Next(pitch) * growl + 0.25 * breath.Band(noise.Next());
                   f1.SetCutoff(static_cast<float>(600 - 150 * x));
                   f2.SetCutoff(static_cast<float>(1000 - 220 * x));
                   const double vowel = f1.Band(static_cast<float>(src)) + 0.6 * f2.Band(static_cast<float>(src)) +
                                        0.25 * f3.Band(static_cast<float>(src));
                   // Fades in over 0.15 s and out over the last 0.55 s, so the release begins at
                   // 0.8 s. The 1.35 here must match the rendered length, or the groan is cut off
                   // or falls below zero level.
                   const double amp = std::min(1.0, t / 0.15) * std::min(1.0, (1.35 - t) / 0.55);
                   // The saturation works before the loudness curve, so the voice stays equally
                   // rough while it swells and fades.
                   return amp * std::tanh(2.0 * vowel);
               }),
        0.85f);
}

Mix Boom() {
    Noise  noise(15);
    Filter dust(700, 0.7f);
    double phase = 0;
    Mix    mix   = Render(0.9, [&](double t) {
        // The pitch drops from 38 + 85 = 123 Hz towards 38 Hz, most of the way within the first
        // 0.1 s, which gives the thump its punch.
        phase += (38 + 85 * std::exp(-t / 0.06)) * kDt;
        const double thump = std::sin(kTwoPi * phase) * std::exp(-t / 0.22);
        // The dust darkens along with the thump: its cutoff falls from 1050 Hz towards 150 Hz.
        dust.SetCutoff(static_cast<float>(150 + 900 * std::exp(-t / 0.08)));
        const double burst = dust.Low(noise.Next()) * std::exp(-t / 0.12);
        // tanh keeps the sum of thump and burst within -1..1 and thickens the loud start, where
        // both overlap.
        return std::tanh(1.8 * (thump + 0.9 * burst));
    });
    return Finished(std::move(mix), 0.9f);
}

// Assembled from rendered instruments instead of one lambda. The last fanfare note, the chord and
// the crash all start at 0.86 s; moving that moment means changing it in all three places.
Mix MissionComplete() {
    Mix mix(Mix::Frames(2.3), 1);
    struct Step {
        const char* note;
        double      at, held;
    };
    // A rising call, then the tonic chord held with a sparkle on top.
    const Step fanfare[] = {{"G4", 0.0, 0.1},  {"C5", 0.12, 0.1}, {"E5", 0.24, 0.1}, {"G5", 0.36, 0.22},
                            {"E5", 0.62, 0.1}, {"G5", 0.74, 0.1}, {"C6", 0.86, 1.0}};
    for (const Step& s : fanfare) mix.Add(Mix::Frames(s.at), instrument::Brass(Score::Hertz(s.note), s.held), 0.5f);
    for (const char* tone : {"C4", "E4", "G4", "C5"})
        mix.Add(Mix::Frames(0.86), instrument::Brass(Score::Hertz(tone), 1.0), 0.22f);
    // Six mallet strokes 70 ms apart, from 0.90 to 1.25 s, so the sparkle begins just after the
    // chord has landed.
    for (int i = 0; i < 6; ++i)
        mix.Add(Mix::Frames(0.9 + 0.07 * i),
                instrument::Mallet(Score::Hertz(Score::Midi("C6") + (i % 3) * 4 + 12), 0.1), 0.12f);
    Noise noise(16);
    mix.Add(Mix::Frames(0.86), instrument::Crash(noise, 0.5f), 0.12f);
    return Finished(std::move(mix), 0.85f);
}

Mix MissionFailed() {
    Mix mix(Mix::Frames(2.9), 1);
    // "Wah, wah, wah, waaah": down by semitones, the last note long and wavering.
    const char*  notes[] = {"G3", "F#3", "F3", "E3"};
    const double held[]  = {0.3, 0.3, 0.3, 1.3};
    double       at      = 0;
    for (int i = 0; i < 4; ++i) {
        mix.Add(Mix::Frames(at), instrument::Trombone(Score::Hertz(notes[i]), held[i]), 0.6f);
        // The gap of 0.08 s separates the notes, which start at 0, 0.38, 0.76 and 1.14 s. The
        // chord below uses 1.14 as a fixed number, so it has to follow any change to the lengths
        // or the gap.
        at += held[i] + 0.08;
    }
    // A soft minor chord underneath the last note.
    for (const char* tone : {"A2", "C3", "E3"})
        mix.Add(Mix::Frames(1.14), instrument::Pad(Score::Hertz(tone), 1.2, 0.1f), 0.15f);
    return Finished(std::move(mix), 0.8f);
}

Mix UpgradeChime() {
    Mix         mix(Mix::Frames(1.3), 1);
    const char* run[] = {"C5", "E5", "G5", "C6", "E6", "G6", "C7"};
    // The notes start 65 ms apart, the last at 0.39 s. Only that one is held, 0.6 s against 0.08
    // s, so the run comes to rest on the top note.
    for (int i = 0; i < 7; ++i)
        mix.Add(Mix::Frames(0.065 * i), instrument::Mallet(Score::Hertz(run[i]), i == 6 ? 0.6 : 0.08), 0.5f);
    // A shimmer of filtered noise that rises with the notes.
    Noise  noise(17);
    Filter band(2000, 3.0f);
    Mix    shimmer = Render(1.3, [&](double t) {
        // The band climbs from 2 kHz to 8 kHz in 0.45 s, arriving shortly after the top note, and
        // then stays there.
        band.SetCutoff(static_cast<float>(2000 + 6000 * std::min(1.0, t / 0.45)));
        // The max keeps the decay factor at 1 until 0.45 s; without it the exponent would be
        // positive and the early part far too loud.
        return band.Band(noise.Next()) * std::min(1.0, t / 0.3) * std::exp(-std::max(0.0, t - 0.45) / 0.2);
    });
    mix.Add(0, shimmer.Channel(0), 0.25f);
    return Finished(std::move(mix), 0.8f);
}

Mix CountdownTick() {
    Noise  noise(18);
    Filter knock(2500, 4.0f);
    return Finished(Render(0.15,
                           [&](double t) {
                               // A wood block: two damped modes and a knock of filtered noise.
                               const double wood = std::sin(kTwoPi * 1180 * t) * std::exp(-t / 0.025) +
                                                   0.4 * std::sin(kTwoPi * 2950 * t) * std::exp(-t / 0.01);
                               // The noise is gone after a few milliseconds, so it colours only
                               // the contact, and the two modes form the rest of the tick.
                               return wood + 0.6 * knock.Band(noise.Next()) * std::exp(-t / 0.004);
                           }),
                    0.75f);
}

Mix PlayerFootstep() {
    Noise  noise(19);
    Filter crunch(1200, 0.9f), thud(200, 0.7f);
    // Gravel: a few grains of noise in quick succession after the heel lands.
    const double grains[] = {0.0, 0.012, 0.027, 0.041, 0.06};
    return Finished(Render(0.2,
                           [&](double t) {
                               // Adds up the envelopes of the grains that have started. At t =
                               // 0.012 s the first has fallen to 0.26 and the second enters at
                               // 0.5, so grit is 0.76. The first grain has full weight, the later
                               // ones half.
                               double grit = 0;
                               for (double g : grains)
                                   if (t >= g) grit += std::exp(-(t - g) / 0.009) * (g == 0 ? 1.0 : 0.5);
                               // Drawn once per sample and shared, so the heel and the gravel are
                               // two filtered views of the same noise.
                               const float  n = noise.Next();
                               const double heel =
                                   std::sin(kTwoPi * 75 * t) * std::exp(-t / 0.03) + thud.Low(n) * std::exp(-t / 0.02);
                               return 0.9 * heel + 0.7 * grit * crunch.Band(n);
                           }),
                    0.7f);
}

Mix WingLoop() {
    // Six flaps in exactly one second, each slightly different; the mix wraps, so
    // the last flap's tail runs into the first and the loop has no seam.
    constexpr int kFlaps = 6;
    // Exactly 1 s long, with flaps every 1/6 s. Each lasts 0.3 s and so overlaps the next; the
    // last starts at 0.833 s and wraps its final 0.133 s onto the start.
    Mix           mix(Mix::Frames(1.0), 1, Mix::Wrap::Around);
    Noise         noise(20);
    for (int f = 0; f < kFlaps; ++f) {
        const double       length = 0.3;
        // Made anew for each flap, so no filter state carries over and the first flap begins just
        // like the others.
        Filter             air(900, 0.8f), whump(160, 0.9f);
        const double       size = noise.Uniform(0.85f, 1.0f);
        std::vector<float> flap(static_cast<size_t>(Mix::Frames(length)));
        for (size_t i = 0; i < flap.size(); ++i) {
            const double t = i * kDt;
            // The downstroke pushes air fast (sharp rise), the upstroke is soft.
            const double down = std::pow(std::min(1.0, t / 0.03), 2.0) * std::exp(-std::max(0.0, t - 0.03) / 0.045);
            // The clamp limits the upstroke to 0.1 .. 0.25 s: outside that window the sine is
            // taken at 0 or pi, where it is 0.
            const double up   = 0.3 * std::sin(std::numbers::pi * std::clamp((t - 0.1) / 0.15, 0.0, 1.0));
            air.SetCutoff(static_cast<float>(500 + 1200 * down));
            const float n = noise.Next();
            // The last factor closes each flap over its final 30 ms, so the buffer does not end on
            // a step in the middle of the next flap.
            flap[i]       = static_cast<float>(size * ((down + up) * air.Low(n) * 1.4 + down * whump.Band(n) * 1.5) *
                                         std::min(1.0, (length - t) / 0.03));
        }
        mix.Add(Mix::Frames(static_cast<double>(f) / kFlaps), flap, 1.0f);
    }
    // Only the level is set here. Finished would also fade the last samples to silence and so
    // leave a dip at the loop point.
    mix.NormalizePeak(0.7f);
    return mix;
}

Mix ShieldClang() {
    Noise  noise(21);
    Filter air(6000, 0.7f);
    // Modes of a struck metal plate; close pairs beat against each other and shimmer.
    const std::vector<Partial> plate = {{1.0, 1.0, 0.45},   {1.007, 0.6, 0.42}, {2.32, 0.7, 0.35}, {2.335, 0.4, 0.3},
                                        {4.25, 0.45, 0.25}, {6.63, 0.3, 0.15},  {9.38, 0.2, 0.08}, {12.7, 0.12, 0.05}};
    return Finished(Render(1.3,
                           [&](double t) {
                               const double hit = air.High(noise.Next()) * std::exp(-t / 0.005);
                               // The noise of the blow is over in a few milliseconds; tanh then
                               // squeezes the loud onset, which lets the ringing stand out more.
                               return std::tanh(1.4 * (Strike(t, 520, plate) * 0.5 + 0.8 * hit));
                           }),
                    0.85f, 0.4);
}

Mix Explosion() {
    Noise  noise(22);
    Filter blast(5000, 0.7f), rumble(140, 0.9f);
    double phase = 0, brown = 0;
    Mix    mix = Render(2.4, [&](double t) {
        // The blast: noise whose brightness falls away as the shock passes.
        blast.SetCutoff(static_cast<float>(160 + 5000 * std::exp(-t / 0.3)));
        // The blast rises over 4 ms and then decays with a time of 0.6 s, while its cutoff falls
        // from 5160 Hz towards 160 Hz, so it gets duller as well as quieter.
        const double front = blast.Low(noise.Next()) * std::exp(-t / 0.6) * std::min(1.0, t / 0.004);
        // A deep body and a long rumble of brown noise.
        phase += (30 + 60 * std::exp(-t / 0.1)) * kDt;
        const double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.35);
        // A leaky sum of the noise. The factor 0.995 lets old values fade, which keeps the sum
        // from drifting away: it can never exceed 0.05 / 0.005 = 10 in size.
        brown             = 0.995 * brown + 0.05 * noise.Next();
        const double tail = rumble.Low(static_cast<float>(brown)) * 4.0 * std::exp(-t / 0.9);
        return std::tanh(1.5 * (front * 1.2 + body * 0.9 + tail));
    });
    // Debris: short grains of ringing noise, thick at first, thinning out.
    for (double at = 0.12; at < 1.6; at += noise.Uniform(0.008f, 0.05f) * (1 + 3 * at)) {
        Filter             ring(noise.Uniform(1500, 5000), 2.0f);
        const double       gain = noise.Uniform(0.2f, 0.6f) * std::exp(-at / 0.7);
        std::vector<float> grain(static_cast<size_t>(Mix::Frames(0.04)));
        for (size_t i = 0; i < grain.size(); ++i) {
            const double t     = i * kDt;
            // The smallest of the three wins: a rise over 1 ms, full level, then a close over the
            // last 10 ms, so that a grain ends at about 0.
            const double shape = std::min({1.0, t / 0.001, (0.04 - t) / 0.01}) * std::exp(-t / 0.006);
            grain[i]           = static_cast<float>(shape * ring.Band(noise.Next()));
        }
        mix.Add(Mix::Frames(at), grain, static_cast<float>(gain));
    }
    return Finished(std::move(mix), 0.9f);
}

Mix NeedleHit() {
    Noise  noise(31);
    Filter wet(900, 2.2f), snap(4000, 0.7f);
    return Finished(Render(0.32,
                           [&](double t) {
                               // The point goes in (a bright tick), then the flesh gives: a
                               // band of noise sliding down with a gurgling wobble.
                               const double tick = snap.High(noise.Next()) * std::exp(-t / 0.003);
                               // The wobble of 120 Hz is smaller than the floor of 250 Hz, so the
                               // cutoff stays above 130 Hz even after the slide has died away.
                               wet.SetCutoff(static_cast<float>(1400 * std::exp(-t / 0.09) + 250 +
                                                                120 * std::sin(kTwoPi * 23 * t)));
                               const double squelch = wet.Band(noise.Next()) * std::exp(-t / 0.08) * 2.2;
                               // With t inside the product the heard pitch is 140 - 400 * t,
                               // falling twice as fast as the written term. It is still 8 Hz or
                               // more at the end, so the glide never turns round.
                               const double thud    = std::sin(kTwoPi * (140 - 200 * t) * t) * std::exp(-t / 0.04);
                               return std::tanh(1.3 * (0.7 * tick + squelch + 0.5 * thud));
                           }),
                    0.8f, 0.05);
}

Mix RocketBurst() {
    Noise  noise(32);
    Filter crack(7000, 0.7f), body(400, 0.8f);
    double phase = 0;
    Mix    mix   = Render(1.1, [&](double t) {
        // The cutoff drops from 7.6 kHz towards 600 Hz within a fraction of a second: a sharp
        // crack that turns into a dull roar.
        crack.SetCutoff(static_cast<float>(600 + 7000 * std::exp(-t / 0.05)));
        const double bang = crack.Low(noise.Next()) * std::exp(-t / 0.14) * std::min(1.0, t / 0.002);
        // The thump falls from 175 Hz towards 55 Hz while the bang is still sounding.
        phase += (55 + 120 * std::exp(-t / 0.04)) * kDt;
        const double thump = std::sin(kTwoPi * phase) * std::exp(-t / 0.15);
        const double hiss  = body.Band(noise.Next()) * std::exp(-t / 0.4) * 0.4;
        return std::tanh(1.6 * (bang + 0.8 * thump + hiss));
    });
    // Sparks: short bright pops scattered over the tail.
    for (double at = 0.06; at < 0.9; at += noise.Uniform(0.02f, 0.07f) * (1 + 2 * at)) {
        const double       gain = 0.35 * std::exp(-at / 0.5);
        std::vector<float> pop(static_cast<size_t>(Mix::Frames(0.012)));
        // The pop needs no closing fade: after 12 ms a decay of 2 ms has brought it down to e^-6,
        // about 0.25%.
        for (size_t i = 0; i < pop.size(); ++i)
            pop[i] = static_cast<float>(noise.Next() * std::exp(-static_cast<double>(i) * kDt / 0.002));
        mix.Add(Mix::Frames(at), pop, static_cast<float>(gain));
    }
    return Finished(std::move(mix), 0.85f, 0.2);
}

Mix GravityHum() {
    Noise  noise(33);
    Filter air(300, 1.4f);
    double phase = 0, sub = 0;
    return Finished(Render(2.0,
                           [&](double t) {
                               // Swells in, wavers like something turning, sinks away.
                               const double amp = std::sin(std::numbers::pi * std::min(1.0, t / 2.0));
                               // The pitch sways between 58 and 82 Hz, 1.7 times a second, above a
                               // steady 35 Hz tone.
                               phase += (70 + 12 * std::sin(kTwoPi * 1.7 * t)) * kDt;
                               sub += 35 * kDt;
                               // The second partial sits at 2.01 instead of 2, so it slowly slides
                               // against the octave and the tone never quite repeats.
                               const double tone = std::sin(kTwoPi * phase) + 0.5 * std::sin(kTwoPi * 2.01 * phase);
                               const double deep = std::sin(kTwoPi * sub);
                               air.SetCutoff(static_cast<float>(250 + 200 * std::sin(kTwoPi * 0.9 * t)));
                               const double swirl = air.Band(noise.Next()) * 1.5;
                               // The swell is applied after tanh, so the hum changes in loudness
                               // but keeps the same amount of saturation.
                               return amp * std::tanh(0.6 * tone + 0.6 * deep + swirl);
                           }),
                    0.7f, 0.3);
}

// ---- the pets -----------------------------------------------------------------

Mix BatSpit() {
    Noise  noise(41);
    Filter wet(2500, 1.4f);
    return Finished(
        Render(0.22,
               [&](double t) {
                   // A chirp sweeping up and down, then the dart leaves with a wet burst.
                   const double f     = 2600 + 1800 * std::sin(std::numbers::pi * std::min(1.0, t / 0.06));
                   const double chirp = std::sin(kTwoPi * f * t) * std::exp(-t / 0.03) * std::min(1.0, t / 0.002);
                   wet.SetCutoff(static_cast<float>(3000 * std::exp(-(t - 0.04) / 0.05) + 400));
                   // The noise and its filter stand still until 0.04 s, when the burst starts at
                   // full level as the chirp is dying.
                   const double ptt = t > 0.04 ? wet.Band(noise.Next()) * std::exp(-(t - 0.04) / 0.04) * 1.8 : 0.0;
                   return std::tanh(1.2 * (0.5 * chirp + ptt));
               }),
        0.7f, 0.03);
}

Mix DroneZap() {
    double phase = 0;
    return Finished(Render(0.25,
                           [&](double t) {
                               // Square-ish tone falling fast, with a buzzing wobble on it.
                               phase += (1800 * std::exp(-t / 0.05) + 300 + 60 * std::sin(kTwoPi * 70 * t)) * kDt;
                               // A gain of 3 into tanh flattens the tops of the sine (tanh 3 =
                               // 0.995), which gives the hard, square-like tone.
                               const double tone = std::tanh(3 * std::sin(kTwoPi * phase));
                               return tone * std::exp(-t / 0.07) * std::min(1.0, t / 0.001) * 0.8;
                           }),
                    0.6f, 0.03);
}

Mix OwlFlick() {
    Noise  noise(43);
    Filter air(1500, 1.2f);
    return Finished(Render(0.3,
                           [&](double t) {
                               // The swish rises and falls; a soft "hoo" sits under it.
                               air.SetCutoff(static_cast<float>(900 + 2600 * std::sin(std::numbers::pi * t / 0.3)));
                               // The loudness follows the same half sine as the cutoff, so the
                               // swish is brightest, at 3500 Hz, when it is loudest, halfway
                               // through.
                               const double swish = air.Band(noise.Next()) * std::sin(std::numbers::pi * t / 0.3);
                               const double hoo   = std::sin(kTwoPi * (420 - 80 * t) * t) * std::exp(-t / 0.09) *
                                                  std::min(1.0, t / 0.02) * 0.35;
                               return swish + hoo;
                           }),
                    0.55f, 0.05);
}

Mix TurtleSquirt() {
    double phase = 0;
    return Finished(Render(0.2,
                           [&](double t) {
                               // A sine that bends up quickly: the "bloop" of a bubble leaving the beak.
                               phase += (260 + 900 * (1 - std::exp(-t / 0.04))) * kDt;
                               return std::sin(kTwoPi * phase) * std::exp(-t / 0.06) * std::min(1.0, t / 0.003);
                           }),
                    0.65f, 0.03);
}

Mix DragonPuff() {
    Noise  noise(45);
    Filter roar(700, 1.1f), crackle(5000, 0.7f);
    return Finished(Render(0.45,
                           [&](double t) {
                               roar.SetCutoff(static_cast<float>(400 + 1600 * std::exp(-t / 0.12)));
                               const double body =
                                   roar.Low(noise.Next()) * std::min(1.0, t / 0.03) * std::exp(-t / 0.16);
                               // The noise lies in -1..1, so about one sample in twenty exceeds
                               // 0.9 and passes at full level; the rest are held to 0.15, which
                               // turns hiss into crackle.
                               const double spit = crackle.High(noise.Next()) * (noise.Next() > 0.9f ? 1.0 : 0.15) *
                                                   std::exp(-t / 0.12);
                               return std::tanh(2.2 * (body + 0.4 * spit));
                           }),
                    0.7f, 0.08);
}

Mix VenomSplat() {
    Noise  noise(46);
    Filter wet(1200, 1.8f), hiss(6000, 0.7f);
    return Finished(Render(0.35,
                           [&](double t) {
                               wet.SetCutoff(static_cast<float>(1800 * std::exp(-t / 0.06) + 300));
                               const double splat = wet.Band(noise.Next()) * std::exp(-t / 0.05) * 2;
                               // The fizz decays three times slower than the splat, so it is what
                               // remains after the wet impact.
                               const double fizz  = hiss.High(noise.Next()) * std::exp(-t / 0.15) * 0.3;
                               return std::tanh(splat + fizz);
                           }),
                    0.7f, 0.05);
}

Mix BoltCrackle() {
    Noise  noise(47);
    Filter spark(3500, 0.9f);
    return Finished(Render(0.3,
                           [&](double t) {
                               // Bursts of noise gated by a fast random flicker, over a falling buzz.
                               const double gate = noise.Next() > 0.3f ? 1.0 : 0.1;
                               const double zap  = spark.Band(noise.Next()) * gate * std::exp(-t / 0.08) * 2;
                               const double buzz =
                                   std::tanh(4 * std::sin(kTwoPi * (240 - 200 * t) * t)) * std::exp(-t / 0.06) * 0.4;
                               return std::tanh(zap + buzz);
                           }),
                    0.6f, 0.04);
}

Mix FeatherThwack() {
    Noise  noise(48);
    Filter paper(2200, 1.0f);
    return Finished(Render(0.2,
                           [&](double t) {
                               const double tap  = paper.Band(noise.Next()) * std::exp(-t / 0.02) * 2;
                               // The phase product makes the heard pitch 180 - 600 * t: 180 Hz at
                               // the tap and still 60 Hz at the end.
                               const double thud = std::sin(kTwoPi * (180 - 300 * t) * t) * std::exp(-t / 0.03);
                               return std::tanh(tap + 0.6 * thud);
                           }),
                    0.6f, 0.03);
}

Mix BubblePop() {
    Noise  noise(49);
    Filter drops(1800, 2.0f);
    double phase = 0;
    return Finished(Render(0.3,
                           [&](double t) {
                               // The skin pops (a tick and a rising blip), then droplets patter.
                               phase += (700 + 2200 * t) * kDt;
                               const double pop    = std::sin(kTwoPi * phase) * std::exp(-t / 0.025);
                               const double tick   = noise.Next() * std::exp(-t / 0.002);
                               // Only about 7.5% of the samples pass at full level, which breaks
                               // the noise into separate drops.
                               const double patter = drops.Band(noise.Next()) * (noise.Next() > 0.85f ? 1.0 : 0.1) *
                                                     std::exp(-t / 0.1) * 1.5;
                               return std::tanh(pop + 0.5 * tick + patter);
                           }),
                    0.6f, 0.04);
}

Mix FireballBurst() {
    Noise  noise(50);
    Filter flame(900, 0.9f), pops(6000, 0.7f);
    return Finished(Render(0.6,
                           [&](double t) {
                               // The cutoff falls from 2800 Hz towards 300 Hz, so the burst opens
                               // bright and settles into a low roar.
                               flame.SetCutoff(static_cast<float>(300 + 2500 * std::exp(-t / 0.08)));
                               const double whump =
                                   flame.Low(noise.Next()) * std::exp(-t / 0.18) * std::min(1.0, t / 0.004);
                               // Rarer pops than in DragonPuff, about 3.5% of samples, over a
                               // longer decay, so they crackle on after the burst.
                               const double crack =
                                   pops.High(noise.Next()) * (noise.Next() > 0.93f ? 1.0 : 0.05) * std::exp(-t / 0.25);
                               return std::tanh(2.5 * whump + 0.6 * crack);
                           }),
                    0.75f, 0.1);
}

}  // namespace soundgen
