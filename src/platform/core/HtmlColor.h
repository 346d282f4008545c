#pragma once
// Colours written as in HTML: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex,
// any case) or one of the usual names ("red", "cyan", "grey", "orange", ...).
// The damage numbers, rich-text colour tags and templates use it.
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

class HtmlColor {
public:
    // nullopt when the text is none of the forms above.
    static std::optional<Color> Parse(std::string_view text);
};

}  // namespace engine
