#pragma once
// Registers every engine component by its type name (render, interface,
// physics, animation, audio), so that templates, scenes and layouts can name
// them. The game's composition root calls it once per process; engine tests
// and benchmarks that build templates call it before they do. Safe to call
// more than once.
namespace engine {

void RegisterEngineComponents();

}  // namespace engine
