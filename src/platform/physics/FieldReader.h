#pragma once
// Reads one template value of a physics component and throws TemplateError
// naming `where` (file, node, component and field) when it is not what the
// field takes. Internal to the physics module.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace engine {

class FieldReader {
public:
    static bool                 Bool(const nlohmann::json& value, const std::string& where);
    static std::string          Text(const nlohmann::json& value, const std::string& where);
    static float                Number(const nlohmann::json& value, const std::string& where);  // finite
    static float                PositiveNumber(const nlohmann::json& value, const std::string& where);
    static Vector2              Vector(const nlohmann::json& value, const std::string& where);  // [x, y]
    static std::vector<Vector2> Vectors(const nlohmann::json& value, const std::string& where);  // [[x, y], ...]

    [[noreturn]] static void Fail(const std::string& where, const std::string& expected, const nlohmann::json& found);
};

}  // namespace engine
