// Any JSON file the game reads (scenes, templates, layouts, font descriptions):
// parsed and walked through the cursor the readers use.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/io/JsonCursor.h"

namespace {

// Visits a value by its kind and recurses into arrays and objects. Each level catches its own
// JsonError, so a value that cannot be converted ends only its own visit and its siblings are
// still walked.
void Walk(const engine::JsonCursor& at, int depth) {
    const nlohmann::json& value = at.Value();
    // The document is depth 0, so nothing below depth 8 is explored, which bounds the recursion on
    // deeply nested input.
    if (depth > 8) return;
    try {
        if (value.is_array()) {
            for (size_t i = 0; i < at.Size(); ++i) Walk(at.At(i), depth + 1);
        } else if (value.is_object()) {
            // Members are looked up again by key so that the cursor's own access is exercised.
            for (const auto& [key, member] : value.items()) Walk(at[key], depth + 1);
        } else if (value.is_number()) {
            (void)at.As<double>();
            (void)at.As<int>();
        } else if (value.is_string()) {
            (void)at.As<std::string>();
        }
    } catch (const engine::JsonError& error) {
        (void)error.what();
    }
}

}  // namespace

// Malformed text is an expected outcome: a JsonError is caught and its message read. Any other
// exception escapes and is reported by the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const nlohmann::json document =
            engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
        Walk(engine::JsonCursor(document, "fuzz.json"), 0);
    } catch (const engine::JsonError& error) {
        (void)error.what();
    }
    return 0;
}
