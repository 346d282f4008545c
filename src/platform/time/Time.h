#pragma once
// Game time as components read it. Inside FixedUpdate the delta is the fixed
// step (0.02 s) and Time() is the fixed-step clock; elsewhere it is the frame's
// scaled delta. A time scale of 0 stops fixed steps, scaled waits and
// animations on scaled time; unscaled time keeps running.
#include <cstdint>

namespace engine {

struct TimeState {
    float    timeScale         = 1.0f;
    float    fixedDeltaTime    = 0.02f;
    float    maximumDeltaTime  = 1.0f / 3.0f;  // a longer frame (a hitch, a breakpoint) is clamped to this
    int      maxFixedSteps     = 8;            // per frame; time beyond that is dropped
    int      targetFrameRate   = 60;
    float    deltaTime         = 0;  // scaled, of the current frame
    float    unscaledDeltaTime = 0;
    double   time              = 0;  // scaled, at the start of the current frame
    double   unscaledTime      = 0;
    double   fixedTime         = 0;
    double   fixedAccumulator  = 0;
    uint64_t frameCount        = 0;
    bool     inFixedStep       = false;
};

class Time {
public:
    static float    DeltaTime();
    static float    UnscaledDeltaTime();
    static float    FixedDeltaTime();
    static float    GetTime();  // scaled seconds since start
    static float    UnscaledTime();
    static float    TimeScale();
    static void     SetTimeScale(float scale);
    static uint64_t FrameCount();
    static int      TargetFrameRate();
    static void     SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
