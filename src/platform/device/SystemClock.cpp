#include "platform/device/SystemClock.h"

#include <algorithm>
#include <ctime>

namespace engine {

DateTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm           local{};
    localtime_r(&now, &local);
    // tm_sec is 60 during a leap second, which DateTime does not have.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    std::min(local.tm_sec, 59));
}

}  // namespace engine
