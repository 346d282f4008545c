/*
 * Creates and destroys scenes here, where GameObject is complete, as deleting the roots requires.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : sceneName(std::move(name)) {}
Scene::~Scene() = default;

}  // namespace engine
