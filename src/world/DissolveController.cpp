/*
 * Fades one sprite out by driving its alpha from a growing threshold. Configure keeps a node name,
 * ResolveReferences turns it into a renderer, and Start falls back to the object's own renderer
 * before FixedUpdate begins the fade.
 */
#include "world/DissolveController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/FindNode.h"

using namespace engine;

void DissolveController::Register() { ComponentRegistry::Add<DissolveController>("DissolveController"); }

void DissolveController::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("renderer", rendererName);  // empty: the object's own renderer
    bind.Finish();
}

void DissolveController::ResolveReferences(GameObject*) {
    if (!rendererName.empty()) renderer = FindNode<SpriteRenderer>(this, rendererName);
}

void DissolveController::Start() {
    if (!renderer) renderer = GetComponent<SpriteRenderer>();
    offset = 0;
}

void DissolveController::FixedUpdate() {
    SpriteRenderer* target = renderer.Get();
    if (!target) return;
    // Recorded before offset grows, so the first step still draws the sprite at alpha 1 and
    // DissolveThreshold() matches what is on the sprite.
    appliedThreshold = offset;
    target->color.a  = 1 - appliedThreshold;
    offset           = std::min(offset + Time::DeltaTime(), 1.0f);
}
