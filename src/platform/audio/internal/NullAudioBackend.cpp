/*
 * Imitates playback with arithmetic alone: each voice is a small record of state, position and
 * settings, and Update moves the playing ones forward. Play, Pause, Resume and Stop only switch
 * the state, so a clip's end is noticed in Update and nowhere else. Calls for an unknown voice
 * change nothing and read as stopped or zero.
 */
#include "platform/audio/internal/NullAudioBackend.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace engine {

VoiceId NullAudioBackend::CreateVoice() {
    const VoiceId id = nextVoice++;
    voices.emplace(id, Voice{});
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { voices.erase(voice); }

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

void NullAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (Voice* v = Find(voice)) {
        v->clip     = std::move(clip);
        v->state    = VoiceState::Stopped;
        v->position = 0;
    }
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = gain;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}

void NullAudioBackend::Play(VoiceId voice) {
    Voice* v = Find(voice);
    // Update relies on this check: a playing voice has a clip, because SetClip also stops the
    // voice when it swaps or removes one.
    if (!v || !v->clip) return;
    v->state    = VoiceState::Playing;
    v->position = 0;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->state    = VoiceState::Stopped;
        v->position = 0;
    }
}

void NullAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void NullAudioBackend::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    // Only a paused voice resumes, and its position is kept, whereas Play starts again from 0.
    if (v && v->state == VoiceState::Paused) v->state = VoiceState::Playing;
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

float NullAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->position) : 0.0f;
}

float NullAudioBackend::EffectiveGain(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->gain * masterGain : 0.0f;
}

float NullAudioBackend::Pitch(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->pitch : 0.0f;
}

void NullAudioBackend::Update(float unscaledDeltaTime) {
    for (auto& [id, v] : voices) {
        if (v.state != VoiceState::Playing) continue;
        const double length = v.clip->Length();
        // Position counts clip seconds, so pitch scales the step: at pitch 2 a 0.5 s frame adds
        // 1.0, and a 2 s clip ends after two such frames. At pitch 0 the voice stays playing in
        // place.
        v.position += static_cast<double>(unscaledDeltaTime) * v.pitch;
        if (v.position < length) continue;
        // The remainder carries the overshoot into the next round: 2.2 in a 2 s clip becomes 0.2.
        // A clip of zero length has no valid remainder, so it stops even when looping.
        if (v.loop && length > 0) {
            v.position = std::fmod(v.position, length);
        } else {
            v.state    = VoiceState::Stopped;
            v.position = 0;
        }
    }
}

}  // namespace engine
