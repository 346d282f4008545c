#pragma once
// Forced into every file of the web build (Emscripten 3.1.6: clang 14 over its
// libc++ 13). That library lacks parts of C++20's standard library that the game
// uses; they are provided here, with the standard's names and meaning, so that
// the game's code is the same on every target. <source_location> is a header
// of its own beside this one. Other builds never see this file, and each part
// stands aside once the library brings its own (the feature macros below).
#include <version>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION)

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

// The ranges algorithms the game takes, over a whole range with an optional
// projection, as std::ranges has them.
#if !defined(__cpp_lib_ranges)
namespace std::ranges {
struct uv_any_of_fn {
    template <class Range, class Pred, class Proj = identity>
    constexpr bool operator()(Range&& range, Pred pred, Proj proj = {}) const {
        for (auto&& item : range)
            if (std::invoke(pred, std::invoke(proj, item))) return true;
        return false;
    }
};
struct uv_all_of_fn {
    template <class Range, class Pred, class Proj = identity>
    constexpr bool operator()(Range&& range, Pred pred, Proj proj = {}) const {
        for (auto&& item : range)
            if (!std::invoke(pred, std::invoke(proj, item))) return false;
        return true;
    }
};
struct uv_none_of_fn {
    template <class Range, class Pred, class Proj = identity>
    constexpr bool operator()(Range&& range, Pred pred, Proj proj = {}) const {
        return !uv_any_of_fn{}(std::forward<Range>(range), std::move(pred), std::move(proj));
    }
};
struct uv_find_if_fn {
    template <class Range, class Pred, class Proj = identity>
    constexpr auto operator()(Range&& range, Pred pred, Proj proj = {}) const {
        auto it = std::begin(range);
        for (auto end = std::end(range); it != end; ++it)
            if (std::invoke(pred, std::invoke(proj, *it))) break;
        return it;
    }
};
struct uv_find_fn {
    template <class Range, class T, class Proj = identity>
    constexpr auto operator()(Range&& range, const T& value, Proj proj = {}) const {
        return uv_find_if_fn{}(std::forward<Range>(range), [&](const auto& v) { return v == value; }, std::move(proj));
    }
};
struct uv_count_if_fn {
    template <class Range, class Pred, class Proj = identity>
    constexpr auto operator()(Range&& range, Pred pred, Proj proj = {}) const {
        typename iterator_traits<decltype(std::begin(range))>::difference_type n = 0;
        for (auto&& item : range)
            if (std::invoke(pred, std::invoke(proj, item))) ++n;
        return n;
    }
};
struct uv_sort_fn {
    template <class Range, class Comp = std::less<>, class Proj = identity>
    constexpr auto operator()(Range&& range, Comp comp = {}, Proj proj = {}) const {
        std::sort(std::begin(range), std::end(range), [&](const auto& a, const auto& b) {
            return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
        });
        return std::end(range);
    }
};
inline constexpr uv_any_of_fn   any_of{};
inline constexpr uv_all_of_fn   all_of{};
inline constexpr uv_none_of_fn  none_of{};
inline constexpr uv_find_fn     find{};
inline constexpr uv_find_if_fn  find_if{};
inline constexpr uv_count_if_fn count_if{};
inline constexpr uv_sort_fn     sort{};
}  // namespace std::ranges
#endif

// from_chars for floating point, which libc++ 13 has for integers only: the
// plain decimal and exponent forms ("general"), no leading space or '+', no
// hexadecimal; out_of_range when the value does not fit. The C library's
// strtod reads the digits: the web build's locale is always "C".
namespace std {
inline from_chars_result uv_from_chars_floating(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool digitsOrDot = p != last && ((*p >= '0' && *p <= '9') || *p == '.');
    const bool word        = p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    if (!digitsOrDot && !word) return {first, errc::invalid_argument};
    if (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {  // "0x1" reads as 0, as the standard says
        value = first[0] == '-' ? -0.0 : 0.0;
        return {p + 1, errc{}};
    }
    const std::string text(first, last);  // strtod needs the end marked
    char*             end = nullptr;
    errno                 = 0;
    const double read     = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc{}};
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return uv_from_chars_floating(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    double                  wide = 0;
    const from_chars_result r    = uv_from_chars_floating(first, last, wide);
    if (r.ec == errc{}) {
        if (wide != 0 && (wide > 3.4028234663852886e38 || wide < -3.4028234663852886e38))
            return {r.ptr, errc::result_out_of_range};
        value = static_cast<float>(wide);
    }
    return r;
}

// to_chars for floating point, also integers-only in libc++ 13. Without a
// format: the shortest text that reads back as the same value, fixed or
// scientific, whichever is shorter (fixed on a tie); with chars_format::fixed
// and a precision: that many decimals, as printf's %.Nf.
inline to_chars_result uv_to_chars_put(char* first, char* last, const char* text, int length) {
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc{}};
}
inline to_chars_result uv_to_chars_shortest(char* first, char* last, double value) {
    char scientific[40];
    int  digits = 0;  // significant digits after the first
    for (; digits < 17; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits, value);
        if (std::strtod(scientific, nullptr) == value) break;
    }
    const char* e        = std::strchr(scientific, 'e');
    const int   exponent = e ? std::atoi(e + 1) : 0;
    // printf writes at least two exponent digits; to_chars writes as few as it can.
    char shortScientific[40];
    int  mantissa = e ? static_cast<int>(e - scientific) : static_cast<int>(std::strlen(scientific));
    int  sciLength =
        std::snprintf(shortScientific, sizeof shortScientific, "%.*se%c%02d", mantissa, scientific,
                      exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    char fixed[400];
    const int decimals    = digits - exponent > 0 ? digits - exponent : 0;
    const int fixedLength = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
    if (fixedLength <= sciLength) return uv_to_chars_put(first, last, fixed, fixedLength);
    return uv_to_chars_put(first, last, shortScientific, sciLength);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return uv_to_chars_shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    // The shortest text of the float, not of the double it widens to.
    char scientific[40];
    int  digits = 0;
    for (; digits < 9; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits, static_cast<double>(value));
        if (std::strtof(scientific, nullptr) == value) break;
    }
    return uv_to_chars_shortest(first, last, std::strtod(scientific, nullptr));
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    char text[400];
    int  length = -1;
    if (format == chars_format::fixed) length = std::snprintf(text, sizeof text, "%.*f", precision, value);
    else if (format == chars_format::scientific) length = std::snprintf(text, sizeof text, "%.*e", precision, value);
    else length = std::snprintf(text, sizeof text, "%.*g", precision, value);
    return uv_to_chars_put(first, last, text, length);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return to_chars(first, last, static_cast<double>(value), format, precision);
}
}  // namespace std

#endif
