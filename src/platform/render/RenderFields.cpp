/*
 * Turns JSON template values into typed fields, checking the JSON type before converting. A
 * mismatch goes to Expected, which throws, so a reader returns only a value it accepted. The class
 * keeps no state, and its methods can be called in any order.
 */
#include "platform/render/RenderFields.h"

#include "platform/core/Resources.h"
#include "platform/core/HtmlColor.h"

namespace engine {
// Puts the path, the field and the dumped value in one message: where "hero", key "size" and the
// value true give "hero.size: expected a number, found true". It does not return, so the readers
// need no return statement after calling it.
void RenderFields::Expected(const nlohmann::json& value, const std::string& where, const std::string& key,
                            const std::string& what) {
    throw TemplateError(where + "." + key + ": expected " + what + ", found " + value.dump());
}

float RenderFields::Number(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (!value.is_number()) Expected(value, where, key, "a number");
    return value.get<float>();
}

int RenderFields::Integer(const nlohmann::json& value, const std::string& where, const std::string& key) {
    // The test is on the number's stored kind, not its value: 3 passes, but 3.0 is parsed as a
    // float and refused.
    if (!value.is_number_integer()) Expected(value, where, key, "a whole number");
    return value.get<int>();
}

bool RenderFields::Boolean(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (!value.is_boolean()) Expected(value, where, key, "true or false");
    return value.get<bool>();
}

std::string RenderFields::Text(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (!value.is_string()) Expected(value, where, key, "a text");
    return value.get<std::string>();
}

Color RenderFields::ColorValue(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (value.is_string()) {
        if (auto c = HtmlColor::Parse(value.get<std::string>())) return *c;
        Expected(value, where, key, "a colour such as \"#FF8800\" or \"red\"");
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so a three-channel array is opaque: [1, 0.5, 0] becomes (1, 0.5, 0,
        // 1).
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) Expected(value, where, key, "colour channels as numbers 0..1");
            c[i] = value[i].get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }
    Expected(value, where, key, "a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b, a])");
}

Vector2 RenderFields::Pair(const nlohmann::json& value, const std::string& where, const std::string& key) {
    // The size is tested before the elements, because indexing a const JSON array past its end is
    // undefined.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Expected(value, where, key, "[x, y]");
    return {value[0].get<float>(), value[1].get<float>()};
}

TextAnchor RenderFields::Anchor(const nlohmann::json& value, const std::string& where, const std::string& key) {
    // The index is cast straight to TextAnchor, so this order must match the enumerators:
    // "MiddleCenter" is index 4.
    static constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
    if (value.is_string()) {
        for (int i = 0; i < 9; ++i)
            if (value.get<std::string>() == kNames[i]) return static_cast<TextAnchor>(i);
    }
    Expected(value, where, key, "an anchor such as \"MiddleCenter\" or \"UpperLeft\"");
}

void RenderFields::Unknown(const std::string& where, const std::string& key) {
    throw TemplateError(where + ": unknown field \"" + key + "\"");
}

}  // namespace engine
