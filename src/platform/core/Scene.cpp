/*
 * Gives each scene a serial from a process-wide counter that starts at 1.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace engine {

namespace {
uint64_t nextSerial = 1;
}  // namespace

Scene::Scene(std::string name) : sceneName(std::move(name)), serial(nextSerial++) {}
Scene::~Scene() = default;

}  // namespace engine
