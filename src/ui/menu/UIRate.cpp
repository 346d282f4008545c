/*
 * Shows a rating as a row of star buttons and remembers the last one tapped in chosen. Configure
 * must supply the star count before Bind runs, since Bind looks up that many buttons; until a tap,
 * the stars keep their layout pictures.
 */
#include "ui/menu/UIRate.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/UiImage.h"

void UIRate::Register() { engine::ComponentRegistry::Add<UIRate>("UIRate"); }

void UIRate::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("stars", stars).In(1, 10);
    bind.Custom("starBtnSpr", [this](const engine::FieldValue& value) {
        const nlohmann::json& j = value.Json();
        // Exactly two paths are required because StarBtnAction indexes entries 0 and 1 directly.
        if (!j.is_array() || j.size() != 2 || !j[0].is_string() || !j[1].is_string())
            value.Fail("two picture paths: the filled star, the empty one");
        starBtnSpr = {j[0].get<std::string>(), j[1].get<std::string>()};
    });
    bind.Finish();
}

void UIRate::ResolveReferences(engine::GameObject*) { Bind(); }
void UIRate::Awake() { Bind(); }

void UIRate::Bind() {
    // Both ResolveReferences and Awake come here; without this check each star would get its
    // listener twice.
    if (bound) return;
    starBtn.clear();
    for (int i = 0; i < stars; ++i) {
        engine::Button* star = engine::FindNode<engine::Button>(this, "Star" + std::to_string(i + 1));
        star->onClick.AddListener([this, i] { StarBtnAction(i); });
        starBtn.emplace_back(star);
    }
    bound = true;
}

void UIRate::StarBtnAction(int index) {
    chosen = index;
    // A tap on "Star3" passes index 2, so stars 0 to 2 are filled and the later ones emptied.
    for (size_t i = 0; i < starBtn.size(); ++i)
        if (engine::Button* star = starBtn[i].Get())
            if (auto* image = star->GetComponent<engine::UiImage>())
                image->SetSprite(starBtnSpr[static_cast<int>(i) <= index ? 0 : 1]);
}
