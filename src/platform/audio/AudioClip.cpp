/*
 * Turns WAV bytes, or samples made in code, into immutable shared clips. Load reads the file and
 * hands the bytes to ParseWav, which walks the chunks, checks the format and builds the clip,
 * through FromSamples when the samples are kept. A header-only load first tries the start of the
 * file and falls back to the whole of it. Bad files end in AudioClipError, bad arguments to
 * FromSamples in std::invalid_argument.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/io/TextFile.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm        = 0x0001;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The counter is atomic, so clips made on different threads still get different serials. Counting
// starts at 1.
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Reads little-endian fields from the file image; every read is bounds-checked
// by the caller through Has().
class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> data) : bytes(data) {}

    // Subtracts instead of adding offset and count, so a huge count taken from a damaged file
    // cannot wrap round and pass.
    bool     Has(size_t offset, size_t count) const { return offset <= bytes.size() && count <= bytes.size() - offset; }
    uint16_t U16(size_t offset) const { return static_cast<uint16_t>(Byte(offset) | Byte(offset + 1) << 8); }
    // The high half is widened to unsigned before the shift; a bare uint16_t would be promoted to
    // signed int. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
    uint32_t U32(size_t offset) const { return U16(offset) | static_cast<uint32_t>(U16(offset + 2)) << 16; }
    // The view points into the caller's bytes and copies nothing, so it is valid only as long as
    // they are.
    std::string_view Tag(size_t offset) const { return {reinterpret_cast<const char*>(bytes.data() + offset), 4}; }
    size_t           Size() const { return bytes.size(); }

private:
    uint32_t                   Byte(size_t offset) const { return std::to_integer<uint32_t>(bytes[offset]); }
    std::span<const std::byte> bytes;
};

struct Format {
    uint16_t tag;
    uint16_t channels;
    uint32_t frequency;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t subFormat;  // the first two bytes of the extensible format's GUID
};

// Being [[noreturn]] lets ParseWav end on a call to it without a return statement.
[[noreturn]] void Fail(const std::string& name, const std::string& message) {
    throw AudioClipError(name + ": " + message);
}

// The caller has already checked that `size` bytes are present at `offset`, so only the chunk's
// own length needs testing here. The byte rate at offset 8 is skipped.
Format ReadFormat(const ByteReader& in, size_t offset, uint32_t size, const std::string& name) {
    if (size < 16) Fail(name, "fmt chunk is " + std::to_string(size) + " bytes, expected at least 16");
    Format f{in.U16(offset), in.U16(offset + 2), in.U32(offset + 4), in.U16(offset + 12), in.U16(offset + 14), 0};
    if (f.tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID.
        if (size < 40) Fail(name, "extensible fmt chunk is " + std::to_string(size) + " bytes, expected 40");
        f.subFormat = in.U16(offset + 24);
    }
    return f;
}

// Later code relies on these checks: blockAlign ends up as 2 or 4, so dividing by it is sound, and
// the frequency is non-zero for Length() and small enough to fit an int.
void CheckFormat(const Format& f, const std::string& name) {
    const bool pcm = f.tag == kFormatPcm || (f.tag == kFormatExtensible && f.subFormat == kFormatPcm);
    if (!pcm) Fail(name, "unsupported sample format " + std::to_string(f.tag) + " (only 16-bit PCM is read)");
    if (f.bitsPerSample != 16)
        Fail(name, std::to_string(f.bitsPerSample) + "-bit samples are not supported (only 16-bit PCM is read)");
    if (f.channels != 1 && f.channels != 2)
        Fail(name, std::to_string(f.channels) + " channels are not supported (mono or stereo only)");
    if (f.frequency == 0 || f.frequency > 384000) Fail(name, "bad sample rate " + std::to_string(f.frequency));
    if (f.blockAlign != f.channels * 2)
        Fail(name, "block size " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
                       " channels of 16 bits");
}

}  // namespace

// Checks nothing itself; FromSamples and ParseWav do so beforehand. The frame count is passed in
// because a header-only clip has no samples to derive it from.
AudioClip::AudioClip(std::string clipName, int channelCount, int sampleRate, std::vector<int16_t> data,
                     int64_t frameCount)
    : name(std::move(clipName)), channels(channelCount), frequency(sampleRate), samples(std::move(data)),
      frames(frameCount), serial(NextSerial()) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                        std::vector<int16_t> samples) {
    // Must come before the remainder below, which would divide by zero for 0 channels.
    if (channels != 1 && channels != 2)
        throw std::invalid_argument(name + ": a clip has 1 or 2 channels, not " + std::to_string(channels));
    if (frequency <= 0) throw std::invalid_argument(name + ": sample rate must be positive");
    if (samples.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument(name + ": sample count is not a whole number of frames");
    const auto frames = static_cast<int64_t>(samples.size()) / channels;
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), channels, frequency, std::move(samples), frames));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string name,
                                                 Contents contents) {
    if (name.empty()) name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(name, "cannot open the file");
    // One read of the whole file: the music loops are megabytes, and a byte-wise
    // stream copy of them was most of the start-up's cost.
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which has to be caught before the cast to unsigned below.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) Fail(name, "read error");
    // The longest music loop is a few megabytes; a file past the cap is damaged.
    constexpr std::uintmax_t kMaxBytes = 64u << 20;
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (std::string error = SizeCapError(name, static_cast<std::uintmax_t>(size), kMaxBytes); !error.empty())
        Fail(name, error);
    // The header chunks come first and are small: a clip without samples reads
    // the file's start, and all of it only when that start did not hold them.
    constexpr std::streamoff kHeadBytes = 4096;
    const std::streamoff     wanted     = contents == Contents::Header ? std::min(size, kHeadBytes) : size;
    std::vector<char>        raw(static_cast<size_t>(wanted));
    if (wanted > 0 && !in.read(raw.data(), wanted)) Fail(name, "read error");
    if (contents == Contents::Header && wanted < size) {
        try {
            // `name` is copied here, not moved, because the second parse below still needs it.
            return ParseWav(std::as_bytes(std::span(raw)), name, contents, static_cast<size_t>(size));
        } catch (const AudioClipError&) {
            // The start may have cut a chunk short, so the error is not final. The stream already
            // stands at `wanted`; only the rest is read, and the full parse then succeeds or
            // reports the real error.
            raw.resize(static_cast<size_t>(size));
            if (!in.read(raw.data() + wanted, size - wanted)) Fail(name, "read error");
        }
    }
    return ParseWav(std::as_bytes(std::span(raw)), std::move(name), contents, static_cast<size_t>(size));
}

std::shared_ptr<const AudioClip> AudioClip::ParseWav(std::span<const std::byte> bytes, std::string name,
                                                     Contents contents, size_t fileSize) {
    const ByteReader in(bytes);
    const bool       headerOnly = contents == Contents::Header;
    // The larger of the two, so `total` never falls below the bytes in hand, even with the default
    // fileSize of 0.
    const size_t     total      = headerOnly ? std::max(fileSize, bytes.size()) : bytes.size();
    if (!in.Has(0, 12) || in.Tag(0) != "RIFF" || in.Tag(8) != "WAVE")
        Fail(name, "not a WAV file (no RIFF/WAVE header)");

    // Chunks follow one another, each padded to an even size. "fmt " must come
    // before "data"; other chunks (LIST, fact, cue ...) are skipped.
    std::optional<Format> format;
    size_t                offset = 12;
    // Fewer than 8 bytes left cannot hold a chunk header and end the walk without an error.
    while (in.Has(offset, 8)) {
        const std::string_view tag     = in.Tag(offset);
        const uint32_t         size    = in.U32(offset + 4);
        const size_t           payload = offset + 8;
        // Without samples only the data chunk may reach past the bytes given.
        const bool fits =
            headerOnly && tag == "data" ? payload <= total && size <= total - payload : in.Has(payload, size);
        if (!fits)
            Fail(name, "chunk \"" + std::string(tag) + "\" at byte " + std::to_string(offset) + " claims " +
                           std::to_string(size) + " bytes but the file ends after " + std::to_string(total - payload));
        if (tag == "fmt ") {
            format = ReadFormat(in, payload, size, name);
            CheckFormat(*format, name);
        } else if (tag == "data") {
            if (!format) Fail(name, "data chunk comes before the fmt chunk");
            if (size % format->blockAlign != 0)
                Fail(name, "data chunk of " + std::to_string(size) + " bytes is not a whole number of frames");
            // Bypasses FromSamples, which would count 0 frames from the empty samples. A stereo
            // chunk of 400 bytes gives 400 / 4 = 100 frames.
            if (headerOnly)
                return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), format->channels,
                                                                      static_cast<int>(format->frequency), {},
                                                                      size / format->blockAlign));
            std::vector<int16_t> samples(size / 2);
            // The cast restores the sign: bytes 00 80 read as 32768 and become -32768.
            for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(in.U16(payload + 2 * i));
            return FromSamples(std::move(name), format->channels, static_cast<int>(format->frequency),
                               std::move(samples));
        }
        // The pad byte is not part of `size`: a 5-byte chunk moves the offset on by 6 past its
        // payload start.
        offset = payload + size + (size & 1u);
    }
    // Reached only when the walk met no data chunk, since that branch either returns or throws.
    Fail(name, format ? "no data chunk" : "no fmt chunk");
}

}  // namespace engine
