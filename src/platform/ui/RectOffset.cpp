/*
 * Turns layout JSON into a RectOffset, trying a single number first, then an array of exactly
 * four.
 */
#include "platform/ui/RectOffset.h"

#include "platform/core/FieldBinder.h"

namespace engine {

bool FieldType<RectOffset>::Read(const nlohmann::json& value, RectOffset& out) {
    float all = 0;
    if (FieldType<float>::Read(value, all)) {
        out = {all, all, all, all};
        return true;
    }
    if (!value.is_array() || value.size() != 4) return false;
    // Collected here first, so a bad element returns false with `out` unchanged.
    float side[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 4; ++i)
        if (!FieldType<float>::Read(value[i], side[i])) return false;
    out = {side[0], side[1], side[2], side[3]};
    return true;
}

}  // namespace engine
