#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Envelope::Envelope(float a, float d, float s, float r)
    : attack(std::max(a, 1e-4f)), decay(std::max(d, 1e-4f)), sustain(s), release(std::max(r, 1e-4f)) {}

float Envelope::LevelWhileHeld(float t) const {
    if (t < attack) return t / attack;
    // Five time constants over the decay: within 1% of the sustain level at its end.
    return sustain + (1.0f - sustain) * std::exp(-5.0f * (t - attack) / decay);
}

float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    if (t < held) return LevelWhileHeld(t);
    const float since = t - held;
    if (since >= release) return 0;
    const float fade = since / release;
    return LevelWhileHeld(held) * std::exp(-4.0f * fade) * (1.0f - fade);
}

}  // namespace soundgen
