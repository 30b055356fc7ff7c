/*
 * Checks the two ways of building a clip: from samples already at hand, and from a function that
 * makes them on first use. A clip of the second kind reports its length from the numbers given,
 * runs its function once even when two threads ask together, and fits the result to the promised
 * size. Bad formats throw from either constructor.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace engine;

namespace {

TEST(AudioClipTest, AClipMadeOnFirstUseKnowsItsLengthAndMakesItsSamplesOnce) {
    std::atomic<int> calls{0};
    AudioClip clip("lazy", 100, 2, 50, [&calls] {
        ++calls;
        return std::vector<float>(100, 0.5f);
    });
    // The length comes from the 50 frames given, at 100 a second, before a sample exists. Two
    // channels make that 100 floats.
    EXPECT_EQ(clip.frameCount(), 50u);
    EXPECT_DOUBLE_EQ(clip.length(), 0.5);
    EXPECT_FALSE(clip.ready());
    EXPECT_EQ(calls, 0) << "nothing is made until asked for";

    // Asked from two threads at once (the worker and the main thread), it is made once.
    std::vector<float> seen;
    // The other thread writes seen, so it may be read only after the join.
    std::thread other([&] { seen = clip.samples(); });
    const auto& here = clip.samples();
    other.join();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(clip.ready());
    EXPECT_EQ(here, seen);
    EXPECT_EQ(here.size(), 100u);
}

TEST(AudioClipTest, MadeSamplesAreCutOrPaddedToTheLengthGiven) {
    AudioClip shortOne("short", 10, 1, 4, [] { return std::vector<float>{1.0f, 1.0f}; });
    // Four mono frames need four samples, so the two that were made are followed by zeros.
    EXPECT_EQ(shortOne.samples(), (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));
    AudioClip longOne("long", 10, 1, 1, [] { return std::vector<float>{1.0f, 2.0f, 3.0f}; });
    EXPECT_EQ(longOne.samples(), (std::vector<float>{1.0f}));
    // A moved clip keeps what it is.
    AudioClip moved = std::move(longOne);
    EXPECT_EQ(moved.samples(), (std::vector<float>{1.0f}));
}

TEST(AudioClipTest, RejectsBadFormats) {
    EXPECT_THROW(AudioClip("a", 0, 1, std::vector<float>{}), std::invalid_argument);
    EXPECT_THROW(AudioClip("a", 100, 3, std::vector<float>{}), std::invalid_argument);
    // Three samples cannot be split into whole frames of two channels.
    EXPECT_THROW(AudioClip("a", 100, 2, std::vector<float>(3)), std::invalid_argument);
    EXPECT_THROW(AudioClip("a", 100, 0, 10, [] { return std::vector<float>{}; }), std::invalid_argument);
    EXPECT_TRUE(AudioClip("a", 100, 2, std::vector<float>(4)).ready());
}

}  // namespace
