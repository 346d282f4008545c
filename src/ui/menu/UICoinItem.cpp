/*
 * Moves one coin by adding up two motions, a burst that loses speed and a pull toward the end
 * point that gains it. Init resets both and places the coin; each fixed step then advances it
 * until x and y match the end point.
 */
#include "ui/menu/UICoinItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace {

// Equal up to the float's own rounding (relative 1e-6, and a tiny absolute floor).
bool Approximately(float a, float b) {
    return std::fabs(a - b) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
}

}  // namespace

void UICoinItem::Init(engine::Vector3 beginPos, engine::Vector3 endPos) {
    beginPosition = beginPos;
    isBegin       = true;
    transform()->SetPosition(beginPos);
    endPosition      = endPos;
    speedTwo         = 0;
    delayTimeRuntime = delayTime;
    speedOne         = moveSpeed;
    gameObject()->SetActive(true);
}

bool UICoinItem::CheckEndPosition() const {
    const engine::Vector3 p = transform()->Position();
    return !Approximately(p.x, endPosition.x) || !Approximately(p.y, endPosition.y);
}

void UICoinItem::FixedUpdate() { Step(engine::Time::FixedDeltaTime()); }

void UICoinItem::Step(float dt) {
    if (!isBegin || !CheckEndPosition()) return;
    engine::Transform* t = transform();
    if (speedOne > 0) {
        t->Translate(direction * (speedOne * dt));
        speedOne = std::max(0.0f, speedOne - dt * speedFactor);
    }
    // The pause runs alongside the burst, not after it. Because 0 still counts as waiting, even a
    // delay of 0 holds the pull back for one step.
    if (delayTimeRuntime >= 0) {
        delayTimeRuntime -= dt;
        return;
    }
    speedTwo = std::min(moveSpeed, speedTwo + dt * speedFactor);
    if (speedTwo <= 0) return;
    engine::Vector3 d = endPosition - t->Position();
    d.z               = 0;
    t->Translate(d.Normalized() * (speedTwo * dt));
    engine::Vector3 after = endPosition - t->Position();
    after.z               = 0;
    // A negative dot product means the end point now lies behind: with 3 units left and a step of
    // 5, d is 3, after is -2 and the product is -6.
    if (after.x * d.x + after.y * d.y < 0) {
        // Passed the end point within this step: land on it.
        const float z = t->Position().z;
        t->SetPosition({endPosition.x, endPosition.y, z});
    }
}
