#pragma once
// A state-variable filter (the trapezoidal "TPT" form): low-, band- and high-pass
// outputs at once, stable while the cutoff moves every sample, as sweeps need.
namespace soundgen {

struct FilterOutput {
    float low, band, high;
};

class Filter {
public:
    explicit Filter(float cutoffHertz = 1000, float resonance = 0.707f);

    void         SetCutoff(float hertz);  // clamped below the Nyquist frequency
    void         SetResonance(float q);
    FilterOutput Process(float in);
    float        Low(float in) { return Process(in).low; }
    float        Band(float in) { return Process(in).band; }
    float        High(float in) { return Process(in).high; }

private:
    void Update();

    float cutoff, q;
    float g = 0, k = 0, a1 = 0, a2 = 0, a3 = 0;
    float ic1 = 0, ic2 = 0;
};

}  // namespace soundgen
