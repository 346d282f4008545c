/*
 * Builds the exception's what() text and keeps its parts as separate fields.
 */
#include "platform/io/JsonError.h"

namespace engine {
namespace {

std::string Compose(const std::string& file, const std::string& path, const std::string& message) {
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
}

}  // namespace

// The base class is initialised first, so Compose reads the strings before they are moved into the
// members.
JsonError::JsonError(std::string file, std::string path, std::string message, int line, int column)
    : std::runtime_error(Compose(file, path, message)), file(std::move(file)), path(std::move(path)),
      message(std::move(message)), line(line), column(column) {}

}  // namespace engine
