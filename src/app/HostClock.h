#pragma once
// The device clock the game sees: the system's local time, or the moment given
// with --now, running on with the game's unscaled time; the script's "clock +S"
// jumps it ahead.
#include <cstdint>
#include <functional>

#include "platform/device/Clock.h"
#include "platform/device/DateTime.h"
#include "platform/device/SystemClock.h"

namespace app {

class HostClock final : public engine::Clock {
public:
    // `elapsed` reports the unscaled game seconds of the current launch.
    HostClock(std::optional<engine::DateTime> start, std::function<double()> elapsed)
        : start(start), elapsedSeconds(std::move(elapsed)) {}

    engine::DateTime Now() const override {
        if (!start) return system.Now().AddSeconds(jump);
        return start->AddSeconds(jump + carried + static_cast<int64_t>(elapsedSeconds()));
    }
    void Jump(int64_t seconds) { jump += seconds; }
    // A relaunch starts counting game time from zero again; keep what passed.
    void CarryOver(double seconds) { carried += static_cast<int64_t>(seconds); }

private:
    std::optional<engine::DateTime> start;
    std::function<double()>         elapsedSeconds;
    engine::SystemClock             system;
    int64_t                         jump    = 0;
    int64_t                         carried = 0;
};

}  // namespace app
