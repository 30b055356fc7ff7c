/*
 * Checks the lifetime of the audio system, which puts an object of its own into the scene and
 * through it advances the mixer each frame. One system may exist at a time and is reached through
 * static lookups, so a test must destroy its system before another can be made. The system
 * survives scene loads and may be destroyed after the engine. The last test drives a headless
 * mixer directly.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessMixer.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

TEST(AudioSystemTest, OneAtATimeReachedThroughCurrent) {
    // With no system, find gives null while current throws.
    EXPECT_EQ(AudioSystem::find(), nullptr);
    EXPECT_THROW(AudioSystem::current(), std::logic_error);
    TestEngine t;
    {
        AudioSystem audio(t.engine.scene());
        EXPECT_EQ(&AudioSystem::current(), &audio);
        EXPECT_THROW(AudioSystem second(t.engine.scene()), std::logic_error);
        // The one root is the first system's object. The refused constructor must not leave a
        // second.
        EXPECT_EQ(t.scene().roots().size(), 1u) << "a refused second system leaves nothing behind";
        ASSERT_TRUE(audio.clip("card_drop"));
        EXPECT_EQ(audio.clip("card_drop"), audio.library().clip("card_drop"));
    }
    EXPECT_EQ(AudioSystem::find(), nullptr);
    EXPECT_EQ(t.scene().roots().size(), 0u);
}

TEST(AudioSystemTest, ItsObjectOutlivesSceneLoadsAndDrivesTheMixer) {
    TestEngine t(0.25f);
    AudioSystem audio(t.engine.scene());
    t.engine.scenes().add("table", [](Scene&) {});
    t.engine.scenes().loadNow("table");
    // The voice starts after the scene load, so it can reach 0.5 in two frames of 0.25 s only if
    // the driving object survived.
    VoiceId id = audio.mixer().play(AudioVoice{audio.clip("music_1"), 1.0f, 1.0f, true, false, 0.0});
    t.step(2);
    ASSERT_TRUE(audio.mixer().voice(id));
    EXPECT_DOUBLE_EQ(audio.mixer().voice(id)->position, 0.5);
}

TEST(AudioSystemTest, MayOutliveTheEngine) {
    // The optional lets the system be created inside the engine's scope and destroyed after it,
    // when its scene is already gone.
    std::optional<AudioSystem> audio;
    {
        TestEngine t;
        audio.emplace(t.engine.scene());
        auto& s = t.create("s").addComponent<AudioSource>(audio->clip("deal"));
        s.play();
        EXPECT_EQ(audio->mixer().voices().size(), 1u);
    }
    EXPECT_EQ(audio->mixer().voices().size(), 0u) << "the engine's sources stopped as they went";
    audio.reset();
}

TEST(AudioSystemTest, StartsHeldWhenTheAppIsAlreadyAway) {
    TestEngine t;
    // The app leaves before the system exists, so the constructor has to read the current state;
    // no later event would tell it.
    t.backend.sendToBackground();
    AudioSystem audio(t.engine.scene());
    EXPECT_TRUE(audio.appPaused());
    EXPECT_TRUE(audio.mixer().allPaused());
    t.backend.bringToForeground();
    EXPECT_FALSE(audio.mixer().allPaused());
}

TEST(HeadlessMixerTest, RefusesVoicesWithoutAClipAndIgnoresUnknownIds) {
    HeadlessMixer mixer;
    // Id 0 is the answer for a refused voice. Calls with an id the mixer does not know change
    // nothing.
    EXPECT_EQ(mixer.play(AudioVoice{}), 0u);
    mixer.setVolume(12345, 0.5f);
    mixer.setPosition(12345, 1.0);
    mixer.stop(12345);
    EXPECT_TRUE(mixer.voices().empty());
    auto clip = std::make_shared<const AudioClip>("c", 100, 1, std::vector<float>(100));
    // Values are limited on entry: volume 3 becomes 1, pitch -1 the minimum, and position 9 the
    // clip's length of 100 frames at 100 a second, or 1.0.
    VoiceId a = mixer.play(AudioVoice{clip, 3.0f, -1.0f, false, false, 9.0});
    VoiceId b = mixer.play(AudioVoice{clip});
    EXPECT_NE(a, b);
    auto v = mixer.voice(a);
    ASSERT_TRUE(v);
    EXPECT_FLOAT_EQ(v->volume, 1.0f);
    EXPECT_FLOAT_EQ(v->pitch, AudioVoice::minPitch);
    EXPECT_DOUBLE_EQ(v->position, 1.0);
    // A NaN or negative step moves no voice, so the position stays at 0.
    mixer.advance(std::nanf(""));
    mixer.advance(-1.0f);
    EXPECT_DOUBLE_EQ(mixer.voice(b)->position, 0.0);
}

}  // namespace
