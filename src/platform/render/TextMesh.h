#pragma once
// Text in the world (the floating damage numbers): UTF-8, '\n' breaks lines,
// placed by `anchor` around the object's position and turned and scaled with
// it. The em height is fontSize * characterSize / 10 world units, so font size
// 10 at character size 1 is one unit tall. Text is rasterised for the size it
// covers on screen, so it stays sharp while it grows.
//
//   auto* number = obj->AddComponent<TextMesh>();
//   number->text = "120"; number->fontSize = 60; number->characterSize = 0.1f;
//   number->color = *HtmlColor::Parse("#FF0000");
//
// The font defaults to fonts/DejaVuSans.ttf in the assets folder.
// Template fields: "text", "font" (asset path), "fontSize" (whole number),
// "characterSize", "color", "anchor" ("MiddleCenter", "UpperLeft", ...),
// "lineSpacing", "outlineWidth" (in font pixels, like fontSize),
// "outlineColor", "sortingLayer", "sortingOrder".
#include <string>

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"

namespace engine {

class BitmapFont;

class TextMesh final : public Renderer {
public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    std::string text;
    const Font* font          = nullptr;  // null: the default font, loaded on first draw
    int         fontSize      = 13;
    float       characterSize = 1;
    Color       color;
    TextAnchor  anchor       = TextAnchor::MiddleCenter;
    float       lineSpacing  = 1;
    float       outlineWidth = 0;
    Color       outlineColor = Color::Black();
    // Set: drawn with this font's glyph pictures, one line height per em (see
    // BitmapFont.h); no outline, `font` unused.
    const BitmapFont* bitmapFont = nullptr;

    void        Render(Graphics& graphics) override;
    void        Configure(const nlohmann::json& fields, const std::string& where) override;
    static void Register();
};

}  // namespace engine
