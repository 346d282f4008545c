#pragma once
// Reading the template values of the render and interface components. Each
// reader throws TemplateError naming `where` and the field, with what it found.
// Not for game code: game components read their fields with the io module's
// JsonCursor.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/render/Font.h"

namespace engine {

class RenderFields {
public:
    static float       Number(const nlohmann::json& value, const std::string& where, const std::string& key);
    static int         Integer(const nlohmann::json& value, const std::string& where, const std::string& key);
    static bool        Boolean(const nlohmann::json& value, const std::string& where, const std::string& key);
    static std::string Text(const nlohmann::json& value, const std::string& where, const std::string& key);
    // "#RRGGBB(AA)", a colour name, or [r, g, b] / [r, g, b, a] in 0..1.
    static Color       ColorValue(const nlohmann::json& value, const std::string& where, const std::string& key);
    static Vector2     Pair(const nlohmann::json& value, const std::string& where, const std::string& key);
    // "UpperLeft" ... "LowerRight".
    static TextAnchor  Anchor(const nlohmann::json& value, const std::string& where, const std::string& key);
    [[noreturn]] static void Unknown(const std::string& where, const std::string& key);
    [[noreturn]] static void Expected(const nlohmann::json& value, const std::string& where, const std::string& key,
                                      const std::string& what);
};

}  // namespace engine
