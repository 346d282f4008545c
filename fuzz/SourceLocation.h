#pragma once
// Forced into every file of the fuzz build (clang 14 over libstdc++ 12): that pair
// has no std::source_location, which the engine's service guards take. This stands
// in for it with clang's own builtins; other builds never see it.
#include <version>

#if defined(__clang__) && !defined(__cpp_lib_source_location)
namespace std {
struct source_location {
    static constexpr source_location current(const char* file     = __builtin_FILE(),
                                             const char* function = __builtin_FUNCTION(),
                                             unsigned    line     = __builtin_LINE(),
                                             unsigned    column   = __builtin_COLUMN()) noexcept {
        source_location here;
        here.file     = file;
        here.function = function;
        here.row      = line;
        here.col      = column;
        return here;
    }
    constexpr const char* file_name() const noexcept { return file; }
    constexpr const char* function_name() const noexcept { return function; }
    constexpr unsigned    line() const noexcept { return row; }
    constexpr unsigned    column() const noexcept { return col; }

private:
    const char* file     = "";
    const char* function = "";
    unsigned    row      = 0;
    unsigned    col      = 0;
};
}  // namespace std
#endif
