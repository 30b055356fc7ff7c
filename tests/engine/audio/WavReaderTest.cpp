/*
 * These tests feed in-memory and on-disk WAV bytes to the reader and check either the clip that
 * comes out or the text of the WavError. Tables of cases cover accepted formats and malformed
 * headers, each with a label that is printed when a check fails. A further test cuts and corrupts
 * a good file, where either a clip with frames or a WavError will do. The last one goes through
 * real files in a temporary folder.
 */
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "support/TempFolder.h"
#include "tests/engine/audio/WavBytes.h"

using namespace engine;
using namespace wav_bytes;

namespace {

// Extends the 16 bytes of fmtBody to a 40-byte body. The tag 0xFFFE says that the real sample
// format is given by the sub-format further on, not by the tag itself.
Bytes extensibleFloatFmt(uint16_t channels, uint32_t rate) {
    Bytes b = fmtBody(0xFFFE, channels, rate, 32);
    // Counts the bytes that follow this field: 2 for valid bits, 4 for the channel mask and 16 for
    // the sub-format.
    put16(b, 22);  // extension size
    put16(b, 32);  // valid bits
    put32(b, 3);   // channel mask
    put16(b, 3);   // sub-format: IEEE float, then the rest of the GUID
    for (uint8_t x : {0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
        b.push_back(x);
    b.push_back(0);
    return b;
}

TEST(WavReaderTest, ReadsTheSupportedFormats) {
    struct Case {
        const char* what;
        Bytes file;
        int rate;
        int channels;
        std::vector<float> samples;
    };
    // 16-bit samples are divided by 32768, so -32768 gives -1 but 32767 stays just under 1. In the
    // partial frame case a frame is 4 bytes: 0, 0x40 is 16384 or 0.5, 0, 0xC0 is -16384 or -0.5,
    // and the last two bytes fill only half a frame. The chunks of 3 and 5 bytes make the reader
    // step over a pad byte to find the next tag.
    const Case cases[] = {
        {"16-bit mono",
         pcmFile(1, 22050, {-32768, 0, 16384, 32767}),
         22050,
         1,
         {-1.0f, 0.0f, 0.5f, 32767 / 32768.0f}},
        {"16-bit stereo",
         pcmFile(2, 44100, {100, -100, 8192, -8192}),
         44100,
         2,
         {100 / 32768.0f, -100 / 32768.0f, 0.25f, -0.25f}},
        {"float mono",
         riff({chunk("fmt ", fmtBody(3, 1, 48000, 32)), chunk("data", float32({0.25f, -0.75f}))}),
         48000,
         1,
         {0.25f, -0.75f}},
        {"float stereo",
         riff({chunk("fmt ", fmtBody(3, 2, 8000, 32)), chunk("data", float32({1, -1, 0.5f, 0}))}),
         8000,
         2,
         {1, -1, 0.5f, 0}},
        {"extensible float",
         riff({chunk("fmt ", extensibleFloatFmt(2, 44100)), chunk("data", float32({0.1f, 0.2f}))}),
         44100,
         2,
         {0.1f, 0.2f}},
        {"other chunks of odd size before the samples",
         riff({chunk("LIST", Bytes{1, 2, 3}), chunk("fmt ", fmtBody(1, 1, 8000, 16)),
               chunk("junk", Bytes(5, 9)), chunk("data", pcm16({16384}))}),
         8000,
         1,
         {0.5f}},
        {"a trailing partial frame is left out",
         riff({chunk("fmt ", fmtBody(1, 2, 8000, 16)), chunk("data", Bytes{0, 0x40, 0, 0xC0, 7, 7})}),
         8000,
         2,
         {0.5f, -0.5f}},
        {"non-finite float samples become silence",
         riff({chunk("fmt ", fmtBody(3, 1, 8000, 32)),
               chunk("data", float32({std::numeric_limits<float>::quiet_NaN(),
                                      std::numeric_limits<float>::infinity(), 0.5f}))}),
         8000,
         1,
         {0.0f, 0.0f, 0.5f}},
    };
    for (const auto& c : cases) {
        AudioClip clip = WavReader::read("clip", c.file);
        EXPECT_EQ(clip.name(), "clip") << c.what;
        EXPECT_EQ(clip.sampleRate(), c.rate) << c.what;
        EXPECT_EQ(clip.channels(), c.channels) << c.what;
        // Compared exactly, without a tolerance: dividing a 16-bit value by 32768 loses nothing in
        // a float, and float samples should pass through unchanged.
        EXPECT_EQ(clip.samples(), c.samples) << c.what;
        // Length counts frames, not samples: four stereo samples at 44100 are 2 / 44100 seconds.
        EXPECT_DOUBLE_EQ(clip.length(), static_cast<double>(c.samples.size() / c.channels) / c.rate)
            << c.what;
    }
}

TEST(WavReaderTest, RejectsMalformedFilesWithAClearError) {
    const Bytes fmt16 = chunk("fmt ", fmtBody(1, 1, 8000, 16));
    const Bytes data = chunk("data", pcm16({1, 2, 3, 4}));
    struct Case {
        const char* what;
        Bytes file;
        const char* message;
    };
    // Most cases break one thing in an otherwise good file. Four samples are 8 bytes, hence "only
    // 8 remain" when the chunk claims 1000. With zero channels the computed block align would be 0
    // too, so 2 is passed by hand. For the block align case, 2 channels of 16 bits need 4 and the
    // file says 2. A single data byte is less than one 2-byte frame, so that file has no samples.
    const Case cases[] = {
        {"empty", {}, "too short for a RIFF header (0 bytes"},
        {"short header", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'},
         "too short for a RIFF header (11 bytes"},
        {"wrong magic", riff({fmt16, data}, "RIFX"), "not a RIFF/WAVE file"},
        {"wrong form", riff({fmt16, data}, "RIFF", "AVI "), "not a RIFF/WAVE file"},
        {"data chunk longer than the file", riff({fmt16, chunk("data", pcm16({1, 2, 3, 4}), 1000)}),
         "data chunk says 1000 bytes but only 8 remain"},
        {"fmt chunk longer than the file", riff({chunk("fmt ", fmtBody(1, 1, 8000, 16), 5000)}),
         "fmt chunk says 5000 bytes"},
        {"other chunk longer than the file", riff({chunk("LIST", Bytes{1, 2}, 0x7FFFFFFF), fmt16, data}),
         "chunk says 2147483647 bytes"},
        {"fmt chunk too small", riff({chunk("fmt ", Bytes(12, 1)), data}),
         "fmt chunk is 12 bytes, needs at least 16"},
        {"short extensible fmt", riff({chunk("fmt ", fmtBody(0xFFFE, 1, 8000, 16)), data}),
         "extensible fmt chunk"},
        {"no fmt chunk", riff({data}), "no fmt chunk"},
        {"fmt after the samples", riff({data, fmt16}), "no fmt chunk"},
        {"no data chunk", riff({fmt16}), "no data chunk"},
        {"zero channels", riff({chunk("fmt ", fmtBody(1, 0, 8000, 16, 2)), data}), "zero channels"},
        {"three channels", riff({chunk("fmt ", fmtBody(1, 3, 8000, 16)), data}),
         "3 channels (mono or stereo only)"},
        {"8-bit PCM", riff({chunk("fmt ", fmtBody(1, 1, 8000, 8)), data}), "unsupported format: PCM 8-bit"},
        {"24-bit PCM", riff({chunk("fmt ", fmtBody(1, 1, 8000, 24)), data}),
         "unsupported format: PCM 24-bit"},
        {"64-bit float", riff({chunk("fmt ", fmtBody(3, 1, 8000, 64)), data}),
         "unsupported format: float 64-bit"},
        {"compressed", riff({chunk("fmt ", fmtBody(2, 1, 8000, 4)), data}),
         "unsupported format: format tag 2"},
        {"sample rate zero", riff({chunk("fmt ", fmtBody(1, 1, 0, 16)), data}),
         "sample rate 0 is out of range"},
        {"block align mismatch", riff({chunk("fmt ", fmtBody(1, 2, 8000, 16, 2)), data}), "block align 2"},
        {"no whole frame", riff({fmt16, chunk("data", Bytes{1})}), "no samples"},
    };
    for (const auto& c : cases) {
        try {
            WavReader::read("broken", c.file);
            // A non-fatal failure, so the remaining cases still run. An exception of another type
            // is not caught here and fails the test.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const WavError& e) {
            std::string text = e.what();
            // The clip's name must be in the message as well as the reason, so that a log line
            // tells which sound is broken.
            EXPECT_NE(text.find("'broken'"), std::string::npos) << c.what << ": " << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
        }
    }
}

// Every prefix and many random corruptions of a good file either read or give a WavError;
// the sanitiser build catches any read past the end.
TEST(WavReaderTest, DamagedFilesNeverReadOutOfBounds) {
    // 96 bytes in all: 12 of RIFF header, 12 for LIST with its pad byte, 48 for the format chunk
    // and 24 for the samples.
    const Bytes good = riff({chunk("LIST", Bytes{1, 2, 3}), chunk("fmt ", extensibleFloatFmt(2, 44100)),
                             chunk("data", float32({0.1f, 0.2f, 0.3f, 0.4f}))});
    auto attempt = [](const Bytes& bytes) {
        try {
            AudioClip clip = WavReader::read("fuzz", bytes);
            // A damaged file may still be readable, but a clip that is handed out must hold at
            // least one frame.
            EXPECT_GT(clip.frameCount(), 0u);
        } catch (const WavError&) {}
    };
    // Runs from no bytes to the whole file. Each prefix is copied to its own vector, so reading
    // beyond it leaves the allocation instead of landing in the rest of the good file.
    for (size_t n = 0; n <= good.size(); ++n)
        attempt(Bytes(good.begin(), good.begin() + static_cast<long>(n)));
    // The fixed seed repeats the same corruptions on each run, so a failure can be reproduced.
    Random random(7);
    for (int i = 0; i < 3000; ++i) {
        // Start again from the good file, or the damage would pile up and later rounds would fail
        // at the first header check.
        Bytes bytes = good;
        // The index is valid only if range leaves out its upper bound, since size() is one past
        // the last byte.
        for (int flips = random.range(1, 4); flips > 0; --flips)
            bytes[static_cast<size_t>(random.range(0, static_cast<int>(bytes.size())))] =
                static_cast<uint8_t>(random.range(0, 256));
        attempt(bytes);
    }
}

TEST(WavReaderTest, ReadsFilesAndNamesThePathInErrors) {
    engine::test::TempFolder folder;
    engine::test::writeBytes(folder / "tone.wav", asString(pcmFile(1, 8000, {16384, -16384})));
    // Four bytes, a correct tag but far less than the 12-byte header.
    engine::test::writeBytes(folder / "bad.wav", "RIFF");

    AudioClip clip = WavReader::readFile("tone", folder / "tone.wav");
    EXPECT_EQ(clip.samples(), (std::vector<float>{0.5f, -0.5f}));

    struct Case {
        const char* file;
        const char* message;
    };
    // One file cannot be opened and the other opens but does not parse; both must surface as a
    // WavError that names the file.
    const Case cases[] = {{"missing.wav", "cannot read"}, {"bad.wav", "too short"}};
    for (const auto& c : cases) {
        try {
            WavReader::readFile("x", folder / c.file);
            ADD_FAILURE() << c.file << ": accepted";
        } catch (const WavError& e) {
            std::string text = e.what();
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
            EXPECT_NE(text.find(c.file), std::string::npos) << text;
        }
    }
}

}  // namespace
