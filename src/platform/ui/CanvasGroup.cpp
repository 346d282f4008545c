#include "platform/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/UiFields.h"
#include "platform/ui/UiParts.h"

namespace engine {

float CanvasGroup::AlphaOf(const GameObject* object) {
    float alpha = 1;
    for (const GameObject* o = object; o; o = o->parent())
        if (const CanvasGroup* g = UiParts::Of(o).group; g && g->IsEnabled()) alpha *= g->alpha;
    return alpha;
}

const CanvasGroup* CanvasGroup::Disallowing(const GameObject* object, bool CanvasGroup::*flag) {
    for (const GameObject* o = object; o; o = o->parent())
        if (const CanvasGroup* g = UiParts::Of(o).group; g && g->IsEnabled() && !(g->*flag)) return g;
    return nullptr;
}

void CanvasGroup::Configure(const nlohmann::json& fields, const std::string& where) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string&    key   = it.key();
        const nlohmann::json& value = it.value();
        if (key == "type") continue;
        if (key == "alpha") alpha = UiFields::NumberIn(value, where, key, 0, 1);
        else if (key == "interactable") interactable = UiFields::Boolean(value, where, key);
        else if (key == "blocksRaycasts") blocksRaycasts = UiFields::Boolean(value, where, key);
        else UiFields::Unknown(where, key);
    }
}

}  // namespace engine
