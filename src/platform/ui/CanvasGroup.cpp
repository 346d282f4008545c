/*
 * Combines group settings by walking up from an object through its parents: AlphaOf multiplies
 * along the whole chain, while Disallowing stops at the nearest group that has the flag off.
 */
#include "platform/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiParts.h"

namespace engine {

float CanvasGroup::AlphaOf(const GameObject* object) {
    // Starts at 1, the result without groups; two nested groups at 0.5 give 0.25.
    float alpha = 1;
    for (const GameObject* o = object; o; o = o->parent())
        if (const CanvasGroup* g = UiParts::Of(o).group; g && g->IsEnabled()) alpha *= g->alpha;
    return alpha;
}

// `flag` selects which bool is tested, so one walk serves them all.
const CanvasGroup* CanvasGroup::Disallowing(const GameObject* object, bool CanvasGroup::*flag) {
    for (const GameObject* o = object; o; o = o->parent())
        if (const CanvasGroup* g = UiParts::Of(o).group; g && g->IsEnabled() && !(g->*flag)) return g;
    return nullptr;
}

void CanvasGroup::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("alpha", alpha).In(0, 1);
    bind.Field("blocksRaycasts", blocksRaycasts);
    bind.Field("interactable", interactable);
    bind.Finish();
}

}  // namespace engine
