/*
 * Reads a JSON file below the assets root, parses it and has the runtime's templates build the
 * objects under `parent`. JSON and template errors are caught here and become `error` with a null
 * result.
 */
#include "platform/ui/UiLayout.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/io/JsonCursor.h"
#include "platform/io/TextFile.h"
#include "platform/time/Runtime.h"

namespace engine {

GameObject* UiLayout::Load(const std::filesystem::path& relativePath, Transform* parent, std::string& error) {
    Runtime&              runtime = Runtime::Current();
    std::filesystem::path file    = runtime.Settings().assetsRoot / relativePath;
    const TextFile        text    = TextFile::Read(file, {}, MaxJsonBytes);
    std::error_code       ec;
    if (!text.Ok()) {
        // Checked only after a failed read, to tell a missing file from one that is there but
        // could not be read. Passing `ec` keeps the check from throwing.
        error = std::filesystem::exists(file, ec) ? text.error : "layout not found: " + file.string();
        return nullptr;
    }
    nlohmann::json description;
    try {
        description = ParseJson(text.text, relativePath.string());
    } catch (const JsonError& ex) {
        error = relativePath.string() + ": not valid JSON: " + ex.what();
        return nullptr;
    }
    try {
        return runtime.Templates().Build(description, relativePath.string(), parent, nullptr);
    } catch (const TemplateError& ex) {
        error = ex.what();
        return nullptr;
    }
}

}  // namespace engine
