#pragma once
// Sizes its object to what it holds, on the axes set to "PreferredSize": the
// preferred size of the layout group on the same object (children, spacing
// and padding), or else of its Text. A scroll view's content uses it to grow
// with its entries. Applied in the canvas's layout pass, before the object is
// placed, so a growing list keeps the pivot where the anchors put it.
//
// Layout fields: "horizontalFit", "verticalFit" ("Unconstrained" or "PreferredSize").
#include "platform/core/Component.h"
#include "platform/render/Rect.h"

namespace engine {

class RectTransform;

class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit   = FitMode::Unconstrained;

    // Sets the size of `rt` (on this object) for a parent rectangle `parentRect`.
    void Fit(RectTransform& rt, const Rect& parentRect);

    void Configure(const nlohmann::json& fields, const std::string& where) override;
};

}  // namespace engine
