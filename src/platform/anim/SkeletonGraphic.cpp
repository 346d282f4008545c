#include "platform/anim/SkeletonGraphic.h"

#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace engine {

Affine2D SkeletonGraphic::SkeletonToCanvas() const {
    return WorldMatrix(*transform()) * Affine2D::Scaling({pixelsPerUnit, pixelsPerUnit});
}

void SkeletonGraphic::DrawOnCanvas(Graphics& graphics, const Affine2D& elementToCanvas, float alpha, SortKey sort) {
    // Frame numbers start at 1 once the runtime ticks; 0 stays "never".
    canvasFrame = Time::FrameCount();
    if (!skeleton) return;
    Color tint = color;
    tint.a *= alpha;
    drawer.Draw(graphics, *skeleton, elementToCanvas * Affine2D::Scaling({pixelsPerUnit, pixelsPerUnit}),
                DrawSpace::Canvas, sort, tint);
}

void SkeletonGraphic::Render(Graphics& graphics) {
    if (!skeleton || (canvasFrame != 0 && canvasFrame == Time::FrameCount())) return;
    drawer.Draw(graphics, *skeleton, SkeletonToCanvas(), DrawSpace::Canvas, {sortingLayer, sortingOrder, 0}, color);
}

bool SkeletonGraphic::ConfigureField(const std::string& key, const nlohmann::json& value, const std::string& where) {
    if (key != "pixelsPerUnit") return false;
    if (!value.is_number() || value.get<float>() <= 0) throw TemplateError(where + ": expected a number above 0");
    pixelsPerUnit = value.get<float>();
    return true;
}

}  // namespace engine
