/*
 * Reads and writes the clock of the current runtime, which must exist; within a fixed step the two
 * deltas and GetTime switch to the fixed-step values.
 */
#include "platform/time/Time.h"

#include "platform/time/Runtime.h"

namespace engine {
namespace {
TimeState& T() { return Runtime::Current().Timing(); }
}  // namespace

float    Time::DeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float    Time::UnscaledDeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime; }
float    Time::FixedDeltaTime() { return T().fixedDeltaTime; }
float    Time::GetTime() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float    Time::UnscaledTime() { return static_cast<float>(T().unscaledTime); }
float    Time::TimeScale() { return T().timeScale; }
// A negative scale becomes 0, so scaled time can stop but not run backwards.
void     Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::FrameCount() { return T().frameCount; }
int      Time::TargetFrameRate() { return T().targetFrameRate; }
void     Time::SetTargetFrameRate(int framesPerSecond) { T().targetFrameRate = framesPerSecond; }

}  // namespace engine
