/*
 * Turns a mono send into stereo reverb. Each sample goes through both sides, where Process sums
 * the parallel combs and passes that sum through the all-passes in series. The delay buffers keep
 * their contents between passes, which RunLoop relies on when it plays the loop twice.
 */
#include "Reverb.h"

namespace soundgen {
namespace {
// Mutually prime delays in samples at 44.1 kHz; the right side is offset for width.
constexpr int kCombDelays[]    = {1116, 1277, 1422, 1557};
constexpr int kAllPassDelays[] = {556, 341};
constexpr int kStereoSpread    = 23;
}  // namespace

Reverb::Reverb(float roomSize, float damp) : feedback(roomSize), damping(damp) {
    for (int s = 0; s < 2; ++s) {
        for (int d : kCombDelays) sides[s].combs.push_back({std::vector<float>(d + s * kStereoSpread, 0.0f)});
        for (int d : kAllPassDelays) sides[s].allPasses.push_back({std::vector<float>(d + s * kStereoSpread, 0.0f)});
    }
}

float Reverb::Process(Side& side, float in) {
    float out = 0;
    for (Comb& c : side.combs) {
        const float delayed = c.buffer[c.at];
        // A low-pass inside the feedback path: high tones die sooner than low ones, and more
        // damping gives a darker tail. The feedback must stay below 1 for the tail to die away.
        c.store             = delayed * (1 - damping) + c.store * damping;
        c.buffer[c.at]      = in + c.store * feedback;
        c.at                = (c.at + 1) % c.buffer.size();
        out += delayed;
    }
    for (AllPass& a : side.allPasses) {
        const float delayed = a.buffer[a.at];
        a.buffer[a.at]      = out + delayed * 0.5f;
        a.at                = (a.at + 1) % a.buffer.size();
        out                 = delayed - out;
    }
    return out * 0.25f;
}

void Reverb::Pass(const std::vector<float>& send, Mix* out, float gain) {
    for (size_t i = 0; i < send.size(); ++i)
        for (int s = 0; s < 2; ++s) {
            const float wet = Process(sides[s], send[i]);
            // A mono mix gets both sides in its one channel, each at half level.
            if (out) out->Channel(out->Channels() == 2 ? s : 0)[i] += gain * wet * (out->Channels() == 2 ? 1.0f : 0.5f);
        }
}

void Reverb::RunLoop(const std::vector<float>& send, Mix& out, float gain) {
    Pass(send, nullptr, 0);
    Pass(send, &out, gain);
}

void Reverb::Run(const std::vector<float>& send, Mix& out, float gain) { Pass(send, &out, gain); }

}  // namespace soundgen
