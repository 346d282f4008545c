#pragma once
// A buffer that sounds are added into, mono or stereo, at 44.1 kHz.
//
//   Mix song(Mix::Frames(32.0), 2, Mix::Wrap::Around);  // a seamless loop
//   song.Add(Mix::Frames(1.5), note, 0.4f, -0.2f);        // at 1.5 s, gain 0.4, a little left
//
// In a looping mix whatever runs past the end wraps to the start, so a note that
// rings over the loop point is heard at the beginning of the next pass, exactly
// as it would be if the loop were played twice in a row.
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

class Mix {
public:
    enum class Wrap { Clip, Around };

    Mix(long frames, int channels, Wrap wrap = Wrap::Clip);

    static long Frames(double seconds);

    long                      Length() const { return length; }
    int                       Channels() const { return static_cast<int>(channels.size()); }
    bool                      Loops() const { return wrap == Wrap::Around; }
    std::vector<float>&       Channel(int c) { return channels[c]; }
    const std::vector<float>& Channel(int c) const { return channels[c]; }

    // Pan -1 (left) .. 1 (right) with equal power; ignored by a mono mix.
    void Add(long startFrame, const std::vector<float>& sound, float gain, float pan = 0);
    void Add(const Mix& other, float gain);  // same length and channel count

    float Peak() const;
    float Rms() const;
    void  Scale(float gain);
    void  NormalizePeak(float peak);
    // Gentle saturation: leaves quiet parts alone and rounds off the loudest peaks.
    void SoftClip(float drive);

    // Interleaved 16-bit samples.
    std::vector<int16_t> ToPcm() const;

private:
    long                            length;
    Wrap                            wrap;
    std::vector<std::vector<float>> channels;
};

}  // namespace soundgen
