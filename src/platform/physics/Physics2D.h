#pragma once
// Queries and settings of the current runtime's physics world, for game code:
//
//   Vector2 g = Physics2D::Gravity();                       // (0, -9.81) unless changed
//   auto hits = Physics2D::OverlapPoint(camera.ScreenToWorldPoint(touch.position));
//   if (!hits.empty() && hits[0]->name() == "Player") ...   // the nearest collider
//
// Without a PhysicsWorld in the runtime the queries find nothing, Gravity() is
// the default and SetGravity() logs a warning.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    // Every collider under the point, triggers included, nearest first (lowest z,
    // then the earliest made).
    static std::vector<Collider2D*> OverlapPoint(Vector2 worldPoint);

    static Vector2 Gravity();
    static void    SetGravity(Vector2 gravity);
};

}  // namespace engine
