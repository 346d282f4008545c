#pragma once
// The engine's sound: owns the backend chosen at start, a master mute and the
// shared clips. The host adds it to the runtime; AudioSource components find it
// there and play through it.
//
//   runtime.AddSystem(std::make_unique<AudioSystem>(AudioSettings{"openal", {}, assetsRoot}));
//   AudioSystem::Find()->SetMasterMute(true);
//   auto click = AudioSystem::Find()->LoadClip("sounds/click.wav");   // AudioClipError when broken
//
// Backends: "openal" (the default output device; when it cannot be opened the
// system logs a warning and runs on "null", so a machine without sound still
// plays) and "null" (no device, play state kept on the game clock; for headless
// runs). At the end of every frame the system advances its backend by the
// frame's unscaled time: sounds keep playing while the game's time scale is 0.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"
#include "platform/time/Runtime.h"

namespace engine {

class AudioClip;

struct AudioSettings {
    std::string           backend = "null";  // "openal" or "null"
    std::string           device;            // OpenAL device name; empty for the default device
    std::filesystem::path assetsRoot;        // LoadClip reads from here
};

class AudioSystem final : public System {
public:
    // Throws std::invalid_argument for a backend name other than "openal" or "null".
    explicit AudioSystem(AudioSettings settings);
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend, std::filesystem::path assetsRoot = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&)            = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of the current runtime; null when there is none.
    static AudioSystem* Find();
    // A live system by its serial; null once it is destroyed. Sources remember the
    // serial of the system their voice lives in, so a source that outlives its
    // system never reaches into a dead backend.
    static AudioSystem* FromSerial(uint64_t serial);
    uint64_t            Serial() const { return serial; }

    AudioBackend&       Backend() { return *backend; }
    const AudioBackend& Backend() const { return *backend; }

    // Silences everything without stopping it; music keeps its place.
    void SetMasterMute(bool mute);
    bool MasterMute() const { return masterMute; }

    // Reads an asset path such as "sounds/click.wav" under the assets root once and
    // shares the clip from then on. Throws AudioClipError naming the path.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view assetPath);

    void Update(float unscaledDeltaTime);
    void OnPhase(FramePhase phase) override;

private:
    std::unique_ptr<AudioBackend>                                     backend;
    std::filesystem::path                                             assetsRoot;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
    uint64_t                                                          serial;
    bool                                                              masterMute = false;
};

}  // namespace engine
