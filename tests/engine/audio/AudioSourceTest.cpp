/*
 * Plays sources through a real audio system whose headless mixer makes no sound but keeps a list
 * of voices to inspect. A source turns its calls into mixer voices: one main voice, which time()
 * and isPlaying() describe, and any number of one-shots beside it. Stepping the test engine
 * advances scene time, sequences and voices together by an eighth of a second a frame, so expected
 * positions are frame counts times 0.125 times pitch. Pauses exist on three levels, the source,
 * the listener and the app, and each is lifted separately.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/loop/Time.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Frames of 1/8 s add up exactly, so positions can be compared without tolerance.
constexpr float frameTime = 0.125f;

// Makes a mono clip of constant samples at 8000 a second, so 0.5 s gives 4000 samples. The value
// 0.5 is unimportant here, since the tests look at voices and not at mixed output.
std::shared_ptr<const AudioClip> clipOf(double seconds, const char* name = "tone") {
    return std::make_shared<const AudioClip>(name, 8000, 1,
                                             std::vector<float>(static_cast<size_t>(seconds * 8000), 0.5f));
}

// The audio reference points into the engine t, so t has to be declared first. Each source gets an
// object of its own, which lets a test destroy it without touching the others.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource& source(std::shared_ptr<const AudioClip> clip, std::string name = "source") {
        return t.create(std::move(name)).addComponent<AudioSource>(std::move(clip));
    }
    size_t voiceCount() const { return audio.mixer().voices().size(); }
    // The index is a place in the mixer's list, where voices stand in the order they were started;
    // it is not a voice id. A place past the end throws.
    float voiceVolume(size_t index) const { return audio.mixer().voices().at(index).second.volume; }

    TestEngine t{frameTime, testing_support::Sound::HeadlessMixer};
    AudioSystem& audio = *t.audio;
    std::shared_ptr<const AudioClip> second = clipOf(1.0);
};

// Each case runs a list of steps on a fresh source with a one-second clip, then compares playing
// state and position. A stopped or finished source reads time 0, which is why the cases that end
// expect 0 and not 1.
TEST_F(AudioSourceTest, StateMachine) {
    enum class Op { Play, Pause, UnPause, Stop, Frames };
    struct Step {
        Op op;
        int frames = 0;
    };
    struct Case {
        const char* what;
        bool loop;
        float pitch;
        std::vector<Step> steps;
        bool playing;
        float time;
    };
    const Step play{Op::Play}, pause{Op::Pause}, unPause{Op::UnPause}, stop{Op::Stop};
    auto frames = [](int n) { return Step{Op::Frames, n}; };
    // The times follow from frames times 0.125 times pitch. The long loop runs 43 frames, or 5.375
    // s, and five full turns leave 0.375. At pitch 0.5, 15 frames give 0.9375 and the sixteenth
    // reaches 1.0, which ends the clip. Reaching the length exactly already counts as the end, so
    // eight frames at pitch 1 stop it.
    const Case cases[] = {
        {"plays on", false, 1, {play, frames(4)}, true, 0.5f},
        {"pause holds the place", false, 1, {play, frames(2), pause, frames(4)}, false, 0.25f},
        {"play resumes a paused source",
         false,
         1,
         {play, frames(2), pause, frames(2), play, frames(1)},
         true,
         0.375f},
        {"unPause resumes", false, 1, {play, frames(2), pause, frames(3), unPause, frames(1)}, true, 0.375f},
        {"unPause of a playing source changes nothing",
         false,
         1,
         {play, frames(1), unPause, frames(1)},
         true,
         0.25f},
        {"play while playing restarts", false, 1, {play, frames(3), play}, true, 0.0f},
        {"stop then play restarts",
         false,
         1,
         {play, frames(3), stop, frames(2), play, frames(1)},
         true,
         0.125f},
        {"stop ends it", false, 1, {play, frames(2), stop}, false, 0.0f},
        {"pause of a stopped source does nothing", false, 1, {pause, play, frames(1)}, true, 0.125f},
        {"one frame before the end it still plays", false, 1, {play, frames(7)}, true, 0.875f},
        {"a one-time clip ends after its length", false, 1, {play, frames(8)}, false, 0.0f},
        {"a loop wraps", true, 1, {play, frames(10)}, true, 0.25f},
        {"a loop wraps again and again", true, 1, {play, frames(8 * 5 + 3)}, true, 0.375f},
        {"pitch 2 runs twice as fast", false, 2, {play, frames(3)}, true, 0.75f},
        {"pitch 2 halves the length", false, 2, {play, frames(4)}, false, 0.0f},
        {"pitch 0.5 doubles it", false, 0.5f, {play, frames(15)}, true, 0.9375f},
        {"pitch 0.5 ends at twice the length", false, 0.5f, {play, frames(16)}, false, 0.0f},
    };
    for (const auto& c : cases) {
        auto& s = source(second, c.what);
        s.setLoop(c.loop);
        s.setPitch(c.pitch);
        for (const auto& step : c.steps) {
            switch (step.op) {
                case Op::Play:
                    s.play();
                    break;
                case Op::Pause:
                    s.pause();
                    break;
                case Op::UnPause:
                    s.unPause();
                    break;
                case Op::Stop:
                    s.stop();
                    break;
                case Op::Frames:
                    t.step(step.frames);
                    break;
            }
        }
        EXPECT_EQ(s.isPlaying(), c.playing) << c.what;
        EXPECT_FLOAT_EQ(s.time(), c.time) << c.what;
        // Sources still playing at the end of a case are removed at once, so that their voices do
        // not run on into the next case and the final count can be zero.
        t.scene().destroyNow(s.sceneObject());
    }
    EXPECT_EQ(voiceCount(), 0u) << "destroyed sources leave no voices behind";
}

TEST_F(AudioSourceTest, PlayDelayedStartsAfterTheDelayInSceneTime) {
    auto& s = source(second);
    s.playDelayed(0.5f);
    // Three frames make 0.375 s, short of the delay. The fourth reaches 0.5 and starts the clip,
    // and the voice already advances within that same frame, so the time reads 0.125 and not 0.
    t.step(3);
    EXPECT_FALSE(s.isPlaying());
    t.step(1);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.125f);

    // Scene time runs at half speed: the delay takes twice the frames, the clip itself
    // still plays in real time.
    s.stop();
    Time::setTimeScale(0.5f);
    s.playDelayed(0.5f);
    // At half speed a frame adds 0.0625 s of scene time, so seven reach 0.4375 and the eighth 0.5.
    // The position afterwards is again a full 0.125, because voices ignore the time scale.
    t.step(7);
    EXPECT_FALSE(s.isPlaying());
    t.step(1);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.125f);
    // The scale is set through a static function and does not belong to this source, so it is put
    // back before the test ends.
    Time::setTimeScale(1.0f);
}

// A source holds at most one pending start. Each case sets a delay of four frames, acts after the
// first, and then runs past the moment when the old delay would have fired.
TEST_F(AudioSourceTest, DelayedStartsAreReplacedAndCancelled) {
    struct Case {
        const char* what;
        void (*act)(AudioSource&);
        bool playingAfter;
    };
    const Case cases[] = {
        {"a later delay replaces the earlier", [](AudioSource& s) { s.playDelayed(2.0f); }, false},
        {"stop cancels", [](AudioSource& s) { s.stop(); }, false},
        {"play starts now and cancels", [](AudioSource& s) { s.play(); }, true},
        {"no delay plays now", [](AudioSource& s) { s.playDelayed(0.0f); }, true},
    };
    for (const auto& c : cases) {
        auto& s = source(second, c.what);
        s.playDelayed(0.5f);
        t.step(1);
        c.act(s);
        // Four frames after the action a clip started by it stands at 0.5. Had the old delay fired
        // as well, it would have restarted the clip on the third of these frames and the time
        // would read 0.25. The replacement delay of 2 s is still far off.
        t.step(4);  // past the first delay
        EXPECT_EQ(s.isPlaying(), c.playingAfter) << c.what;
        if (c.playingAfter) {
            EXPECT_FLOAT_EQ(s.time(), 0.5f) << c.what << ": started once, not again at the delay";
        }
        t.scene().destroyNow(s.sceneObject());
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutDisturbingTheMainVoice) {
    auto& s = source(second);
    s.setVolume(0.8f);
    s.play();
    t.step(2);
    auto half = clipOf(0.5, "blip");
    // A one-shot's own volume multiplies the source's: 0.8 times 0.5 gives 0.4. The second
    // one-shot is given none and plays at the full 0.8.
    s.playOneShot(half, 0.5f);
    t.step(1);
    s.playOneShot(half);
    EXPECT_EQ(voiceCount(), 3u);
    EXPECT_FLOAT_EQ(voiceVolume(1), 0.4f);
    EXPECT_FLOAT_EQ(voiceVolume(2), 0.8f);

    s.play();  // restarts the main voice only
    EXPECT_EQ(voiceCount(), 3u);
    // The first one-shot had one frame before the restart, so these three bring it to 0.5 s and
    // end it. The second is a frame behind and ends with the next step, leaving the main voice.
    t.step(3);  // the first one-shot has played its 0.5 s
    EXPECT_EQ(voiceCount(), 2u);
    EXPECT_FLOAT_EQ(s.time(), 0.375f);
    t.step(1);
    EXPECT_EQ(voiceCount(), 1u);
    EXPECT_TRUE(s.isPlaying());

    s.playOneShot(half);
    s.stop();
    EXPECT_EQ(voiceCount(), 0u) << "stop ends the one-shots too";
}

TEST_F(AudioSourceTest, OneShotsFollowTheSourcesVolumeMuteAndPause) {
    auto& s = source(second);
    s.playOneShot(clipOf(0.5, "blip"), 0.5f);
    // The one-shot keeps its own factor of 0.5, so a later change of the source's volume gives 0.5
    // times 0.5, or 0.25, on a voice that is already running.
    s.setVolume(0.5f);
    EXPECT_FLOAT_EQ(voiceVolume(0), 0.25f);
    s.setMute(true);
    EXPECT_FLOAT_EQ(voiceVolume(0), 0.0f);
    EXPECT_FLOAT_EQ(s.volume(), 0.5f) << "mute keeps the volume for later";
    s.setMute(false);
    EXPECT_FLOAT_EQ(voiceVolume(0), 0.25f);
    s.pause();
    // Eight frames are twice the length of the clip. The voice is still listed because a paused
    // one does not advance, and after unPause it still needs its full four frames.
    t.step(8);
    EXPECT_EQ(voiceCount(), 1u);
    s.unPause();
    t.step(4);
    EXPECT_EQ(voiceCount(), 0u);
}

// A fade and a cross-fade written as step sequences, read back frame by frame from the mixer.
TEST_F(AudioSourceTest, FadesAreVisibleFrameByFrameInTheMixer) {
    auto& from = source(second, "from");
    auto& to = source(second, "to");
    from.setLoop(true);
    to.setLoop(true);
    from.play();
    to.setVolume(0.0f);
    to.play();
    // Waits for a frame before each change, so one pass of the loop is one step of the fade: k = 1
    // gives 0.75 and 0.25. The pointers are not owned and must be set before the sequence runs;
    // both sources have to outlive it.
    struct Fader : Component {
        AudioSource* from;
        AudioSource* to;
        Sequence crossFade() {
            for (int k = 1; k <= 4; ++k) {
                co_await nextFrame();
                from->setVolume(1.0f - k / 4.0f);
                to->setVolume(k / 4.0f);
            }
            // Runs right after the fourth volume change without another wait, so the mixer never
            // shows this voice at volume 0 after a step. That is why the last expected row has a
            // single entry.
            from->stop();
        }
    };
    auto& fader = t.create("fader").addComponent<Fader>();
    fader.from = &from;
    fader.to = &to;
    fader.startSequence(fader.crossFade());

    std::vector<std::vector<float>> seen;
    for (int frame = 0; frame < 4; ++frame) {
        t.step(1);
        std::vector<float> volumes;
        // Volumes are read in starting order, from before to, which fixes the order within each
        // expected row.
        for (const auto& [id, voice] : audio.mixer().voices()) volumes.push_back(voice.volume);
        seen.push_back(volumes);
    }
    // The old track stops in the frame its volume reaches zero.
    const std::vector<std::vector<float>> expected{{0.75f, 0.25f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {1.0f}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(from.isPlaying());
    EXPECT_TRUE(to.isPlaying());
    // The fifth frame: 5 times 0.125 is 0.625, so the incoming track also advanced while it was at
    // volume 0.
    t.step(1);
    EXPECT_FLOAT_EQ(to.time(), 0.625f);
}

TEST_F(AudioSourceTest, AppPauseFreezesEveryVoiceAndResumeContinues) {
    auto& s = source(second);
    s.play();
    s.playOneShot(second);
    t.step(2);
    t.backend.sendToBackground();
    EXPECT_TRUE(audio.mixer().allPaused());
    // Calls the system directly, past the frame loop, to show that the hold lies in the audio
    // itself and does not depend on frames having stopped.
    audio.advance(0.5f);  // even a frame that slips through moves nothing
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    EXPECT_FLOAT_EQ(static_cast<float>(audio.mixer().voices().at(1).second.position), 0.25f);
    t.backend.bringToForeground();
    EXPECT_FALSE(audio.mixer().allPaused());
    t.step(1);
    EXPECT_FLOAT_EQ(s.time(), 0.375f);
    EXPECT_TRUE(s.isPlaying()) << "the app's pause is not the source's";
}

// The two pauses are kept apart, and the mixer is held while either is set. Returning to the
// foreground clears the app's, so sound resumes only once setPaused(false) clears the other.
TEST_F(AudioSourceTest, ListenerPauseAndAppPauseHoldSoundTogether) {
    auto& s = source(second);
    s.play();
    audio.setPaused(true);
    t.backend.sendToBackground();
    t.backend.bringToForeground();
    t.step(2);
    EXPECT_TRUE(audio.mixer().allPaused()) << "coming back does not undo the listener's pause";
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    audio.setPaused(false);
    t.step(2);
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    audio.setMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
}

// The position can be moved while a main voice exists, playing or paused, and is held between 0
// and the clip's length: -3 becomes 0 and 7 becomes 1.0 for this one-second clip.
TEST_F(AudioSourceTest, TimeCanBeSetWhilePlayingOrPaused) {
    auto& s = source(second);
    s.setTime(0.5f);
    EXPECT_FLOAT_EQ(s.time(), 0.0f) << "a stopped source has no place to move";
    s.play();
    s.setTime(0.5f);
    t.step(1);
    EXPECT_FLOAT_EQ(s.time(), 0.625f);
    s.pause();
    s.setTime(-3.0f);
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    s.setTime(7.0f);
    EXPECT_FLOAT_EQ(s.time(), 1.0f);
    // Play resumes the paused voice from where it was moved to, the very end, instead of
    // restarting it at 0.
    s.play();
    t.step(1);
    EXPECT_FALSE(s.isPlaying()) << "moved to its end, it ends at the next frame";
}

TEST_F(AudioSourceTest, SettingsAreHeldToTheirRanges) {
    LogCapture log;
    auto& s = source(second);
    s.play();
    s.setVolume(2.0f);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
    s.setVolume(-1.0f);
    EXPECT_FLOAT_EQ(s.volume(), 0.0f);
    EXPECT_FLOAT_EQ(voiceVolume(0), 0.0f);
    s.setPitch(0.0f);
    EXPECT_FLOAT_EQ(s.pitch(), AudioVoice::minPitch);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "pitch must be above 0"));
    s.setPitch(1.5f);
    // NaN fails every ordered comparison, so limiting it to a range gives no useful value. It is
    // ignored and the last good pitch stays, both in the source and in its running voice.
    s.setPitch(std::nanf(""));
    EXPECT_FLOAT_EQ(s.pitch(), 1.5f);
    EXPECT_FLOAT_EQ(audio.mixer().voices().at(0).second.pitch, 1.5f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainVoice) {
    auto& s = source(second);
    s.play();
    s.setClip(second);
    EXPECT_TRUE(s.isPlaying()) << "the same clip again changes nothing";
    s.setClip(clipOf(2.0));
    EXPECT_FALSE(s.isPlaying());
    s.play();
    // Twelve frames are 1.5 s, past the end of the old clip but within the new one, so still
    // playing proves that the new clip is in use.
    t.step(12);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, InactiveOrDisabledSourcesAreSilent) {
    LogCapture log;
    auto& s = source(second);
    s.play();
    s.playOneShot(second);
    // Deactivating the object ends the main voice and the one-shot at once, and play is then
    // refused with a warning and not kept for later. Disabling the component alone has the same
    // effect on its voices.
    s.sceneObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(voiceCount(), 0u);
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot play while inactive or disabled"));

    s.sceneObject().setActive(true);
    s.play();
    s.setEnabled(false);
    EXPECT_EQ(voiceCount(), 0u);

    s.setEnabled(true);
    // A source may hold no clip. Playing it then adds no voice and logs a warning.
    s.setClip(nullptr);
    s.play();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no clip to play"));
    EXPECT_EQ(voiceCount(), 0u);
}

// This engine is built without a sound option, so no audio system exists. Both play calls meet
// that, yet one warning is logged for the two.
TEST(AudioSourceWithoutSystemTest, StaysSilentAndSaysSoOnce) {
    TestEngine t;
    LogCapture log;
    auto& s = t.create("lonely").addComponent<AudioSource>(clipOf(1.0));
    s.play();
    s.playOneShot(s.clip());
    t.step(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("no AudioSystem exists"));
}

}  // namespace
