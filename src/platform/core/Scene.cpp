#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

}  // namespace engine
