#include "platform/core/Ref.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log/Debug.h"

namespace engine {

void DeadRef(std::string_view type, ObjectId id, const std::source_location* where) {
    std::string message = "Ref<" + std::string(type) + ">";
    if (where)
        message += " used at " + std::string(where->file_name()) + ":" + std::to_string(where->line()) + " (" +
                   where->function_name() + ")";
    message +=
        id == kNoObject ? ": the handle was never set" : ": object " + std::to_string(id) + " is gone (destroyed)";
    // Straight to stderr as well: the log may not echo there, and this is the last line before the abort.
    Debug::SetEchoToStderr(false);
    Debug::LogError(message);
    std::fprintf(stderr, "error: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
