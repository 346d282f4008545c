// Bitmap-font descriptions (fonts/*.xml, BMFont XML): the glyph table built as
// the font importer builds it, handed to the font and measured with a line of
// text, as the HUD's combo number is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "combat/CustomFontImportor.h"
#include "platform/log/Debug.h"
#include "platform/render/BitmapFont.h"

// A missing glyph is logged once per font, so once per run here: kept off the fuzzer's output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string            error;
    auto                   glyphs = CustomFontImportor::BuildGlyphs(text, "fonts/Fuzz.xml", error);
    if (!glyphs) {
        (void)error.size();
        return 0;
    }
    engine::BitmapFont font("fonts/Fuzz.png");
    font.SetCharacterInfo(std::move(*glyphs));
    (void)font.BlockSize("0123456789\nx9", 48);
    (void)font.BlockSize(text.substr(0, 64), 32);
    return 0;
}
