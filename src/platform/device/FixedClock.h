#pragma once
// A clock that shows what it was set to and moves only when told: for --now, the
// script's "clock +S" and tests.
#include "platform/device/Clock.h"

#include <cstdint>

namespace engine {

class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime now) : now(now) {}

    DateTime Now() const override { return now; }
    void     Set(DateTime value) { now = value; }
    void     Advance(std::int64_t seconds) { now = now.AddSeconds(seconds); }  // negative goes back

private:
    DateTime now;
};

}  // namespace engine
