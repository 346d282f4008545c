#pragma once
// Writes 16-bit PCM WAV files, the format the game's AudioClip reads.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

class WavWriter {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::filesystem::path& file, int channels, int frequency,
                      const std::vector<int16_t>& interleaved);
};

}  // namespace soundgen
