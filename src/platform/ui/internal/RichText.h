#pragma once
// The markup of interface texts, as the HUD's hits line uses it:
//
//   "<color=orange>5</color> Hits! Next hit damage increased by <color=#FFA500>150%</color>!"
//
// Tags: <color=VALUE>...</color> with VALUE "#RRGGBB", "#RRGGBBAA", "#RGB" or a
// colour name (quotes around it allowed), and <b>...</b> for bold. Tags nest.
// What is not a well-formed tag is text: "<3", an unknown tag, a colour that
// does not parse, a closing tag with nothing open. A tag left open runs to the
// end of the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct TextRun {
    std::string          text;
    std::optional<Color> color;  // none: the text's own colour
    bool                 bold                             = false;
    bool                 operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Runs of equal style, in order; neighbours of the same style are merged.
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text as the player reads it.
    static std::string Strip(std::string_view markup);
};

}  // namespace engine
