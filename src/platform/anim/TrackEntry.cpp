/*
 * Maps running track time to a position in the animation: at 2.5 s, a 1 s animation gives 0.5
 * looped, 1 otherwise.
 */
#include "platform/anim/TrackEntry.h"

#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
    float duration = animation->duration;
    // Also keeps fmod from a zero divisor, which would yield NaN.
    if (duration <= 0) return 0;
    if (!loop) return std::fmin(trackTime, duration);
    return std::fmod(trackTime, duration);
}

}  // namespace engine
