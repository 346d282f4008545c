/*
 * Hands each engine module its own turn to register component types; the bodies live with the
 * modules, so a new module's registration is added here.
 */
#include "platform/host/EngineComponents.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Ui.h"

namespace engine {

void RegisterEngineComponents() {
    RenderSystem::RegisterComponents();
    RegisterUiComponents();
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    AudioSource::Register();
}

}  // namespace engine
