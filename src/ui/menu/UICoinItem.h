#pragma once
// One coin of a coin fly-in (UICoinManager adds it to each coin image). Once
// launched it bursts out along `direction`, slowing down, and after `delayTime`
// homes in on the end point, speeding up to `moveSpeed`; the two movements add
// up while the burst still has speed. A coin that would pass the end point
// within a step lands exactly on it and stays there, visible, until launched
// again. Moves in fixed steps, in the units of the positions it is given
// (canvas pixels for interface objects).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class UICoinItem : public engine::Component {
public:
    engine::Vector3 direction{0, 1, 0};  // burst direction, a unit vector
    float           moveSpeed   = 0;     // burst start speed and top homing speed
    float           speedFactor = 0;     // burst deceleration and homing acceleration, per second
    float           delayTime   = 0;     // pause between the burst and the homing, seconds
    bool            isBegin     = false;
    engine::Vector3 beginPosition{};
    engine::Vector3 endPosition{};
    float           speedOne         = 0;  // current burst speed
    float           speedTwo         = 0;  // current homing speed
    float           delayTimeRuntime = 0;  // pause left

    void Init(engine::Vector3 beginPos, engine::Vector3 endPos);
    // True while the coin has not reached the end point (x and y; z is ignored).
    bool CheckEndPosition() const;
    // One movement step of `dt` seconds (the fixed step calls it).
    void Step(float dt);

    void FixedUpdate() override;
};
