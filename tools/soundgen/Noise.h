#pragma once
// Seeded white noise. The same seed gives the same samples on every build, so the
// generated sounds are identical from one clean build to the next.
#include <cstdint>

namespace soundgen {

class Noise {
public:
    explicit Noise(uint64_t seed);

    float    Next();                       // uniform in -1..1
    float    Uniform(float lo, float hi);  // uniform in lo..hi
    uint64_t Bits();

private:
    uint64_t state;
};

}  // namespace soundgen
