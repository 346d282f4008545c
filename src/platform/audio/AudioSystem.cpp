/*
 * Turns a settings record into a running sound system and shares the clips it loads. Construction
 * picks a backend and enters the system in a process-wide table under a fresh serial; destruction
 * takes it out again. Playback time moves only through Update, which OnPhase calls at the end of a
 * frame. Loaded clips stay in a cache until the system is destroyed.
 */
#include "platform/audio/AudioSystem.h"

#include <stdexcept>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/internal/NullAudioBackend.h"
#include "platform/audio/internal/OpenAlAudioBackend.h"
#include "platform/io/DataFolder.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

// Serials start at 1 and only count up, so a destroyed system's serial is not handed to a later
// one.
struct LiveSystems {
    uint64_t                                   next = 1;
    std::unordered_map<uint64_t, AudioSystem*> bySerial;
};

LiveSystems& Live() {
    static LiveSystems live;
    return live;
}

std::unique_ptr<AudioBackend> OpenBackend(const AudioSettings& settings) {
    if (settings.backend == "null") return std::make_unique<NullAudioBackend>();
    if (settings.backend != "openal")
        throw std::invalid_argument("unknown audio backend \"" + settings.backend + "\" (expected openal or null)");
    // Only a failure to open the device falls back to silence. The unknown-name error above is
    // thrown outside this try, so a misspelt backend still reaches the caller.
    try {
        auto device = std::make_unique<OpenAlAudioBackend>(settings.device);
        Debug::Log("audio: playing on " + device->DeviceName());
        return device;
    } catch (const std::runtime_error& error) {
        Debug::LogWarning(std::string(error.what()) + "; audio runs without a device");
        return std::make_unique<NullAudioBackend>();
    }
}

}  // namespace

// Moving assetsRoot out is harmless in either argument order, because OpenBackend reads only
// backend and device.
AudioSystem::AudioSystem(AudioSettings settings) : AudioSystem(OpenBackend(settings), std::move(settings.assetsRoot)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> audioBackend, std::filesystem::path root)
    : backend(std::move(audioBackend)), assetsRoot(std::move(root)), serial(Live().next++) {
    Live().bySerial.emplace(serial, this);
}

AudioSystem::~AudioSystem() {
    // Unregistering comes first, so FromSerial already answers null while the clips and backend
    // are torn down.
    Live().bySerial.erase(serial);
    clips.clear();
    backend.reset();
}

AudioSystem* AudioSystem::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().GetSystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::FromSerial(uint64_t wanted) {
    auto it = Live().bySerial.find(wanted);
    return it == Live().bySerial.end() ? nullptr : it->second;
}

void AudioSystem::SetMasterMute(bool mute) {
    masterMute = mute;
    backend->SetMasterGain(mute ? 0.0f : 1.0f);
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view assetPath) {
    // The path as spelled is the cache key, so two spellings of one file load two clips.
    const std::string key(assetPath);
    if (auto it = clips.find(key); it != clips.end()) return it->second;
    const std::filesystem::path file = DataFolder(assetsRoot).PathOf(assetPath);
    if (file.empty()) throw AudioClipError(key + ": not a path inside the assets folder");
    std::error_code unreadable;  // a name the system refuses (too long, say) is a missing sound
    if (!std::filesystem::is_regular_file(file, unreadable))
        throw AudioClipError(key + ": no such sound in " + assetsRoot.string());
    // A backend that plays no samples gets a clip with header contents only. If loading throws,
    // nothing is cached and the next call tries again.
    auto clip = AudioClip::Load(file, key,
                                backend->PlaysSamples() ? AudioClip::Contents::Samples : AudioClip::Contents::Header);
    clips.emplace(key, clip);
    return clip;
}

void AudioSystem::Update(float unscaledDeltaTime) { backend->Update(unscaledDeltaTime); }

void AudioSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) Update(Time::UnscaledDeltaTime());
}

}  // namespace engine
