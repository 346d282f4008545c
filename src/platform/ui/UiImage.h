#pragma once
// A picture in the interface (layout type "Image"; the C++ name differs only
// because engine::Image is the render module's pixel buffer). It covers its
// RectTransform with `sprite`, tinted by `color`; without a sprite it is a
// solid rectangle of `color` (panels, dimming masks, touch blockers).
//
//   Simple  the sprite stretched over the rectangle (or fitted inside it with
//           preserveAspect)
//   Sliced  nine pieces: the corners keep their size (`border`, sprite
//           pixels), edges and centre stretch; for panels and buttons of any size
//   Filled  only `fillAmount` (0..1) of it: "Horizontal" (origin 0 left, 1
//           right), "Vertical" (0 bottom, 1 top) or "Radial360" (origin 0
//           bottom, 1 right, 2 top, 3 left; clockwise or not), for bars and
//           cool-down dials
//
//   icon->SetSprite("art/ui/icon_coin.svg");
//   bar->fillAmount = kills / float(maxKills);
//
// Layout fields, besides "color" and "raycastTarget": "sprite" (asset path; a
// missing file is logged, naming the node, and leaves no sprite), "imageType"
// ("Simple", "Sliced", "Filled"; "type" names the component), "border"
// ([left, right, top, bottom] or one number), "fillMethod", "fillAmount",
// "fillOrigin", "fillClockwise", "preserveAspect".
#include <string_view>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectOffset.h"

namespace engine {

class UiImage final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    const Sprite* sprite = nullptr;
    Type          type   = Type::Simple;
    RectOffset    border;  // sprite pixels, for Sliced
    FillMethod    fillMethod     = FillMethod::Horizontal;
    float         fillAmount     = 1;
    int           fillOrigin     = 0;
    bool          fillClockwise  = true;
    bool          preserveAspect = false;
    // Drawn instead of `sprite` while set: a Button's pressed or disabled sprite.
    const Sprite* overrideSprite = nullptr;

    // Loads the sprite from an asset path; false (logged) when it is missing.
    bool          SetSprite(std::string_view path);
    const Sprite* ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }

    void Draw(Graphics& graphics, const Affine2D& toCanvas, const Rect& rect, float alpha, SortKey sort) override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

private:
    void DrawSliced(Graphics& graphics, const Sprite& art, const Affine2D& toCanvas, Rect rect, Color tint,
                    SortKey sort);
};

}  // namespace engine
