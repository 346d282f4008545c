/*
 * Turns an XML font description into glyph records and installs them on a bitmap font in one go.
 * Configure fills the two names, Awake calls Import, and Import reads the text from the assets
 * folder, passes it to BuildGlyphs and hands the finished table to the font. BuildGlyphs touches
 * no component state: it reports through its return value and `error`, and Import does the
 * logging. Because the font is reached last, a fault at an earlier step leaves its glyphs
 * unchanged.
 */
#include "combat/CustomFontImportor.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/io/DataFolder.h"
#include "platform/log/Debug.h"
#include "platform/render/XmlReader.h"
#include "platform/time/Runtime.h"

using engine::CharacterInfo;
using engine::XmlElement;

void CustomFontImportor::Register() { engine::ComponentRegistry::Add<CustomFontImportor>("CustomFontImportor"); }

void CustomFontImportor::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("font", font);
    bind.Field("textAsset", textAsset);
    bind.Finish();
}

std::optional<std::vector<CharacterInfo>> CustomFontImportor::BuildGlyphs(std::string_view   text,
                                                                          const std::string& name, std::string& error) {
    const engine::XmlDocument doc = engine::XmlDocument::Parse(text, name);
    if (!doc.Ok()) {
        error = doc.Error();
        return std::nullopt;
    }
    const XmlElement root = doc.Root("font");
    if (!root.Valid()) {
        error = name + ":" + std::to_string(doc.Root().Line()) + ": the document element is not <font>";
        return std::nullopt;
    }
    // Every value is a whole number; the first one missing or malformed ends the build.
    auto number = [&](const XmlElement& element, const char* attribute, int& out) {
        // `out` is written on success alone, so a caller must test the result before using it.
        if (const auto value = element.IntAttribute(attribute)) {
            out = *value;
            return true;
        }
        // The found value is added when the attribute exists but does not parse; a missing
        // attribute gets the first part of the message alone.
        error = name + ":" + std::to_string(element.Line()) + ": <" + std::string(element.Name()) + "> needs \"" +
                attribute + "\" as a whole number" +
                (element.Attribute(attribute) ? ", found \"" + std::string(*element.Attribute(attribute)) + "\"" : "");
        return false;
    };
    // Sizes, places and offsets are pixels of an atlas: a value past this is a broken description (and
    // would overflow the glyph's edges and a line's width).
    constexpr int kMaxPixels = 16384;
    auto          pixels     = [&](const XmlElement& element, const char* attribute, int& out) {
        if (!number(element, attribute, out)) return false;
        if (out >= -kMaxPixels && out <= kMaxPixels) return true;
        error = name + ":" + std::to_string(element.Line()) + ": <" + std::string(element.Name()) + "> \"" + attribute +
                "\" is " + std::to_string(out) + ", past " + std::to_string(kMaxPixels) + " pixels";
        return false;
    };
    const XmlElement common = root.Child("common");
    if (!common.Valid()) {
        error = name + ":" + std::to_string(root.Line()) + ": <font> has no <common> with the texture size";
        return std::nullopt;
    }
    int w = 0, h = 0;
    if (!pixels(common, "scaleW", w) || !pixels(common, "scaleH", h)) return std::nullopt;
    // `pixels` lets zero and negative values through, since offsets may be negative, so the size
    // needs its own check: it becomes the divisor of the texture coordinates below.
    if (w <= 0 || h <= 0) {
        error = name + ":" + std::to_string(common.Line()) + ": the texture size " + std::to_string(w) + " x " +
                std::to_string(h) + " is empty";
        return std::nullopt;
    }
    const float                W = static_cast<float>(w), H = static_cast<float>(h);
    std::vector<CharacterInfo> glyphs;
    for (const XmlElement& c : root.Child("chars").Children()) {
        if (!c.HasAttributes()) continue;
        int id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
        // The checks stop at the first failure, which keeps `error` on that attribute, and
        // returning drops the glyphs gathered so far. `id` goes through `number` because it is a
        // character index, not a distance in pixels.
        if (!number(c, "id", id) || !pixels(c, "x", x) || !pixels(c, "y", y) || !pixels(c, "width", width) ||
            !pixels(c, "height", height) || !pixels(c, "xoffset", xoffset) || !pixels(c, "yoffset", yoffset) ||
            !pixels(c, "xadvance", xadvance))
            return std::nullopt;
        // Texture rectangle with v counted from the bottom of the picture.
        const float   u = x / W, v = (H - y - height) / H, uw = width / W, vh = height / H;
        CharacterInfo info;
        info.index         = id;
        info.uvBottomLeft  = {u, v};
        info.uvBottomRight = {u + uw, v};
        info.uvTopLeft     = {u, v + vh};
        info.uvTopRight    = {u + uw, v + vh};
        info.minX          = xoffset;
        info.maxX          = xoffset + width;
        // `yoffset` runs downwards while the glyph box runs upwards, hence the signs: yoffset 4
        // and height 20 give minY -24 and maxY -4, still 20 apart.
        info.minY          = -yoffset - height;
        info.maxY          = -yoffset;
        info.advance       = xadvance;
        info.glyphWidth    = width;
        info.glyphHeight   = height;
        glyphs.push_back(info);
    }
    return glyphs;
}

void CustomFontImportor::Awake() { Import(); }

bool CustomFontImportor::Import() {
    if (font.empty() || textAsset.empty()) {
        engine::Debug::LogError("请设置font和textAsset.");
        return false;
    }
    const engine::DataFolder folder(engine::Runtime::Current().Settings().assetsRoot);
    const engine::TextFile   file = folder.ReadText(textAsset);
    if (!file.Ok()) {
        engine::Debug::LogError("CustomFontImportor: " + file.error);
        return false;
    }
    std::string error;
    auto        glyphs = BuildGlyphs(file.text, textAsset, error);
    if (!glyphs) {
        engine::Debug::LogError("CustomFontImportor: " + error);
        return false;
    }
    // The table is moved out here, so `glyphs` must not be read afterwards.
    engine::BitmapFont::Get(font).SetCharacterInfo(std::move(*glyphs));
    engine::Debug::Log("生成成功.");
    return true;
}
