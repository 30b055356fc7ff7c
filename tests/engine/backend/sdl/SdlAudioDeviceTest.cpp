#include "engine/backend/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Plays, moves and stops voices for a while, so that the audio thread (when there is one)
// mixes them while the main thread changes them.
void exercise(SdlAudioDevice& device) {
    auto music = ClipSynth::shared("music_2");
    auto blip = ClipSynth::shared("card_flip");
    VoiceId track = device.play(AudioVoice{music, 0.5f, 1.0f, true, false, 0.0});
    for (int frame = 0; frame < 20; ++frame) {
        VoiceId shot = device.play(AudioVoice{blip, 1.0f, 1.0f + frame * 0.05f, false, false, 0.0});
        device.setVolume(track, 0.5f - frame * 0.02f);
        if (frame % 5 == 0) device.setPosition(track, frame * 0.1);
        if (frame % 3 == 0) device.stop(shot);
        device.advance(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    device.setAllPaused(true);
    device.setAllPaused(false);
    ASSERT_TRUE(device.voice(track));
    EXPECT_NEAR(device.voice(track)->position, 1.5 + 5.0 / 60.0, 1e-6);
    device.stop(track);
    device.advance(1.0f / 60.0f);
}

TEST(SdlAudioDeviceTest, OpensTheDummyDeviceOrCarriesOnWithoutOne) {
    LogCapture log;
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioDevice device;
    if (device.isOpen()) {
        EXPECT_GT(device.sampleRate(), 0);
        EXPECT_EQ(device.channels(), 2);
        EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    } else {
        EXPECT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "No sound"));
    }
    exercise(device);
}

TEST(SdlAudioDeviceTest, WithoutAudioOneLineAndTheStateKeepsWorking) {
    LogCapture log;
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    SdlAudioDevice device;
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.sampleRate(), 0);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "No sound: SDL audio did not start"));
    exercise(device);
    EXPECT_EQ(log.entries().size(), 1u);
    // Nothing plays, so nothing is made.
    auto unheard = ClipSynth::shared("bonus");
    device.play(AudioVoice{unheard, 1.0f, 1.0f, false, false, 0.0});
    EXPECT_FALSE(unheard->ready());
}

// A clip is made when it first plays: an effect at once, a music loop on the worker while the
// frame goes on, its voice starting once it is made.
TEST(SdlAudioDeviceTest, MakesAClipWhenItFirstPlaysAndMusicAside) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioDevice device;
    auto effect = ClipSynth::shared("deal");
    auto music = ClipSynth::shared("music_1");
    ASSERT_FALSE(effect->ready());
    ASSERT_FALSE(music->ready());
    ASSERT_GT(music->length(), SdlAudioDevice::madeAtOnceSeconds);
    device.play(AudioVoice{effect, 1.0f, 1.0f, false, false, 0.0});
    VoiceId track = device.play(AudioVoice{music, 1.0f, 1.0f, true, false, 0.0});
    EXPECT_EQ(effect->ready(), device.isOpen());
    EXPECT_TRUE(device.voice(track)) << "the voice exists while its clip is made";
    if (!device.isOpen()) return;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!music->ready() && std::chrono::steady_clock::now() < until) {
        device.advance(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(music->ready());
}

}  // namespace
