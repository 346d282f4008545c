// Scene descriptions, templates and layouts: one JSON document built through
// the real builder over a small asset folder of its own, then destroyed with
// the runtime. A document with "objects" is a scene (scenes/Fuzz.json, built
// as the start-up scene is); anything else is a layout (layouts/Fuzz.json,
// read and built as the interface builds a page from its template). The
// folder holds two templates a document may name: a small panel and one that
// includes itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/SceneManager.h"
#include "platform/host/EngineComponents.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "platform/ui/UiLayout.h"

namespace {

constexpr const char* kPrefix = "uv_fuzz_scene_";

std::filesystem::path root;

void Write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A run ended by a fault, a hang or a kill cannot clear its own folder: each
// run names its folder after its process and clears those of runs that have
// ended.
void RemoveFoldersOfEndedRuns(const std::filesystem::path& tmp) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(tmp, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        const std::string pid = name.substr(std::string_view(kPrefix).size());
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (std::filesystem::exists("/proc/" + pid, ec)) continue;
        std::filesystem::remove_all(entry.path(), ec);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path tmp = std::filesystem::temp_directory_path();
    RemoveFoldersOfEndedRuns(tmp);
    root = tmp / (std::string(kPrefix) + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    });
    Write(
        root / "templates/Fuzz/Panel.json",
        R"({"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Text", "text": "Fuzz"}],
              "children": [{"name": "Icon", "position": [4, 4]}]})");
    Write(root / "templates/Fuzz/Loop.json", R"({"name": "Loop", "children": [{"template": "Fuzz/Loop"}]})");
    engine::Debug::SetEchoToStderr(false);
    engine::RegisterEngineComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool             scene = text.find("\"objects\"") != std::string_view::npos;
    Write(root / (scene ? "scenes/Fuzz.json" : "layouts/Fuzz.json"), text);
    engine::Runtime runtime(engine::RuntimeSettings{root});
    if (scene) {
        (void)runtime.Scenes().BuildPersistent("Fuzz");
    } else {
        std::string error;
        (void)engine::UiLayout::Load("layouts/Fuzz.json", nullptr, error);
    }
    return 0;
}
