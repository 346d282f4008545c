/*
 * Works out the canvas scale, either as a fixed factor or as a blend of the width and height
 * ratios to a reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 canvasPixels) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || canvasPixels.x <= 0 || canvasPixels.y <= 0)
        return 1.0f;
    float logWidth  = std::log2(canvasPixels.x / referenceResolution.x);
    float logHeight = std::log2(canvasPixels.y / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: double width and half height at a match of
    // 0.5 give 1 and -1, so 0 and a factor of 1, where a plain average gives 1.25.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("matchWidthOrHeight", matchWidthOrHeight).In(0, 1);
    bind.Custom("referenceResolution", [&](const FieldValue& value) {
        const auto size = value.As<Vector2>();
        if (size.x <= 0 || size.y <= 0) value.Fail("a width and a height above 0");
        referenceResolution = size;
    });
    bind.Field("scaleFactor", scaleFactor).Above(0);
    bind.Choice(
        "uiScaleMode", uiScaleMode,
        {{"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}, {"ConstantPixelSize", ScaleMode::ConstantPixelSize}});
    bind.Finish();
}

}  // namespace engine
