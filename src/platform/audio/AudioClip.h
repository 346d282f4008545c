#pragma once
// A sound held in memory as 16-bit samples, mono or stereo, at any sample rate.
// Clips are immutable and shared: sources and backends hold them through
// std::shared_ptr<const AudioClip>.
//
//   auto clip = AudioClip::Load("assets/sounds/click.wav");   // AudioClipError on a bad file
//   float seconds = clip->Length();
//
// Load reads RIFF/WAVE files with 16-bit PCM samples (the plain format tag and
// the extensible one with a PCM sub-format). Anything else is refused with an
// AudioClipError whose message starts with the file's name and says what is wrong.
//
// A clip for a device that plays nothing (the null backend of headless runs)
// is loaded with Contents::Header: the file is checked the same way and the
// clip knows its format and length, but holds no samples, so a launch does not
// read and keep the megabytes of the music.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioClip {
public:
    enum class Contents { Samples, Header };

    // `name` is the clip's name and what error messages call the file; the path by default.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, std::string name = {},
                                                 Contents contents = Contents::Samples);
    // Parses WAV bytes; `name` is the file name used in error messages. With
    // Contents::Header, `bytes` may stop anywhere inside the data chunk, whose
    // size is checked against `fileSize` instead.
    static std::shared_ptr<const AudioClip> ParseWav(std::span<const std::byte> bytes, std::string name,
                                                     Contents contents = Contents::Samples, size_t fileSize = 0);
    // A clip from interleaved samples. Throws std::invalid_argument when channels is not
    // 1 or 2, the frequency is not positive or the samples do not fill whole frames.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                        std::vector<int16_t> samples);

    const std::string& Name() const { return name; }
    int                Channels() const { return channels; }
    int                Frequency() const { return frequency; }
    int64_t            Frames() const { return frames; }
    float              Length() const { return static_cast<float>(static_cast<double>(Frames()) / frequency); }
    // Interleaved: frame i is samples[i * channels .. i * channels + channels - 1].
    // Empty for a clip loaded with Contents::Header.
    const std::vector<int16_t>& Samples() const { return samples; }
    // Unique for the process, so backends can key their uploaded copies by it.
    uint64_t Serial() const { return serial; }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples, int64_t frames);

    std::string          name;
    int                  channels;
    int                  frequency;
    std::vector<int16_t> samples;
    int64_t              frames;
    uint64_t             serial;
};

}  // namespace engine
