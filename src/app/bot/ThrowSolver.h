#pragma once
// How a player lands a throw: the angle and the pull that carry the weapon
// from where it leaves the hand to a point, along the curve the aim dots draw
// (see combat/ParabolaRay.h):
//
//   parabola  p(t) = launch + v t - (0, g t^2 / 2),  |v| = 5 drag power, drag at most 3.2
//   line      p(t) = launch + v t,                   |v| = 10 power, any drag above 1
//
//   ThrowAim aim;
//   if (SolveThrow({.locusType = 0, .launch = tip, .target = head, .power = 1, .gravity = 9.81f}, aim))
//       host.PlanThrow(aim.angle, aim.drag, from, to);
//
// A parabola has two ways to a reachable point; `lob` asks for the steep one
// (over a shield, onto a head), otherwise the flat one, thrown a little under
// full strength so that an unsteady hand errs both ways. `pathTime` is the
// curve's own time at the target; a weapon covers MotionSpeed / 100 of it per
// physics step, which FlightSeconds turns into game seconds.
#include "platform/core/Math.h"

namespace app::bot {

struct ThrowRequest {
    int             locusType = 0;  // 0 parabola, 1 straight line
    engine::Vector2 launch{};
    engine::Vector2 target{};
    float           power   = 1;
    float           gravity = 9.81f;
    bool            lob     = false;
};

struct ThrowAim {
    double angle    = 0;  // degrees, 0 to the right, counter-clockwise, inside the throwing bands
    double drag     = 0;  // world units from the pivot
    double pathTime = 0;
};

inline constexpr double kMaxDrag  = 3.2;   // full strength
inline constexpr double kFlatDrag = 3.05;  // the flat throw's pull

// False when the target is out of reach or outside the angles a throw may take.
bool   SolveThrow(const ThrowRequest& request, ThrowAim& aim);
double FlightSeconds(double pathTime, float motionSpeed, float fixedStep);

}  // namespace app::bot
