/*
 * Maps voice ids to OpenAL sources and clips to shared buffers, all living in the one context that
 * InitContext makes current. SetClip uploads a clip on first use and binds its buffer, after which
 * the play calls act on the source and State asks OpenAL for the answer. Voices hold their clips
 * strongly and the buffer table holds them weakly, and Update uses that difference to find buffers
 * to delete. OpenAL keeps its own time on a real device, while a loopback device moves on only
 * through RenderLoopback.
 */
#include "platform/audio/internal/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/log/Debug.h"

namespace engine {

// The header stores source and buffer names as unsigned to stay free of OpenAL types, and their
// addresses are passed to calls that expect ALuint pointers.
static_assert(std::is_same_v<ALuint, unsigned>, "voices keep OpenAL names as unsigned");

// Keeps the OpenAL handles out of the header. It has no destructor of its own: the handles are
// closed by InitContext when setup fails, and by the backend's destructor otherwise.
struct OpenAlAudioBackend::Device {
    ALCdevice*             device        = nullptr;
    ALCcontext*            context       = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback devices only
};

namespace {

const char* AlErrorText(ALenum error) {
    switch (error) {
        case AL_INVALID_NAME: return "invalid name";
        case AL_INVALID_ENUM: return "invalid enum";
        case AL_INVALID_VALUE: return "invalid value";
        case AL_INVALID_OPERATION: return "invalid operation";
        case AL_OUT_OF_MEMORY: return "out of memory";
        default: return "unknown error";
    }
}

// Logs the pending OpenAL error, if any; returns whether there was one.
bool ReportAlError(const char* what) {
    // Reading the error also clears it, so a report covers the calls made since the previous read,
    // not just the last one.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return false;
    Debug::LogError(std::string("OpenAL: ") + what + ": " + AlErrorText(error));
    return true;
}

}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend(const std::string& name) : device(std::make_unique<Device>()) {
    // A null name asks OpenAL for its default device.
    device->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device->device)
        throw std::runtime_error("OpenAL: cannot open the audio device " +
                                 (name.empty() ? std::string("(default)") : "\"" + name + "\""));
    // The opened device reports its own name, which tells the log what an empty request led to.
    const ALCchar* opened = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
    deviceName            = opened ? opened : name;
    // A null context is not checked here because InitContext handles it for both constructors.
    device->context       = alcCreateContext(device->device, nullptr);
    InitContext();
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> opened, std::string name, int frequency)
    : device(std::move(opened)), deviceName(std::move(name)), loopbackFrequency(frequency) {
    InitContext();
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int frequency) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw std::runtime_error("OpenAL: this OpenAL has no loopback devices (ALC_SOFT_loopback)");
    // These are extension functions, so they are looked up at run time instead of being linked.
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !renderSamples) throw std::runtime_error("OpenAL: loopback functions are missing");

    auto opened    = std::make_unique<Device>();
    opened->device = openLoopback(nullptr);
    if (!opened->device) throw std::runtime_error("OpenAL: cannot open a loopback device");
    opened->renderSamples = renderSamples;
    // Plain stereo, no HRTF: what is rendered is the mix itself.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    opened->context           = alcCreateContext(opened->device, attributes);
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(opened), "loopback", frequency));
}

void OpenAlAudioBackend::InitContext() {
    // A constructor that throws does not run the destructor, so the context and the device must be
    // released here, in that order. On a real device the runtime_error is also what makes
    // AudioSystem fall back to the null backend.
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        if (device->context) alcDestroyContext(device->context);
        alcCloseDevice(device->device);
        throw std::runtime_error("OpenAL: cannot create a context on " + deviceName);
    }
    // A 2D game: every voice plays at the listener, at its own gain.
    alDistanceModel(AL_NONE);
    ReportAlError("setting up the context");
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources
    // go first. Both kinds of delete need the context current, and a context should be released
    // before it is destroyed and its device closed.
    for (auto& [id, voice] : voices) alDeleteSources(1, &voice.source);
    voices.clear();
    for (auto& [serial, entry] : buffers) alDeleteBuffers(1, &entry.buffer);
    buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device->context);
    // Closing the device ends the wave driver's recording and completes its file.
    alcCloseDevice(device->device);
}

VoiceId OpenAlAudioBackend::CreateVoice() {
    ALuint source = 0;
    alGenSources(1, &source);
    // Sources are a limited resource, so running out is an expected result: it is logged and the
    // caller gets kNoVoice with nothing stored.
    if (ReportAlError("creating a voice (the device may have no voices left)")) return kNoVoice;
    // A position of zero relative to the listener keeps the voice at the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    const VoiceId id = nextVoice++;
    voices.emplace(id, Voice{source, nullptr});
    return id;
}

