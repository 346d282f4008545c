/*
 * Forwards each call to the world that PhysicsWorld::Find() returns for the current runtime. It
 * looks the world up every time instead of keeping a pointer, so a change of runtime is noticed at
 * the next call.
 */
#include "platform/physics/Physics2D.h"

#include "platform/log/Debug.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPoint(Vector2 worldPoint) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->OverlapPoint(worldPoint) : std::vector<Collider2D*>{};
}

Vector2 Physics2D::Gravity() {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->Gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->SetGravity(gravity);
    else
        Debug::LogWarning("Physics2D::SetGravity: this runtime has no physics world");
}

}  // namespace engine
