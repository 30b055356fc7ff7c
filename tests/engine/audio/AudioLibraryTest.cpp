/*
 * Looks clips up by name against a temporary assets folder and captures the log to see what was
 * reported. A lookup first checks the name, then prefers a WAV file in the audio subfolder, then
 * falls back to a built-in sound, and otherwise gives null. Results are remembered, failures
 * included, so a test has to write its files before it first asks for that name. Pointing the
 * library at another folder drops what was remembered.
 */
#include "engine/audio/AudioLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "support/TempFolder.h"
#include "tests/engine/audio/WavBytes.h"

using namespace engine;

namespace {

// The members depend on their order: assets is built from folder, and library from assets. All of
// them exist before SetUp creates the audio folder, so building a library does not need that
// folder.
class AudioLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(assets / "audio"); }
    void writeClip(const std::string& name, const std::string& bytes) {
        engine::test::writeBytes(assets / "audio" / (name + ".wav"), bytes);
    }

    engine::test::TempFolder folder;
    std::filesystem::path assets = folder / "assets";
    AudioLibrary library{assets};
    LogCapture log;
};

TEST_F(AudioLibraryTest, SynthesisesBuiltInSoundsOnceAndSharesThem) {
    auto first = library.clip("card_flip");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "card_flip");
    // Equal pointers show that the second lookup shares the first clip instead of making an equal
    // one.
    EXPECT_EQ(library.clip("card_flip"), first);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(AudioLibraryTest, ARecordedFileWinsOverTheBuiltInSound) {
    // One stereo frame. Built-in sounds are mono, so two channels prove that the file was used.
    writeClip("card_drop", wav_bytes::asString(wav_bytes::pcmFile(2, 22050, {16384, -16384})));
    writeClip("fanfare", wav_bytes::asString(wav_bytes::pcmFile(1, 8000, {8192})));

    auto drop = library.clip("card_drop");
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->channels(), 2);
    EXPECT_EQ(drop->sampleRate(), 22050);
    auto fanfare = library.clip("fanfare");
    ASSERT_TRUE(fanfare);
    // 16-bit samples are divided by 32768, so 8192 reads as 0.25.
    EXPECT_EQ(fanfare->samples(), std::vector<float>{0.25f});
}

TEST_F(AudioLibraryTest, ABrokenFileIsLoggedAndTheBuiltInSoundStandsIn) {
    // The header is valid but no data chunk follows it, so parsing fails after the format has been
    // read.
    writeClip("score", wav_bytes::asString(
                           wav_bytes::riff({wav_bytes::chunk("fmt ", wav_bytes::fmtBody(1, 1, 8000, 16))})));
    writeClip("fanfare", "not a wav at all");

    auto score = library.clip("score");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->sampleRate(), 44100);
    // No built-in sound has this name, so a broken file leaves nothing to fall back on.
    EXPECT_EQ(library.clip("fanfare"), nullptr);
    auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no data chunk"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("using the built-in sound"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("not a RIFF/WAVE file"), std::string::npos) << errors[1];
}

TEST_F(AudioLibraryTest, UnknownNamesGiveNothingAndOneErrorEach) {
    EXPECT_EQ(library.clip("kazoo"), nullptr);
    // The failed lookup is remembered too: the second one gives null again without a second error.
    EXPECT_EQ(library.clip("kazoo"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "No audio clip named 'kazoo'"));
}

TEST_F(AudioLibraryTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // From assets/audio, the name ../../secret leads to this real file, so a null result means the
    // name was refused and not that the file was missing.
    engine::test::writeBytes(folder / "secret.wav", wav_bytes::asString(wav_bytes::pcmFile(1, 8000, {1})));
    const std::string names[] = {
        "", "../../secret", "a/b", ".hidden", "x y", "back\\slash", std::string(65, 'a')};
    for (const auto& name : names) {
        // Without clearing, the error from an earlier name would satisfy the check for this one.
        log.clear();
        EXPECT_EQ(library.clip(name), nullptr) << name;
        EXPECT_TRUE(log.contains(LogLevel::Error, "is not a plain name")) << name;
    }
    EXPECT_TRUE(AudioLibrary::validName("music_1"));
    EXPECT_TRUE(AudioLibrary::validName("Card-Drop.v2"));
}

TEST_F(AudioLibraryTest, ChangingTheFolderForgetsWhatWasMade) {
    // Holding the built-in clip keeps it alive, so the new clip cannot land at its address and
    // make the pointer comparison below meaningless.
    auto builtIn = library.clip("deal");
    std::filesystem::path other = folder / "other";
    std::filesystem::create_directories(other / "audio");
    engine::test::writeBytes(other / "audio" / "deal.wav",
                             wav_bytes::asString(wav_bytes::pcmFile(1, 8000, {1, 2})));
    library.setAssetsFolder(other);
    auto recorded = library.clip("deal");
    ASSERT_TRUE(recorded);
    EXPECT_NE(recorded, builtIn);
    EXPECT_EQ(recorded->frameCount(), 2u);
}

}  // namespace
