#pragma once
// Internal to the ui module: reading the layout values of its components. Each
// reader throws TemplateError naming `where` and the field, with what it found.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/ui/RectOffset.h"

namespace engine {

class UiFields {
public:
    static float       Number(const nlohmann::json& value, const std::string& where, const std::string& key);
    static float       NumberIn(const nlohmann::json& value, const std::string& where, const std::string& key,
                                float min, float max);
    static int         Integer(const nlohmann::json& value, const std::string& where, const std::string& key);
    static bool        Boolean(const nlohmann::json& value, const std::string& where, const std::string& key);
    static std::string Text(const nlohmann::json& value, const std::string& where, const std::string& key);
    // "#RRGGBB(AA)", a colour name, or [r, g, b] / [r, g, b, a] in 0..1.
    static Color       ColorValue(const nlohmann::json& value, const std::string& where, const std::string& key);
    static Vector2     Pair(const nlohmann::json& value, const std::string& where, const std::string& key);
    // "UpperLeft" ... "LowerRight".
    static TextAnchor  Anchor(const nlohmann::json& value, const std::string& where, const std::string& key);
    // One number for all sides, or [left, right, top, bottom].
    static RectOffset  Padding(const nlohmann::json& value, const std::string& where, const std::string& key);
    // One of `names`; returns its index.
    static int         Choice(const nlohmann::json& value, const std::string& where, const std::string& key,
                              std::initializer_list<const char*> names);
    [[noreturn]] static void Unknown(const std::string& where, const std::string& key);
    [[noreturn]] static void Expected(const nlohmann::json& value, const std::string& where, const std::string& key,
                                      const std::string& what);
};

}  // namespace engine
