/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples, with each number low
 * byte first whatever the machine's byte order, and writes it in one go.
 */
#include "WavWriter.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace soundgen {

void WavWriter::Write(const std::filesystem::path& file, int channels, int frequency,
                      const std::vector<int16_t>& samples) {
    std::string out;
    auto        u16 = [&](uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const auto align     = static_cast<uint32_t>(channels * 2);
    out += "RIFF";
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples, so 100 samples give 236.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(frequency));
    u32(static_cast<uint32_t>(frequency) * align);
    u16(align);
    u16(16);
    out += "data";
    u32(dataBytes);
    out.reserve(out.size() + dataBytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));

    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open also leaves the stream in error, so it throws here too.
    if (!stream) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace soundgen
