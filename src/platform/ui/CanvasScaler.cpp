#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/ui/UiFields.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 canvasPixels) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || canvasPixels.x <= 0 || canvasPixels.y <= 0)
        return 1.0f;
    float logWidth  = std::log2(canvasPixels.x / referenceResolution.x);
    float logHeight = std::log2(canvasPixels.y / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::Configure(const nlohmann::json& fields, const std::string& where) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string&    key   = it.key();
        const nlohmann::json& value = it.value();
        if (key == "type") continue;
        if (key == "uiScaleMode") {
            uiScaleMode = UiFields::Choice(value, where, key, {"ScaleWithScreenSize", "ConstantPixelSize"}) == 0
                              ? ScaleMode::ScaleWithScreenSize
                              : ScaleMode::ConstantPixelSize;
        } else if (key == "referenceResolution") {
            referenceResolution = UiFields::Pair(value, where, key);
            if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
                UiFields::Expected(value, where, key, "a width and a height above 0");
        } else if (key == "matchWidthOrHeight") {
            matchWidthOrHeight = UiFields::NumberIn(value, where, key, 0, 1);
        } else if (key == "scaleFactor") {
            scaleFactor = UiFields::Number(value, where, key);
            if (scaleFactor <= 0) UiFields::Expected(value, where, key, "a number above 0");
        } else {
            UiFields::Unknown(where, key);
        }
    }
}

}  // namespace engine
