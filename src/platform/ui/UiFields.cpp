#include "platform/ui/UiFields.h"

#include "platform/core/Resources.h"
#include "platform/render/HtmlColor.h"

namespace engine {
namespace {

// 1 rather than 1.0, 0.5 as it is.
std::string Shortest(float v) {
    if (v == static_cast<float>(static_cast<long long>(v))) return std::to_string(static_cast<long long>(v));
    return nlohmann::json(v).dump();
}

}  // namespace

void UiFields::Expected(const nlohmann::json& value, const std::string& where, const std::string& key,
                        const std::string& what) {
    throw TemplateError(where + "." + key + ": expected " + what + ", found " + value.dump());
}

void UiFields::Unknown(const std::string& where, const std::string& key) {
    throw TemplateError(where + ": unknown field \"" + key + "\"");
}

float UiFields::Number(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (!value.is_number()) Expected(value, where, key, "a number");
    return value.get<float>();
}

float UiFields::NumberIn(const nlohmann::json& value, const std::string& where, const std::string& key, float min,
                         float max) {
    float v = Number(value, where, key);
    if (v < min || v > max)
        Expected(value, where, key, "a number from " + Shortest(min) + " to " + Shortest(max));
    return v;
}

int UiFields::Integer(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (!value.is_number_integer()) Expected(value, where, key, "a whole number");
    return value.get<int>();
}

bool UiFields::Boolean(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (!value.is_boolean()) Expected(value, where, key, "true or false");
    return value.get<bool>();
}

std::string UiFields::Text(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (!value.is_string()) Expected(value, where, key, "a text");
    return value.get<std::string>();
}

Color UiFields::ColorValue(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (value.is_string()) {
        if (auto c = HtmlColor::Parse(value.get<std::string>())) return *c;
        Expected(value, where, key, "a colour such as \"#FF8800\" or \"red\"");
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) Expected(value, where, key, "colour channels as numbers 0..1");
            c[i] = value[i].get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }
    Expected(value, where, key, "a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b, a])");
}

Vector2 UiFields::Pair(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Expected(value, where, key, "[x, y]");
    return {value[0].get<float>(), value[1].get<float>()};
}

TextAnchor UiFields::Anchor(const nlohmann::json& value, const std::string& where, const std::string& key) {
    int i = Choice(value, where, key,
                   {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                    "LowerCenter", "LowerRight"});
    return static_cast<TextAnchor>(i);
}

RectOffset UiFields::Padding(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (value.is_number()) {
        float v = value.get<float>();
        return {v, v, v, v};
    }
    if (!value.is_array() || value.size() != 4) Expected(value, where, key, "a number or [left, right, top, bottom]");
    for (const auto& v : value)
        if (!v.is_number()) Expected(value, where, key, "a number or [left, right, top, bottom]");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
}

int UiFields::Choice(const nlohmann::json& value, const std::string& where, const std::string& key,
                     std::initializer_list<const char*> names) {
    if (value.is_string()) {
        int i = 0;
        for (const char* name : names) {
            if (value.get<std::string>() == name) return i;
            ++i;
        }
    }
    std::string list;
    for (const char* name : names) list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    Expected(value, where, key, "one of " + list);
}

}  // namespace engine
