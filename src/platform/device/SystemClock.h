#pragma once
// The device's local wall-clock time, to the second.
#include "platform/device/Clock.h"

namespace engine {

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

}  // namespace engine
