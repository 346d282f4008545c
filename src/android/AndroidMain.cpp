// Undead Volley on Android: SDL's activity (android/) loads libmain.so and calls
// SDL_main. The packed assets are copied to the app's storage on the first launch
// after an install or update; the save, log and analytics live beside them.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/AssetUnpack.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"

namespace {

std::optional<std::string> ReadFromApk(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string  bytes;
    const Sint64 size = SDL_RWsize(file);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        if (SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(file);
    return bytes;
}

}  // namespace

extern "C" int SDL_main(int, char*[]) {
    const char* storage = SDL_AndroidGetInternalStoragePath();
    if (!storage) {
        SDL_Log("undead-volley: no internal storage: %s", SDL_GetError());
        return 1;
    }
    const std::filesystem::path root(storage);
    const app::UnpackResult     unpacked = app::UnpackAssets(ReadFromApk, root / "assets");
    if (!unpacked.ok) {
        SDL_Log("undead-volley: the assets cannot be unpacked: %s", unpacked.error.c_str());
        return 1;
    }
    app::Options options;
    options.assetsDir  = root / "assets";
    options.dataDir    = root / "data";
    options.fullscreen = true;
    app::GameHost host(options);
    return host.Run();
}
