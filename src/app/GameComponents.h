#pragma once
// Registers every game component by its type name, so that the start-up scene,
// the level scene and the templates can name them. GameRuntime::Build calls it
// once per process, after the engine's own components are registered.
void RegisterGameComponents();
