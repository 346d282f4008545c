#include "app/bot/ThrowSolver.h"

#include <cmath>

namespace app::bot {
namespace {
constexpr double kPi        = 3.14159265358979323846;
constexpr double kLowestDeg = -45, kHighestDeg = 89;
constexpr double kLobDeg   = 62;  // a lob's preferred angle: steep enough to come down on a head
constexpr double kLineDrag = 2;
constexpr double kDragToA  = 5;

bool InBands(double degrees) { return degrees >= kLowestDeg && degrees <= kHighestDeg; }
}  // namespace

bool SolveThrow(const ThrowRequest& r, ThrowAim& aim) {
    const double dx = r.target.x - r.launch.x, dy = r.target.y - r.launch.y;
    if (dx <= 0.05) return false;  // behind the hand: no throw goes backwards
    if (r.locusType == 1) {
        const double angle = std::atan2(dy, dx) * 180 / kPi;
        if (!InBands(angle)) return false;
        aim = {angle, kLineDrag, std::hypot(dx, dy) / (10.0 * r.power)};
        return true;
    }
    const double g = r.gravity;
    if (r.lob) {
        // The speed that carries the lob angle there; when that is too much, the steep way at full strength.
        const double theta = kLobDeg * kPi / 180, c = std::cos(theta);
        const double drop = dx * std::tan(theta) - dy;
        if (drop > 0) {
            const double speed = std::sqrt(g * dx * dx / (2 * c * c * drop));
            const double drag  = speed / (kDragToA * r.power);
            if (drag > 1.05 && drag <= kMaxDrag) {
                aim = {kLobDeg, drag, dx / (speed * c)};
                return true;
            }
        }
    }
    const double drag  = r.lob ? kMaxDrag : kFlatDrag;
    const double speed = kDragToA * drag * r.power, s2 = speed * speed;
    const double root = s2 * s2 - g * (g * dx * dx + 2 * dy * s2);
    if (root < 0) return false;  // beyond reach
    const double tanTheta = (s2 + (r.lob ? 1 : -1) * std::sqrt(root)) / (g * dx);
    const double theta    = std::atan(tanTheta);
    const double angle    = theta * 180 / kPi;
    if (!InBands(angle)) return false;
    aim = {angle, drag, dx / (speed * std::cos(theta))};
    return true;
}

double FlightSeconds(double pathTime, float motionSpeed, float fixedStep) {
    if (motionSpeed <= 0) return 0;
    return pathTime / (motionSpeed / 100.0) * fixedStep;
}

}  // namespace app::bot
