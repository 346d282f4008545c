// Reading WAV files: the layouts the loader accepts and the faults it names.
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../store/ScratchFolder.h"

namespace engine {
namespace {

// A WAV file image written field by field, so a test can break any one field.
struct WavImage {
    // The defaults describe plain 16-bit mono PCM, which the loader accepts, so a test that
    // changes one field gets a file whose other fields are still sound.
    uint16_t             formatTag     = 1;
    uint16_t             channels      = 1;
    uint32_t             frequency     = 22050;
    uint16_t             bitsPerSample = 16;
    int                  blockAlign    = -1;  // -1: channels * bits / 8
    bool                 extensible    = false;
    uint16_t             subFormat     = 1;  // of an extensible header
    bool                 withFormat    = true;
    bool                 withData      = true;
    std::string          extraChunk;  // raw bytes placed between "fmt " and "data"
    // Stereo samples are interleaved, left then right, so {1, -1, 2, -2} is two frames.
    std::vector<int16_t> samples;
    int                  dataSizeBonus = 0;  // added to the declared data size only

    // Builds the file front to back with a four-byte gap for the RIFF size, which is filled in at
    // the end once the total length is known. Nothing is checked here: contradictory fields are
    // written as they stand.
    std::string Bytes() const {
        std::string out = "RIFF____WAVE";
        // RIFF numbers are little-endian, so the low byte goes first: 1000 (0x03E8) becomes E8 03.
        // u32 builds on this by writing its low half first.
        auto        u16 = [&](uint16_t v) { out += static_cast<char>(v & 0xFF), out += static_cast<char>(v >> 8); };
        auto u32 = [&](uint32_t v) { u16(static_cast<uint16_t>(v & 0xFFFF)), u16(static_cast<uint16_t>(v >> 16)); };
        if (withFormat) {
            const uint16_t align = blockAlign >= 0 ? static_cast<uint16_t>(blockAlign)
                                                   : static_cast<uint16_t>(channels * bitsPerSample / 8);
            out += "fmt ";
            // The size of the fmt body: 16 bytes for the basic fields, or 40 when the two-byte
            // cbSize and the 22 bytes it announces follow them.
            u32(extensible ? 40 : 16);
            // 0xFFFE sends the reader on to subFormat for the real sample format; formatTag is not
            // written at all in that case.
            u16(extensible ? 0xFFFE : formatTag);
            u16(channels);
            u32(frequency);
            u32(frequency * align);
            u16(align);
            u16(bitsPerSample);
            if (extensible) {
                u16(22);             // cbSize
                u16(bitsPerSample);  // valid bits
                u32(3);              // channel mask
                u16(subFormat);
                // The explicit length is needed because the literal contains zero bytes and would
                // otherwise end at the first. With the two bytes of subFormat it makes up the
                // 16-byte format identifier.
                out += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
            }
        }
        out += extraChunk;
        if (withData) {
            out += "data";
            // Only the declared size takes the bonus. Four samples with a bonus of 100 claim 108
            // bytes while 8 follow.
            u32(static_cast<uint32_t>(samples.size() * 2 + dataSizeBonus));
            // Samples are written as 16 bits whatever bitsPerSample says, so the 8-bit and float
            // cases differ from a good file in their header only.
            for (int16_t s : samples) u16(static_cast<uint16_t>(s));
        }
        // The RIFF size leaves out the first eight bytes, its own tag and size field. It is taken
        // from the bytes really written, so dataSizeBonus does not reach it.
        const auto riffSize = static_cast<uint32_t>(out.size() - 8);
        for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((riffSize >> (8 * i)) & 0xFF);
        return out;
    }
};

// The span only borrows the string, which has to live until ParseWav returns. The default name is
// the prefix that the broken-file test looks for in each message.
std::shared_ptr<const AudioClip> Parse(const std::string& bytes, const char* name = "broken.wav") {
    return AudioClip::ParseWav(std::as_bytes(std::span(bytes.data(), bytes.size())), name);
}

TEST(AudioClipTest, ReadsMonoPcmAndSkipsOtherChunks) {
    WavImage wav;
    wav.samples    = {0, 1000, -1000, 32767, -32768};
    // Twelve bytes: tag, a size of 3, three bytes of content and one pad byte that the size leaves
    // out. A reader that skipped only the declared 3 would miss the "data" tag by one byte. The
    // literal is split so that "abc" is not read as more hex digits of the escape before it.
    wav.extraChunk = std::string(
        "LIST\x03\x00\x00\x00"
        "abc\x00",
        12);  // odd size, padded
    auto clip = Parse(wav.Bytes(), "mono.wav");
    EXPECT_EQ(clip->Name(), "mono.wav");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Frames(), 5);
    EXPECT_EQ(clip->Samples(), wav.samples);
    EXPECT_FLOAT_EQ(clip->Length(), 5.0f / 22050);
}

TEST(AudioClipTest, ReadsStereoInTheExtensibleLayoutThatRecordersWrite) {
    WavImage wav;
    wav.extensible = true;
    wav.channels   = 2;
    wav.frequency  = 48000;
    wav.samples    = {1, -1, 2, -2, 3, -3};
    auto clip      = Parse(wav.Bytes());
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frames(), 3);
    EXPECT_EQ(clip->Samples(), wav.samples);
    // Parsing the same bytes twice gives two clips with different serials, so a serial marks the
    // clip object and not its content.
    EXPECT_NE(clip->Serial(), Parse(wav.Bytes())->Serial());
}

struct BrokenCase {
    const char* what;
    WavImage    wav;
    std::string bytes;  // when set, used instead of wav
    const char* message;
};

