#pragma once
// Settings for an object and everything below it: `alpha` fades the whole
// subtree (groups multiply), `interactable` false makes every button below
// non-interactable (they show their disabled look), `blocksRaycasts` false
// lets touches pass through the subtree as if it were not there. An alpha of
// 0 hides a subtree but does not stop it taking touches; switch
// blocksRaycasts off for that, or deactivate the object.
//
// One group per object counts. Layout fields: "alpha" (0..1), "interactable",
// "blocksRaycasts".
#include "platform/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha          = 1;
    bool  interactable   = true;
    bool  blocksRaycasts = true;

    // Over `object` and its ancestors, counting enabled groups only.
    static float AlphaOf(const GameObject* object);
    // The first enabled group at or above `object` that forbids it, or null.
    static const CanvasGroup* Disallowing(const GameObject* object, bool CanvasGroup::*flag);

    void Configure(const nlohmann::json& fields, const std::string& where) override;
};

}  // namespace engine
