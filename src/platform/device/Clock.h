#pragma once
// Where "now" comes from. The game asks the host's clock, never the system
// directly, so that a run can start at a given moment (--now) and jump ahead (the
// automation script's "clock +S") without waiting.
//
//   SystemClock real;                                   // the device's local time
//   FixedClock  test(DateTime::Parse("2024-02-28 23:59:00"));
//   test.Advance(120);                                  // now 2024-02-29 00:01:00
#include "platform/device/DateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock()             = default;
    virtual DateTime Now() const = 0;
};

}  // namespace engine
