/*
 * Adds each present's duration to a running total, so several presents between two takes count
 * together.
 */
#include "platform/host/PresentTimer.h"

#include <chrono>

namespace engine {

void PresentTimer::Present() {
    const auto start = std::chrono::steady_clock::now();
    inner->Present();
    presentMicros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace engine
