/*
 * Plays timed haptic pulses and checks on which frame each reaches the phone. HapticAnim pairs an
 * impact list with a frame list; play fires what is due at once and leaves the rest to a sequence
 * that advances with the engine's frames. The tests read the phone's recorded calls and the count
 * of running sequences, so they see both the pulses and the moment a run is over.
 */
#include "app/sound/HapticAnim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/sound/SoundTestSupport.h"

using app::HapticAnim;
using Impact = app::AudioModel::Impact;

namespace {

// These three texts stand for the impacts in the expected results. Impact::None has no text,
// because it reaches the phone as no call at all.
const std::string heavy = "vibrateOneShot(50, 255)";
const std::string light = "vibrateOneShot(30, 60)";
const std::string medium = "vibrateOneShot(40, 120)";

class HapticAnimTest : public soundtest::SoundFixture {
public:
    HapticAnim& anim = t.create("haptics").addComponent<HapticAnim>();

    struct Pulse {
        int frame;
        std::string call;
        // Lets EXPECT_EQ compare whole lists of pulses, so a missing, extra or misplaced pulse
        // fails the case.
        bool operator==(const Pulse&) const = default;
    };
    // Plays and steps well past the run, noting each pulse's frame (0 is the play call) and the
    // frame after which no sequence runs any more.
    std::vector<Pulse> run(int& endFrame, int frames = 40) {
        std::vector<Pulse> pulses;
        auto collect = [&](int frame) {
            for (const auto& text : phone->callTexts()) pulses.push_back({frame, text});
            // Cleared after each reading, so a call is counted for one frame only.
            phone->clearCalls();
        };
        anim.play();
        collect(0);
        // -1 means "still running". A run that never ends within the stepped frames keeps it and
        // so fails every case.
        endFrame = t.engine.sequences().runningCount() == 0 ? 0 : -1;
        // Goes on after the end has been noted, so a stray late pulse would still be collected.
        for (int frame = 1; frame <= frames; ++frame) {
            t.step();
            collect(frame);
            if (endFrame < 0 && t.engine.sequences().runningCount() == 0) endFrame = frame;
        }
        return pulses;
    }
};

TEST_F(HapticAnimTest, EveryPulseFiresOnItsFrameAndTheRunEndsWithTheLast) {
    struct Case {
        std::vector<Impact> impacts;
        std::vector<int> frames;
        std::vector<Pulse> pulses;
        int endFrame;
        const char* why;
    };
    // At most one list entry is handled per frame. With frames {3, 3} the first fires on 3 and the
    // second slips to 4; with {0, 2, 2} the None uses up frame 2 and pushes Heavy to 3. The
    // shorter list sets the number of pulses.
    const Case cases[] = {
        {{Impact::Heavy, Impact::Light, Impact::Light},
         {0, 4, 8},
         {{0, heavy}, {4, light}, {8, light}},
         8,
         "the royal rhythm"},
        {{}, {}, {}, 0, "nothing to play"},
        {{Impact::Medium}, {0}, {{0, medium}}, 0, "one pulse at once, and done"},
        {{Impact::Heavy, Impact::Light}, {0, 1}, {{0, heavy}, {1, light}}, 1, "the pulse on the last frame"},
        {{Impact::Light, Impact::Heavy}, {3, 3}, {{3, light}, {4, heavy}}, 4, "one pulse a frame"},
        {{Impact::Light}, {5}, {{5, light}}, 5, "a lone late pulse"},
        {{Impact::Light, Impact::None, Impact::Heavy},
         {0, 2, 2},
         {{0, light}, {3, heavy}},
         3,
         "None takes its frame and is not felt"},
        {{Impact::Light, Impact::Heavy}, {0}, {{0, light}}, 0, "the longer list's extra entries are ignored"},
    };
    for (const auto& c : cases) {
        anim.impacts = c.impacts;
        anim.frames = c.frames;
        int endFrame = -1;
        EXPECT_EQ(run(endFrame), c.pulses) << c.why;
        EXPECT_EQ(endFrame, c.endFrame) << c.why;
    }
}

TEST_F(HapticAnimTest, RunsSideBySideOnTheListsTheyBeganWith) {
    anim.impacts = {Impact::Light, Impact::Light};
    anim.frames = {0, 2};
    anim.play();
    // Replacing the lists must not disturb the first run, which still owes a light pulse on frame
    // 2. The second run adds its heavy one on frame 1.
    anim.impacts = {Impact::Heavy};
    anim.frames = {1};
    anim.play();
    EXPECT_EQ(phone->callTexts(), std::vector<std::string>{light});
    phone->clearCalls();
    t.step();
    EXPECT_EQ(phone->callTexts(), std::vector<std::string>{heavy});
    phone->clearCalls();
    t.step();
    EXPECT_EQ(phone->callTexts(), std::vector<std::string>{light});
}

TEST_F(HapticAnimTest, PulsesFollowTheHapticSettingAndEndWithTheObject) {
    anim.impacts = {Impact::Heavy, Impact::Heavy};
    anim.frames = {0, 3};
    app::AudioModel::enableHaptic(store(), false);
    anim.play();
    EXPECT_TRUE(phone->callTexts().empty());
    // Haptics are on again before the frames pass, so the silence on frame 3 can only come from
    // the deactivated object, which also ends the sequence.
    app::AudioModel::enableHaptic(store(), true);
    anim.sceneObject().setActive(false);
    t.step(5);
    EXPECT_TRUE(phone->callTexts().empty());
    EXPECT_EQ(t.engine.sequences().runningCount(), 0u);
}

}  // namespace
