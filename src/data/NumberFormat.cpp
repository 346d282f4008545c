#include "data/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/log/Debug.h"

using engine::Debug;

namespace {

// `value` with one decimal, rounded half away from zero.
std::string OneDecimal(float value) {
    const long long tenths = std::llround(static_cast<double>(value) * 10.0);
    const long long whole  = tenths / 10;
    const long long digit  = std::llabs(tenths % 10);
    return (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(digit);
}

// The short coin format: "K" from `kFrom`, "M" from a million; divided and rounded
// down in 32-bit floats, as the amounts have always been shown.
std::string ShortAmount(int num, int kFrom) {
    if (num >= 1000000) return OneDecimal(std::floor(static_cast<float>(num) / 100000.0f) / 10.0f) + "M";
    if (num >= kFrom) return OneDecimal(std::floor(static_cast<float>(num) / 100.0f) / 10.0f) + "K";
    return std::to_string(num);
}

}  // namespace

std::string Convert(int num) { return ShortAmount(num, 100000); }
std::string Convert_Normal(int num) { return ShortAmount(num, 1000); }

int DeConvert(std::string_view numText) {
    std::string text(numText);
    float       scale = 0;
    if (size_t k = text.find('K'); k != std::string::npos) {
        text.erase(k, 1);
        scale = 1000;
    } else if (size_t m = text.find('M'); m != std::string::npos) {
        text.erase(m, 1);
        scale = 1000000;
    }
    const char* first = text.data();
    const char* last  = text.data() + text.size();
    if (scale > 0) {
        float value       = 0;
        auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last) return static_cast<int>(value * scale);
    } else {
        int value         = 0;
        auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last) return value;
    }
    Debug::LogWarning("UIManager.DeConvert: \"" + std::string(numText) + "\" is not a coin amount; read as 0");
    return 0;
}

int Month(std::string_view month) {
    // September is "Sept", as the level table writes it.
    static constexpr std::string_view kNames[] = {"Jan", "Feb", "Mar",  "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (month == kNames[i]) return i;
    return 0;
}
