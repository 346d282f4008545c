#pragma once
// A phase-accumulating oscillator. The frequency may change every sample (vibrato,
// pitch sweeps); saw and square are band-limited with PolyBLEP so high notes do
// not alias into harsh whistles.
namespace soundgen {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
public:
    explicit Oscillator(Wave wave, float pulseWidth = 0.5f, double startPhase = 0);

    float Next(double hertz);  // the current sample, then advances by hertz / sample rate

private:
    Wave   wave;
    float  pulseWidth;  // square only: fraction of the period spent high
    double phase;       // 0..1
};

}  // namespace soundgen
