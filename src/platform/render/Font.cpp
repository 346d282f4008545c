/*
 * Turns an anchor's name from JSON into its TextAnchor value, leaving the target untouched when
 * nothing matches.
 */
#include "platform/render/Font.h"

#include "platform/core/FieldBinder.h"

#include <iterator>

namespace engine {

bool FieldType<TextAnchor>::Read(const nlohmann::json& value, TextAnchor& out) {
    // In the order of the enumeration.
    static constexpr const char* kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                             "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    if (!value.is_string()) return false;
    const std::string& name = value.get_ref<const std::string&>();
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (name == kNames[i]) {
            // The table index is the enumeration value: "LowerLeft" sits at 6, as
            // TextAnchor::LowerLeft does, so both must be reordered together.
            out = static_cast<TextAnchor>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
