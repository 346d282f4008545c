/*
 * Converts single JSON values from templates into plain types, with no silent conversion between
 * kinds. Each reader checks the type first and passes mismatches to Fail, which throws a
 * TemplateError naming the place, the expectation and the value found.
 */
#include "platform/physics/FieldReader.h"

#include <cmath>

#include "platform/core/Resources.h"

namespace engine {

void FieldReader::Fail(const std::string& where, const std::string& expected, const nlohmann::json& found) {
    throw TemplateError(where + ": expected " + expected + ", found " + found.dump());
}

bool FieldReader::Bool(const nlohmann::json& value, const std::string& where) {
    if (!value.is_boolean()) Fail(where, "true or false", value);
    return value.get<bool>();
}

std::string FieldReader::Text(const nlohmann::json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "a text", value);
    return value.get<std::string>();
}

float FieldReader::Number(const nlohmann::json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "a number", value);
    const float number = value.get<float>();
    // A value such as 1e39 is a valid double but becomes infinite as a float, so the check follows
    // the narrowing.
    if (!std::isfinite(number)) Fail(where, "a finite number", value);
    return number;
}

float FieldReader::PositiveNumber(const nlohmann::json& value, const std::string& where) {
    // Zero stands in for a non-number, which avoids the library's own type exception and lets one
    // message cover each failure.
    const float number = value.is_number() ? value.get<float>() : 0.0f;
    if (!value.is_number() || !std::isfinite(number) || number <= 0) Fail(where, "a number above 0", value);
    return number;
}

Vector2 FieldReader::Vector(const nlohmann::json& value, const std::string& where) {
    // The order matters: the elements are looked at only once the value is known to be an array of
    // two.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(where, "[x, y]", value);
    const Vector2 v{value[0].get<float>(), value[1].get<float>()};
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) Fail(where, "[x, y] of finite numbers", value);
    return v;
}

std::vector<Vector2> FieldReader::Vectors(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array()) Fail(where, "a list of [x, y]", value);
    std::vector<Vector2> out;
    // The index is added to the place, so a bad third entry of "points" is reported as
    // "points[2]". An empty list gives an empty result.
    for (size_t i = 0; i < value.size(); ++i) out.push_back(Vector(value[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

}  // namespace engine
