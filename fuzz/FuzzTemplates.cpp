// The game's templates and scene descriptions with every component the game
// registers: one JSON document read with the file caps, then built through the
// real builder over the shipped assets folder, so that a document may name any
// shipped template. The tree is built, configured and its references resolved
// as the game does it, but never woken: a component's Awake needs the running
// game (tables, save, pages), which the ordinary tests drive; here each
// component's field reader and reference lookup meets the damaged document.
// The tree then goes at once; nothing in it was woken, so no callback runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/GameComponents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/host/EngineComponents.h"
#include "platform/io/JsonCursor.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"

#ifndef UV_FUZZ_ASSETS
#error "UV_FUZZ_ASSETS names the shipped assets folder"
#endif

namespace {

// One runtime for the whole run: its template cache then holds the shipped
// templates a document names, read once.
engine::Runtime* runtime = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEchoToStderr(false);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    runtime = new engine::Runtime(engine::RuntimeSettings{UV_FUZZ_ASSETS});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json         description;
    try {
        description = engine::ParseJson(text, "templates/Fuzz.json");
    } catch (const engine::JsonError&) {
        return 0;
    }
    runtime->BeginConstruction();
    engine::GameObject* built = nullptr;
    try {
        built = runtime->Templates().Build(description, "templates/Fuzz.json", nullptr, nullptr);
    } catch (const engine::TemplateError&) {}
    runtime->EndConstruction();
    if (built) runtime->DestroyImmediate(built);
    return 0;
}
