#pragma once
// Registers every game component by its type name, so that the start-up scene,
// the level scene and the templates can name them. The host calls it once,
// after the engine's own components are registered.
void RegisterGameComponents();
