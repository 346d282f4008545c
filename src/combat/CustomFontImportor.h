#pragma once
// Builds a bitmap font's glyph table from its description (BMFont XML) when it
// is created, so that texts drawn with the font (the HUD's combo number) find
// their glyphs from the first frame.
//
//   {"type": "CustomFontImportor", "font": "fonts/ComboDigits.png", "textAsset": "fonts/ComboDigits.xml"}
//
// `font` names the font by its atlas picture (BitmapFont::Get), `textAsset` is
// the description in the assets folder. The description needs `font/common`
// with the atlas size (`scaleW`, `scaleH`) and one element per glyph under
// `font/chars` with whole-number `id`, `x`, `y`, `width`, `height`, `xoffset`,
// `yoffset` and `xadvance` (each but `id` at most 16384 pixels either way); elements without attributes are skipped and
// anything else is ignored. A fault (broken XML, a missing value) is logged
// with the file and line and leaves the font as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/BitmapFont.h"

class CustomFontImportor : public engine::Component {
public:
    std::string font;       // the atlas picture the font is named after
    std::string textAsset;  // the description's path in the assets folder

    // The glyph table of a description; empty with `error` set ("<name>:<line>: ...") on a fault.
    static std::optional<std::vector<engine::CharacterInfo>> BuildGlyphs(std::string_view text, const std::string& name,
                                                                         std::string& error);

    // Builds the glyph table now (creation does it once); false, with a log line, on a fault.
    bool Import();

    void        Awake() override;
    void        Configure(const nlohmann::json& fields, const std::string& where) override;
    static void Register();
};
