#pragma once
// Internal to the ui module: reading the layout values of its components. Each
// reader throws TemplateError naming `where` and the field, with what it found.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/RenderFields.h"
#include "platform/ui/RectOffset.h"

namespace engine {

// The render module's readers plus the ones only the interface needs.
class UiFields : public RenderFields {
public:
    static float       NumberIn(const nlohmann::json& value, const std::string& where, const std::string& key,
                                float min, float max);
    // "UpperLeft" ... "LowerRight", named in the error like every other choice.
    static TextAnchor  Anchor(const nlohmann::json& value, const std::string& where, const std::string& key);
    // One number for all sides, or [left, right, top, bottom].
    static RectOffset  Padding(const nlohmann::json& value, const std::string& where, const std::string& key);
    // One of `names`; returns its index.
    static int         Choice(const nlohmann::json& value, const std::string& where, const std::string& key,
                              std::initializer_list<const char*> names);
};

}  // namespace engine
