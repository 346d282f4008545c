/*
 * Works out the sizeDelta that gives an object its preferred size under its current anchors. The
 * size comes from the layout group or Text on the same object, and the transform is driven only
 * when the result differs from what it already has.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

void ContentSizeFitter::Fit(RectTransform& rt, const Rect& parentRect) {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    Vector2        preferred;
    Rect           current = rt.PlaceIn(parentRect).rect;
    const UiParts& parts   = rt.Parts();
    Text*          text    = nullptr;
    for (Graphic* g : parts.graphics)
        if (!text) text = dynamic_cast<Text*>(g);
    // An enabled layout group wins over a Text; with neither enabled, the object keeps its size.
    if (parts.layout && parts.layout->IsEnabled())
        preferred = parts.layout->PreferredSize(current);
    else if (text && text->IsEnabled())
        preferred = text->PreferredSize();
    else
        return;
    // sizeDelta adds to the span between the anchors, so the span is taken off: anchors 0 to 1 in
    // a parent 400 wide with a preferred width of 300 give 300 - 400 = -100.
    Vector2 span{(rt.anchorMax().x - rt.anchorMin().x) * parentRect.width,
                 (rt.anchorMax().y - rt.anchorMin().y) * parentRect.height};
    Vector2 size = rt.sizeDelta();
    if (horizontalFit == FitMode::PreferredSize) size.x = preferred.x - span.x;
    if (verticalFit == FitMode::PreferredSize) size.y = preferred.y - span.y;
    if (size != rt.sizeDelta()) rt.Drive(rt.anchorMin(), rt.anchorMax(), rt.anchoredPosition(), size);
}

void ContentSizeFitter::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Choice("horizontalFit", horizontalFit,
                {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
    bind.Choice("verticalFit", verticalFit,
                {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
    bind.Finish();
}

}  // namespace engine
