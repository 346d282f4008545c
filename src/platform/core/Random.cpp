/*
 * Produces every random number from one shared generator, created on first use with a fixed seed,
 * so a run that never calls InitState still repeats. Each draw, integer or float, advances the
 * same state, so one added or removed call shifts all later results.
 */
#include "platform/core/Random.h"

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: small, fast and well distributed.
struct Generator {
    uint64_t s[4];

    void Seed(uint64_t seed) {
        for (uint64_t& word : s) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z          = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z          = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word       = z ^ (z >> 31);
        }
    }
    // k must lie in 1..63, since a shift by 64 is undefined.
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t        Next() {
               uint64_t result = Rotl(s[1] * 5, 7) * 9;
               uint64_t t      = s[1] << 17;
               s[2] ^= s[0];
               s[3] ^= s[1];
               s[1] ^= s[2];
               s[0] ^= s[3];
               s[2] ^= t;
               s[3] = Rotl(s[3], 45);
               return result;
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator x{};
        x.Seed(0x5EEDull);
        return x;
    }();
    return g;
}

}  // namespace

void Random::InitState(uint64_t seed) { Gen().Seed(seed); }

uint64_t Random::NextBits() { return Gen().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, which also keeps span from being zero in the modulo
    // below.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the difference can exceed int. For Range(-2, 3) span is 5, the
    // remainder is 0..4 and the result -2..2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Gen().Next() % span));
}

// The top 24 bits give 0..16777215, which a float holds exactly, so the largest draw divides to
// exactly 1.
float Random::Value() { return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1ull << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
