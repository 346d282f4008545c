#pragma once
// A small room for the music: four damped comb filters and two all-passes per
// side (the classic Schroeder layout), slightly different delays left and right
// for width. RunLoop treats the input as a loop: it plays the loop through once
// to fill the room, then records the second pass, so the tail of the end of the
// loop rings on into its start and the loop point stays seamless.
#include <cstddef>
#include <vector>

#include "Mix.h"

namespace soundgen {

class Reverb {
public:
    explicit Reverb(float roomSize = 0.8f, float damping = 0.3f);

    // The wet signal of a mono send bus, added to `out` (stereo) at `gain`.
    void RunLoop(const std::vector<float>& send, Mix& out, float gain);
    void Run(const std::vector<float>& send, Mix& out, float gain);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t             at    = 0;
        float              store = 0;
    };
    struct AllPass {
        std::vector<float> buffer;
        size_t             at = 0;
    };
    struct Side {
        std::vector<Comb>    combs;
        std::vector<AllPass> allPasses;
    };
    float Process(Side& side, float in);
    void  Pass(const std::vector<float>& send, Mix* out, float gain);

    Side  sides[2];
    float feedback, damping;
};

}  // namespace soundgen
