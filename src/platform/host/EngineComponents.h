#pragma once
// Registers every engine component by its type name (render, interface,
// physics, animation, audio), so that templates, scenes and layouts can name
// them. The application calls it at start; tests that build templates call it
// once before they do. Safe to call more than once.
namespace engine {

void RegisterEngineComponents();

}  // namespace engine
