/*
 * The tests drive the mixer without a sound device, as plain arithmetic on buffers. The first half
 * calls the mixing function on a list of voices and checks the samples and where the first voice
 * stops. The second half alternates apply, which hands over the main thread's view of the voices,
 * with render, which moves the mixer's own copies forward. Clips run at 100 frames a second, so
 * with matching output and pitch 1 one output frame is one clip frame.
 */
#include "engine/backend/sdl/SdlAudioMix.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> clipOf(std::vector<float> samples, int rate = 100, int channels = 1) {
    return std::make_shared<const AudioClip>("c", rate, channels, std::move(samples));
}

SdlAudioVoice voiceOf(std::shared_ptr<const AudioClip> clip, float volume = 1, float pitch = 1,
                      bool loop = false) {
    SdlAudioVoice v;
    v.id = 1;
    v.clip = std::move(clip);
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

// The size check is fatal because the loop indexes both vectors. It returns from this helper only,
// so the caller carries on with its next case.
void expectSamples(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << what << " at " << i;
}

TEST(SdlAudioMixTest, MixesVoicesIntoABuffer) {
    const auto ramp = clipOf({0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    const auto four = clipOf({0.1f, 0.2f, 0.3f, 0.4f});
    const auto half = clipOf(std::vector<float>(8, 0.5f));
    const auto stereo = clipOf({0.2f, -0.4f, 0.6f, -0.8f}, 100, 2);
    // Placed at frame 2 rather than 0, so that a pause that rewinds would be noticed.
    SdlAudioVoice paused = voiceOf(ramp);
    paused.paused = true;
    paused.frame = 2.0;
    SdlAudioVoice ended = voiceOf(ramp);
    ended.ended = true;

    struct Case {
        const char* what;
        std::vector<SdlAudioVoice> voices;
        int channels;
        int rate;
        float master;
        bool allPaused;
        std::vector<float> out;  // the expected buffer; its size sets the frames mixed
        double frame;            // where the first voice ends up
        bool ended;
    };
    // A voice advances by pitch × clip rate / output rate per output frame: at 200 output it moves
    // 0.5, so three frames end at 1.5. The loop at pitch 1.5 visits 0, 1.5, 3, 4.5, 6 and 7.5,
    // which wrap in four frames to 0, 1.5, 3, 0.5, 2 and 3.5. Position 3.5 lies between the last
    // sample 0.4 and the first 0.1, giving 0.25. Three voices sum to 0.5 + 0.5 + 0.25 = 1.25 and
    // are held to 1.
    const Case cases[] = {
        {"volume and master volume scale",
         {voiceOf(half, 0.5f)},
         1,
         100,
         0.5f,
         false,
         {0.125f, 0.125f, 0.125f},
         3,
         false},
        {"mono goes to both sides",
         {voiceOf(half, 0.5f)},
         2,
         100,
         1,
         false,
         {0.25f, 0.25f, 0.25f, 0.25f},
         2,
         false},
        {"stereo keeps its sides", {voiceOf(stereo)}, 2, 100, 1, false, {0.2f, -0.4f, 0.6f, -0.8f}, 2, true},
        {"stereo into one channel is averaged", {voiceOf(stereo)}, 1, 100, 1, false, {-0.1f, -0.1f}, 2, true},
        {"pitch 2 takes every other frame",
         {voiceOf(ramp, 1, 2)},
         1,
         100,
         1,
         false,
         {0.0f, 0.2f, 0.4f},
         6,
         false},
        {"pitch 0.5 interpolates between frames",
         {voiceOf(ramp, 1, 0.5f)},
         1,
         100,
         1,
         false,
         {0.0f, 0.05f, 0.1f, 0.15f},
         2,
         false},
        {"a clip at half the output rate is stretched",
         {voiceOf(ramp)},
         1,
         200,
         1,
         false,
         {0.0f, 0.05f, 0.1f},
         1.5,
         false},
        {"a loop wraps",
         {voiceOf(four, 1, 1, true)},
         1,
         100,
         1,
         false,
         {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f},
         2,
         false},
        {"a loop interpolates across its seam",
         {voiceOf(four, 1, 1.5f, true)},
         1,
         100,
         1,
         false,
         {0.1f, 0.25f, 0.4f, 0.15f, 0.3f, 0.25f},
         1,
         false},
        {"a one-time clip ends in silence",
         {voiceOf(four)},
         1,
         100,
         1,
         false,
         {0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f},
         4,
         true},
        {"voices add up and the sum is held to 1",
         {voiceOf(half), voiceOf(half), voiceOf(half, 0.5f)},
         1,
         100,
         1,
         false,
         {1.0f, 1.0f},
         2,
         false},
        {"a paused voice is silent and keeps its place", {paused}, 1, 100, 1, false, {0.0f, 0.0f}, 2, false},
        {"an ended voice stays silent", {ended, voiceOf(half, 0.5f)}, 1, 100, 1, false, {0.25f}, 0, true},
        {"everything paused is silence", {voiceOf(half)}, 2, 100, 1, true, {0.0f, 0.0f}, 0, false},
    };
    for (const auto& c : cases) {
        // Mixing moves the voices on, so it works on a copy of the const case.
        auto voices = c.voices;
        // Filled with 9 so that a sample the mixer fails to write shows up; silence has to be
        // written as zeros, not left alone.
        std::vector<float> out(c.out.size(), 9.0f);
        SdlAudioMix::mix(voices, out, c.channels, c.rate, c.master, c.allPaused);
        expectSamples(out, c.out, c.what);
        EXPECT_NEAR(voices[0].frame, c.frame, 1e-9) << c.what;
        EXPECT_EQ(voices[0].ended, c.ended) << c.what;
    }
}

// The hand-over from the main thread: what keeps its place, what jumps, what goes.
class SdlAudioMixHandOverTest : public ::testing::Test {
protected:
    // The seek number tells one placement from the next: the position in seconds counts for a new
    // voice, or when the number differs from the one the mixer already has.
    SdlAudioVoice voice(VoiceId id, bool loop, uint64_t seek, double seekSeconds) {
        SdlAudioVoice v = voiceOf(clip, 1, 1, loop);
        v.id = id;
        v.seek = seek;
        v.seekPosition = seekSeconds;
        return v;
    }
    void render(int frames) {
        std::vector<float> out(static_cast<size_t>(frames));
        mix.render(out, 1, 100);
    }
    // Null means the mixer has dropped the voice. Look it up again after each apply, since the
    // list may have changed.
    const SdlAudioVoice* live(VoiceId id) const {
        for (const auto& v : mix.voices())
            if (v.id == id) return &v;
        return nullptr;
    }

    std::shared_ptr<const AudioClip> clip = clipOf(std::vector<float>(100, 0.5f));  // one second
    SdlAudioMix mix;
};

TEST_F(SdlAudioMixHandOverTest, NewVoicesStartWhereTheMainThreadPutThem) {
    // The first list holds the voices the main thread has, the second the ids it stopped. A start
    // at 0.25 s in a clip of 100 frames a second is frame 25.
    mix.apply({{voice(1, false, 1, 0.0), voice(2, false, 2, 0.25)}, {}, 1.0f, false});
    ASSERT_TRUE(live(1) && live(2));
    EXPECT_DOUBLE_EQ(live(1)->frame, 0.0);
    EXPECT_DOUBLE_EQ(live(2)->frame, 25.0);
}

TEST_F(SdlAudioMixHandOverTest, KnownVoicesKeepTheirOwnTimeUnlessMoved) {
    mix.apply({{voice(1, false, 1, 0.0)}, {}, 1.0f, false});
    render(10);
    // The seek number is still 1, so the 0.4 s is ignored: the voice stays at frame 10 instead of
    // jumping to 40, which would be heard as a skip. The new volume is taken.
    SdlAudioVoice quieter = voice(1, false, 1, 0.4);  // the main thread's clock has moved on
    quieter.volume = 0.5f;
    mix.apply({{quieter}, {}, 0.8f, false});
    EXPECT_DOUBLE_EQ(live(1)->frame, 10.0);
    EXPECT_FLOAT_EQ(live(1)->volume, 0.5f);
    // A new seek number makes the position count: 0.75 s is frame 75.
    mix.apply({{voice(1, false, 2, 0.75)}, {}, 1.0f, false});
    EXPECT_DOUBLE_EQ(live(1)->frame, 75.0);
}

TEST_F(SdlAudioMixHandOverTest, StoppedAndLoopingVoicesGoAtOnceOthersPlayOut) {
    mix.apply({{voice(1, false, 1, 0.0), voice(2, true, 2, 0.0), voice(3, false, 3, 0.0)}, {}, 1.0f, false});
    // Leaves 10 of the 100 frames to play in the one-time voices.
    render(90);
    // None of the three is listed any more, but only 3 is named as stopped. Voice 2 loops and
    // would never end by itself, so its absence is enough to remove it; voice 1 may finish.
    mix.apply({{}, {3}, 1.0f, false});
    EXPECT_FALSE(live(2)) << "a loop only leaves by a stop; gone means stopped";
    EXPECT_FALSE(live(3));
    ASSERT_TRUE(live(1)) << "ended on the main thread's clock, still sounding here";
    // Runs past frame 100. Rendering only marks the voice as ended; the next apply removes it.
    render(20);
    EXPECT_TRUE(live(1)->ended);
    mix.apply({{}, {}, 1.0f, false});
    EXPECT_TRUE(mix.voices().empty());
}

TEST_F(SdlAudioMixHandOverTest, AVoiceThatEndedHereIsNotStartedAgain) {
    mix.apply({{voice(1, false, 1, 0.0)}, {}, 1.0f, false});
    render(120);
    // The main thread may still list a voice that has already run out here. The same seek number
    // must not restart it, and the ended entry is kept to remember that.
    mix.apply({{voice(1, false, 1, 0.0)}, {}, 1.0f, false});
    ASSERT_TRUE(live(1));
    EXPECT_TRUE(live(1)->ended);
}

}  // namespace
