#include "Noise.h"

namespace soundgen {

// splitmix64 spreads a small seed over the whole state; xorshift64* runs from there.
Noise::Noise(uint64_t seed) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z          = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z          = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state      = (z ^ (z >> 31)) | 1;  // xorshift must never hold 0
}

uint64_t Noise::Bits() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

float Noise::Next() { return Uniform(-1.0f, 1.0f); }

float Noise::Uniform(float lo, float hi) {
    const double unit = static_cast<double>(Bits() >> 11) * (1.0 / 9007199254740992.0);  // 53 bits
    return lo + static_cast<float>(unit) * (hi - lo);
}

}  // namespace soundgen