void OpenAlAudioBackend::DestroyVoice(VoiceId voice) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    // Erasing the entry drops the voice's hold on its clip. If that was the last one, the next
    // Update deletes the buffer, which by then has no source using it.
    alDeleteSources(1, &it->second.source);
    voices.erase(it);
}

unsigned OpenAlAudioBackend::SourceOf(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? 0 : it->second.source;
}

// Gives the one buffer shared by all voices that play this clip, uploading it if needed. It
// returns 0 on failure and stores nothing, so a later SetClip tries the upload again.
unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers.find(clip->Serial());
    if (it != buffers.end()) return it->second.buffer;

    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (ReportAlError("creating a buffer")) return 0;
    const auto& samples = clip->Samples();
    // The size is in bytes: 1000 samples of 16 bits make 2000. Any channel count other than 1 is
    // uploaded as stereo.
    alBufferData(buffer, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->Frequency());
    if (ReportAlError(("uploading clip " + clip->Name()).c_str())) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The entry keeps only a weak reference, otherwise the table itself would keep each clip alive
    // and no buffer would ever be released.
    buffers.emplace(clip->Serial(), Buffer{clip, buffer});
    return buffer;
}

void OpenAlAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    const ALuint source = it->second.source;
    // OpenAL rejects a buffer change on a playing or paused source, so it is stopped first.
    alSourceStop(source);
    const ALuint buffer = clip ? BufferFor(clip) : 0;
    // Buffer 0 detaches whatever was bound. The old buffer is replaced here before the voice lets
    // go of the old clip below, so it is not deleted while attached.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    ReportAlError("binding a clip to a voice");
    // A clip that failed to upload leaves the voice without one, so Play does nothing.
    it->second.clip = buffer ? std::move(clip) : nullptr;
}

void OpenAlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (ALuint source = SourceOf(voice)) alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::SetGain(VoiceId voice, float gain) {
    if (ALuint source = SourceOf(voice)) alSourcef(source, AL_GAIN, gain);
}

void OpenAlAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (ALuint source = SourceOf(voice)) alSourcef(source, AL_PITCH, pitch);
}

void OpenAlAudioBackend::Play(VoiceId voice) {
    auto it = voices.find(voice);
    if (it == voices.end() || !it->second.clip) return;
    // Rewinding first makes Play start over from a paused state too.
    alSourceRewind(it->second.source);
    alSourcePlay(it->second.source);
    ReportAlError("playing a voice");
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
    if (ALuint source = SourceOf(voice)) alSourceStop(source);
}

void OpenAlAudioBackend::Pause(VoiceId voice) {
    if (State(voice) == VoiceState::Playing) alSourcePause(SourceOf(voice));
}

void OpenAlAudioBackend::Resume(VoiceId voice) {
    // The state check is essential: alSourcePlay would start a stopped source and restart a
    // playing one. From a pause it carries on at the same place.
    if (State(voice) == VoiceState::Paused) alSourcePlay(SourceOf(voice));
}

VoiceState OpenAlAudioBackend::State(VoiceId voice) const {
    const ALuint source = SourceOf(voice);
    if (!source) return VoiceState::Stopped;
    // A source that was never played or was rewound is in OpenAL's initial state, which falls
    // through to Stopped below.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

float OpenAlAudioBackend::Position(VoiceId voice) const {
    if (State(voice) == VoiceState::Stopped) return 0;
    ALfloat seconds = 0;
    alGetSourcef(SourceOf(voice), AL_SEC_OFFSET, &seconds);
    return seconds;
}

// Listener gain multiplies the gain of each source, so voices keep their own volume while muted.
void OpenAlAudioBackend::SetMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

// Playback does not depend on this clock, so the call serves only to clean up buffers.
void OpenAlAudioBackend::Update(float /*unscaledDeltaTime*/) { ReleaseUnusedBuffers(); }

void OpenAlAudioBackend::ReleaseUnusedBuffers() {
    // A voice holds its clip, so a clip nobody holds is bound to no source and
    // its buffer can go.
    for (auto it = buffers.begin(); it != buffers.end();) {
        // Clips from AudioSystem::LoadClip are also held by its cache, so their buffers stay while
        // that system lives.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudioBackend::RenderLoopback(std::span<int16_t> stereoSamples) {
    if (!device->renderSamples) throw std::logic_error("RenderLoopback needs a loopback device");
    // OpenAL counts frames, each a left and a right sample: a span of 960 values asks for 480
    // frames, which is 10 ms at 48000 Hz.
    device->renderSamples(device->device, stereoSamples.data(), static_cast<ALCsizei>(stereoSamples.size() / 2));
}

}  // namespace engine
