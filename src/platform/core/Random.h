#pragma once
// Seeded random numbers with the usual Range rules: the integer form excludes the
// maximum, the float form includes both ends. One generator for the whole run,
// reseeded by the host from --seed so that headless runs repeat exactly.
#include <cstdint>

namespace engine {

class Random {
public:
    static void     InitState(uint64_t seed);
    static int      Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float    Range(float minInclusive, float maxInclusive);
    static float    Value();  // 0..1 inclusive
    static uint64_t NextBits();
};

}  // namespace engine
