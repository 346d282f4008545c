#pragma once
// How many canvas pixels one canvas unit covers. With "ScaleWithScreenSize"
// a layout made for the reference resolution (1920 x 1080) keeps its look on
// other canvas sizes: the factor follows the width (match 0), the height
// (match 1) or a blend in between, taken in log space so that halving one side
// and doubling the other cancel out:
//
//   factor = 2 ^ lerp(log2(w / refW), log2(h / refH), match)
//
// The canvas's root rectangle is then (w / factor) x (h / factor) units.
// "ConstantPixelSize" uses `scaleFactor` as it is.
//
// Layout fields: "uiScaleMode" ("ScaleWithScreenSize" or "ConstantPixelSize"),
// "referenceResolution" ([w, h]), "matchWidthOrHeight" (0..1), "scaleFactor".
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ScaleWithScreenSize, ConstantPixelSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2   referenceResolution{1920, 1080};
    float     matchWidthOrHeight = 0;
    float     scaleFactor        = 1;

    // The factor for a canvas of `canvasPixels`.
    float ScaleFor(Vector2 canvasPixels) const;

    void Configure(const nlohmann::json& fields, const std::string& where) override;
};

}  // namespace engine
