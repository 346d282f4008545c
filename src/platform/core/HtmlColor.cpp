/*
 * Turns colour text into a Color, or nullopt when it cannot be read. Text starting with # is
 * checked and decoded as hex digits; anything else is lowercased and looked up in a fixed table.
 * Both routes end in Color::FromBytes.
 */
#include "platform/core/HtmlColor.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

struct NamedColor {
    const char* name;
    uint32_t    rgb;
};

// Names must be written in lowercase, because the input is lowercased before an exact comparison.
constexpr NamedColor kNames[] = {
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},    {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0}, {"grey", 0x808080},   {"gray", 0x808080},    {"black", 0x000000},    {"orange", 0xFFA500},
    {"brown", 0xA52A2A},  {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000},    {"navy", 0x000080},
    {"teal", 0x008080},   {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Color> HtmlColor::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower(text);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const NamedColor& n : kNames) {
            // Orange, 0xFFA500, splits into 255, 165 and 0; alpha stays at its default of 255.
            if (lower == n.name) return Color::FromBytes((n.rgb >> 16) & 0xFF, (n.rgb >> 8) & 0xFF, n.rgb & 0xFF);
        }
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    // Checking every digit first means the -1 from HexDigit never reaches the arithmetic below.
    for (char c : hex)
        if (HexDigit(c) < 0) return std::nullopt;
    // Alpha starts opaque and is overwritten only by the four and eight digit forms.
    uint8_t channel[4] = {0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        // One digit a channel: "#F80" is "#FF8800".
        for (size_t i = 0; i < hex.size(); ++i) channel[i] = static_cast<uint8_t>(HexDigit(hex[i]) * 17);
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size() / 2; ++i)
            channel[i] = static_cast<uint8_t>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
    } else {
        // Other lengths end here, including a lone # with no digits.
        return std::nullopt;
    }
    return Color::FromBytes(channel[0], channel[1], channel[2], channel[3]);
}

}  // namespace engine