TEST(AudioClipTest, BrokenFilesAreRefusedWithTheFileAndTheFault) {
    // Each case starts from a valid four-sample file and changes just what it needs for its fault.
    auto with = [](auto change) {
        WavImage w;
        w.samples = {1, 2, 3, 4};
        change(w);
        return w;
    };
    const BrokenCase cases[] = {
        {"empty file", {}, std::string("\0", 1), "no RIFF/WAVE header"},
        {"other container", {}, "RIFX\x04\x00\x00\x00WAVE", "no RIFF/WAVE header"},
        {"8-bit", with([](WavImage& w) { w.bitsPerSample = 8; }), {}, "8-bit samples are not supported"},
        {"float",
         with([](WavImage& w) {
             // The expected message names the format, although a depth of 32 bits is not the usual
             // 16 either.
             w.formatTag     = 3;
             w.bitsPerSample = 32;
         }),
         {},
         "unsupported sample format 3"},
        {"extensible float",
         with([](WavImage& w) {
             w.extensible = true;
             w.subFormat  = 3;
         }),
         {},
         "unsupported sample format"},
        {"six channels", with([](WavImage& w) { w.channels = 6; }), {}, "6 channels are not supported"},
        {"no rate", with([](WavImage& w) { w.frequency = 0; }), {}, "bad sample rate 0"},
        {"block size", with([](WavImage& w) { w.blockAlign = 3; }), {}, "block size 3"},
        {"data first", with([](WavImage& w) { w.withFormat = false; }), {}, "data chunk comes before the fmt chunk"},
        {"no data", with([](WavImage& w) { w.withData = false; }), {}, "no data chunk"},
        {"cut short", with([](WavImage& w) { w.dataSizeBonus = 100; }), {}, "claims 108 bytes but the file ends"},
        {"half frame",
         with([](WavImage& w) {
             // Three samples are 6 bytes, and a stereo frame takes 4, so the data ends after one
             // and a half frames.
             w.channels = 2;
             w.samples  = {1, 2, 3};
         }),
         {},
         "not a whole number of frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The "empty file" case holds one zero byte, so it counts as set and does not fall back to
        // wav.
        const std::string bytes = c.bytes.empty() ? c.wav.Bytes() : c.bytes;
        try {
            Parse(bytes);
            ADD_FAILURE() << "accepted";
        } catch (const AudioClipError& error) {
            const std::string message = error.what();
            // rfind with position 0 can match only at the start, so this checks that the message
            // begins with the file name.
            EXPECT_EQ(message.rfind("broken.wav: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST(AudioClipTest, LoadNamesTheFileOnDisk) {
    test::ScratchFolder folder;
    WavImage            wav;
    wav.samples = {5, 6};
    EXPECT_EQ(AudioClip::Load(folder.Write("ok.wav", wav.Bytes()))->Samples(), wav.samples);

    const auto bad = folder.Write("sounds/bad.wav", "not a wav at all");
    // The inner catch checks the text and throws again, because EXPECT_THROW has to see the
    // exception itself to check its type.
    EXPECT_THROW(
        try { AudioClip::Load(bad, "sounds/bad.wav"); } catch (const AudioClipError& error) {
            EXPECT_STREQ(error.what(), "sounds/bad.wav: not a WAV file (no RIFF/WAVE header)");
            throw;
        },
        AudioClipError);
    EXPECT_THROW(
        try { AudioClip::Load(folder.Path() / "missing.wav"); } catch (const AudioClipError& error) {
            // No display name is passed here, so the test looks for the tail of the message and
            // leaves open what stands before the file name.
            EXPECT_NE(std::string(error.what()).find("missing.wav: cannot open the file"), std::string::npos);
            throw;
        },
        AudioClipError);
}

// A clip for the null backend: the same checks and length, no samples, and only
// the file's start read when the music runs to megabytes.
TEST(AudioClipTest, HeaderOnlyClipKnowsItsLengthWithoutSamples) {
    test::ScratchFolder folder;
    WavImage            music;
    music.channels = 2;
    music.samples.assign(2 * 30000, 7);  // 30000 stereo frames, far past the part read first
    music.extraChunk = std::string("LIST\x04\x00\x00\x00", 8) + "abcd";
    const auto file  = folder.Write("music.wav", music.Bytes());
    const auto full  = AudioClip::Load(file);
    const auto head  = AudioClip::Load(file, {}, AudioClip::Contents::Header);
    // The frame count has to come from the data chunk's declared size: 120000 bytes at 4 per frame
    // are 30000 frames.
    EXPECT_EQ(head->Frames(), 30000);
    EXPECT_EQ(head->Frames(), full->Frames());
    EXPECT_EQ(head->Length(), full->Length());
    EXPECT_EQ(head->Channels(), 2);
    EXPECT_TRUE(head->Samples().empty());

    WavImage cut      = music;
    // Four bytes are exactly one stereo frame, so the claimed 120004 still divides evenly and only
    // a comparison with the real file size can refuse it.
    cut.dataSizeBonus = 4;  // the data chunk claims more than the file holds
    EXPECT_THROW(AudioClip::Load(folder.Write("cut.wav", cut.Bytes()), {}, AudioClip::Contents::Header),
                 AudioClipError);
    WavImage odd = music;
    // 59999 samples make 119998 bytes, which 4 does not divide. The declared size matches the
    // file, so here the whole-frame check has to catch it.
    odd.samples.pop_back();  // half a frame
    EXPECT_THROW(AudioClip::Load(folder.Write("odd.wav", odd.Bytes()), {}, AudioClip::Contents::Header),
                 AudioClipError);
}

}  // namespace
}  // namespace engine
