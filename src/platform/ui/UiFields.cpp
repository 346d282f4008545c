/*
 * Checks single layout values and converts them to the types the interface uses, reporting a bad
 * one through Expected with the accepted forms spelled out. Anchor builds on Choice, and NumberIn
 * adds a range to the inherited Number.
 */
#include "platform/ui/UiFields.h"

#include "platform/core/Resources.h"

namespace engine {
namespace {

// 1 rather than 1.0, 0.5 as it is.
std::string Shortest(float v) {
    if (v == static_cast<float>(static_cast<long long>(v))) return std::to_string(static_cast<long long>(v));
    return nlohmann::json(v).dump();
}

}  // namespace




float UiFields::NumberIn(const nlohmann::json& value, const std::string& where, const std::string& key, float min,
                         float max) {
    float v = Number(value, where, key);
    // Both ends are allowed: for 0 to 1, exactly 1 passes.
    if (v < min || v > max)
        Expected(value, where, key, "a number from " + Shortest(min) + " to " + Shortest(max));
    return v;
}






// The index from Choice is cast straight to the enum, so these names must stay in the order of
// TextAnchor's values.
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
    // The size is checked before the elements, so the indexing below can't run past the array.
    if (!value.is_array() || value.size() != 4) Expected(value, where, key, "a number or [left, right, top, bottom]");
    for (const auto& v : value)
        if (!v.is_number()) Expected(value, where, key, "a number or [left, right, top, bottom]");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
}

// A value that isn't a string goes straight to the error. Nothing is returned after Expected, so
// this relies on it throwing.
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
