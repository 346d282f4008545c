/*
 * Logs a missing service with the place that needed it, and remembers the places already reported
 * so that a check run every frame logs once.
 */
#include "platform/core/Expect.h"

#include <mutex>
#include <set>
#include <string>
#include <tuple>

#include "platform/log/Debug.h"

namespace engine {
namespace {

// The path from the source tree's top ("src/flow/UIManager.cpp"), else as the compiler gave it.
std::string_view ShortFile(std::string_view file) {
    for (std::string_view top : {"/src/", "/tests/", "/bench/"}) {
        // The last match wins, and + 1 drops the leading slash: "/work/src/flow/UIManager.cpp"
        // becomes "src/flow/UIManager.cpp".
        const auto at = file.rfind(top);
        if (at != std::string_view::npos) return file.substr(at + 1);
    }
    return file;
}

}  // namespace

void ReportMissing(std::string_view what, const std::source_location& where) {
    using Place = std::tuple<std::string_view, unsigned, unsigned>;
    // The column is part of the key, so two checks on one line are reported separately.
    static std::mutex      lock;
    static std::set<Place> reported;
    {
        // Held only while the set is used, not during the logging.
        std::lock_guard<std::mutex> guard(lock);
        if (!reported.emplace(where.file_name(), where.line(), where.column()).second) return;
    }
    Debug::LogError(std::string(ShortFile(where.file_name())) + ":" + std::to_string(where.line()) + ": " +
                    std::string(what) + " is missing (in " + where.function_name() + ")");
}

}  // namespace engine
