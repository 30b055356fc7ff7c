/*
 * Exercises the sound and music model frame by frame on a headless engine, together with the fader
 * component that a music source may carry. Settings, the active track and its base volume are
 * class-wide, while recorded scene volumes, the waiting track and the running cross-fade belong to
 * one component. A played volume is the source's base volume times the effective volume of the
 * setting, and a setting of 0.6 gives an effective 0.2, which explains most of the expected
 * numbers. Fades instead end at the effective volume alone. Durations are checked by counting
 * frames of a sixtieth of a second, so 0.5 s is 30 steps.
 */
#include "app/sound/AudioModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/CrossfadeControl.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/store/KeyValueStore.h"
#include "platform/tourney/FakeTourney.h"
#include "tests/app/sound/SoundTestSupport.h"

using app::AudioModel;
using app::CrossfadeControl;
using engine::AudioSource;
using engine::LogCapture;
using engine::LogLevel;
using foundation::Anims;
using Modes = foundation::Anims::Modes;
using Impact = AudioModel::Impact;

namespace {

// Must match the length of one engine step, since the expected fade curves are computed from
// multiples of it.
constexpr float frameTime = 1.0f / 60.0f;

class AudioModelTest : public soundtest::SoundFixture {
public:
    // A member initialiser, so the component is created while the fixture is constructed, before
    // SetUp runs. The reference dies with its scene object.
    AudioModel& model = t.create("audio").addComponent<AudioModel>();

    // Steps until `done` holds, at most `limit` frames; returns the frames stepped.
    int stepUntil(const std::function<bool()>& done, int limit = 1000) {
        // The condition is tested before the first step, so 0 comes back when it holds already. A
        // result equal to the limit does not tell whether the condition was met, so callers check
        // it again or compare the exact count.
        int frames = 0;
        while (!done() && frames < limit) {
            t.step();
            ++frames;
        }
        return frames;
    }
};

// ---------------------------------------------------------------- stored settings

TEST_F(AudioModelTest, LoadingWithNothingStoredGivesTheDefaultsAndSilencesThePlatform) {
    auto tourney = std::make_shared<platform::FakeTourney>();
    platform::TourneyPlatform::install(tourney);
    // Values other than the defaults, so the load has to put each of them back.
    AudioModel::audioVolume = 0.1f;
    AudioModel::musicEnabled = false;
    AudioModel::setHapticEnabled(false);

    AudioModel::loadSettings(store());

    EXPECT_TRUE(AudioModel::hapticEnabled());
    EXPECT_TRUE(AudioModel::audioEnabled);
    EXPECT_TRUE(AudioModel::musicEnabled);
    EXPECT_FLOAT_EQ(AudioModel::audioVolume, 0.75f);
    EXPECT_FLOAT_EQ(AudioModel::musicVolume, 0.6f);
    EXPECT_TRUE(foundation::Vibration::allowHaptics);
    // The platform's own volumes go to 0 although the defaults loaded here are 0.75 and 0.6.
    EXPECT_EQ(tourney->soundVolume(), 0.0f);
    EXPECT_EQ(tourney->musicVolume(), 0.0f);
    EXPECT_FALSE(store().hasKey("AudioVolume")) << "loading writes nothing";
    // The slot is process-wide, so it is emptied for the next test. The checks above are EXPECTs,
    // which do not leave the test early, so this line is reached.
    platform::TourneyPlatform::install(nullptr);
}

TEST_F(AudioModelTest, LoadingReadsTheStoredValuesAndHoldsTheVolumesToTheSlider) {
    struct Case {
        const char* key;
        int stored;
        std::function<bool()> holds;
        const char* why;
    };
    // Volumes are stored as whole percentages: 40 loads as 0.4, while 150 and -20 are held to 1
    // and 0. Switches are stored as integers, where 0 is off.
    const Case cases[] = {
        {"AudioVolume", 150, [] { return AudioModel::audioVolume == 1.0f; }, "above 100 loads as 1"},
        {"AudioVolume", -20, [] { return AudioModel::audioVolume == 0.0f; }, "below 0 loads as 0"},
        {"AudioVolume", 40, [] { return AudioModel::audioVolume == 0.4f; }, "a percentage"},
        {"MusicVolume", 0, [] { return AudioModel::musicVolume == 0.0f; }, "music at 0"},
        {"MusicVolume", 101, [] { return AudioModel::musicVolume == 1.0f; }, "music above 100"},
        {"AudioEnabled", 0, [] { return !AudioModel::audioEnabled; }, "sound off"},
        {"AudioEnabled", 2, [] { return AudioModel::audioEnabled; }, "anything but 0 is on"},
        {"MusicEnabled", 0, [] { return !AudioModel::musicEnabled; }, "music off"},
        {"Setting-haptic", 0,
         [] { return !AudioModel::hapticEnabled() && !foundation::Vibration::allowHaptics; },
         "haptics off reach the haptic service"},
    };
    for (const auto& c : cases) {
        // Clears the previous row's key, so each row is judged by its own stored value alone.
        store().deleteAll();
        store().setInt(c.key, c.stored);
        AudioModel::loadSettings(store());
        EXPECT_TRUE(c.holds()) << c.key << " " << c.stored << ": " << c.why;
    }
}

// Loading changes only the class-wide values. Contrast setVolumeMusic, which passes the new volume
// on to the active track straight away.
TEST_F(AudioModelTest, LoadingTouchesNoSourceNotEvenTheActiveMusic) {
    auto& music = source("music", 0.8f, 30.0f, true);
    model.PlayMusic(&music, false, false);
    const float before = music.volume();
    // Stands for 0.1, well away from the volume the track is playing at, so a load that reached
    // the source would show.
    store().setInt("MusicVolume", 10);
    AudioModel::loadSettings(store());
    EXPECT_EQ(music.volume(), before);
    EXPECT_TRUE(sounding(music));
}

TEST_F(AudioModelTest, SettingsAreStoredOnlyWhenTheyChange) {
    struct Case {
        const char* key;
        std::function<void()> same;
        std::function<void()> change;
        int stored;
    };
    // The two volumes are exact in binary, so times 100 they are true halves, and rounding a half
    // to the even neighbour gives 12 for 12.5 but 38 for 37.5. Rounding halves up would store 13
    // for the first.
    const Case cases[] = {
        {"Setting-haptic", [this] { AudioModel::enableHaptic(store(), true); },
         [this] { AudioModel::enableHaptic(store(), false); }, 0},
        {"AudioEnabled", [this] { AudioModel::enableAudio(store(), true); },
         [this] { AudioModel::enableAudio(store(), false); }, 0},
        {"MusicEnabled", [this] { AudioModel::enableMusic(store(), true); },
         [this] { AudioModel::enableMusic(store(), false); }, 0},
        {"AudioVolume", [this] { AudioModel::setVolumeAudio(store(), 1.0f); },
         [this] { AudioModel::setVolumeAudio(store(), 0.125f); }, 12},  // 12.5 to even
        {"MusicVolume", [this] { AudioModel::setVolumeMusic(store(), 1.0f); },
         [this] { AudioModel::setVolumeMusic(store(), 0.375f); }, 38},  // 37.5 to even
    };
    for (const auto& c : cases) {
        // The unchanged value has to be tried first, because after the change the key exists and
        // its absence could no longer be checked.
        c.same();
        EXPECT_FALSE(store().hasKey(c.key)) << c.key << ": the value held already";
        c.change();
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(store().getInt(c.key, -1), c.stored) << c.key;
    }
    EXPECT_FALSE(foundation::Vibration::allowHaptics);
    AudioModel::enableHaptic(store(), true);
    EXPECT_EQ(store().getInt("Setting-haptic", -1), 1);
    EXPECT_TRUE(foundation::Vibration::allowHaptics);
}

TEST_F(AudioModelTest, MusicVolumeIsHeldToTheSliderAndReachesTheActiveMusicAtOnce) {
    auto& music = source("music", 0.5f, 30.0f, true);
    model.PlayMusic(&music, false, false);
    EXPECT_FLOAT_EQ(AudioModel::activeMusicBaseVolume, 0.5f);

    AudioModel::setVolumeMusic(store(), 1.2f);
    EXPECT_EQ(AudioModel::musicVolume, 1.0f);
    AudioModel::setVolumeMusic(store(), 0.6f);
    // Effective 0.2 times the base volume 0.5 that PlayMusic recorded gives 0.1.
    EXPECT_NEAR(music.volume(), 0.2f * 0.5f, 1e-6f);
    EXPECT_NEAR(voice(music)->volume, 0.1f, 1e-6f) << "the mixer plays it so";
    AudioModel::setVolumeMusic(store(), -1.0f);
    EXPECT_EQ(store().getInt("MusicVolume", -1), 0);
    EXPECT_EQ(music.volume(), 0.0f);

    // The held value is 0 by now, so this counts as a change; it is stored as the clamped 100, not
    // 120.
    AudioModel::setVolumeMusic(store(), 1.2f);
    EXPECT_EQ(store().getInt("MusicVolume", -1), 100);
}

// Switching off pauses the voice instead of stopping it, so the playing position survives and the
// track can go on from there.
TEST_F(AudioModelTest, SwitchingMusicOffPausesTheActiveTrackAndOnResumesItWhereItWas) {
    auto& music = source("music", 0.5f, 30.0f, true);
    model.PlayMusic(&music, false, false);
    t.step(30);
    const float volume = music.volume();

    AudioModel::enableMusic(store(), false);
    ASSERT_TRUE(voice(music));
    EXPECT_TRUE(voice(music)->paused);
    const float at = music.time();
    // Half a second passes with music off; a track that was only muted would have moved on.
    t.step(30);
    EXPECT_EQ(music.time(), at);
    AudioModel::enableMusic(store(), true);
    EXPECT_TRUE(sounding(music));
    EXPECT_EQ(music.time(), at);
    EXPECT_EQ(music.volume(), volume) << "back at the volume it played at";
}

// Each row leaves the active track at volume 0 by another route. Merely unpausing it would then
// play silence, so switching music on has to set the volume as well.
TEST_F(AudioModelTest, SwitchingMusicOnAfterASilentCrossFadeOrAPausePlaysAtTheMusicVolume) {
    struct Case {
        const char* name;
        std::function<void(AudioSource& playing, AudioSource& other)> silence;
        bool otherActive;
    };
    const Case cases[] = {
        {"a cross-fade while music was off",
         [this](AudioSource&, AudioSource& other) {
             // With music off, the swap still makes the other track the active one, but leaves it
             // at volume 0.
             AudioModel::enableMusic(store(), false);
             model.swapMusic(&other, true);
         },
         true},
        {"a plain pause, then music off",
         [this](AudioSource&, AudioSource&) {
             model.PauseMusic(false);
             AudioModel::enableMusic(store(), false);
         },
         false},
        {"an animated pause, then music off",
         [this](AudioSource&, AudioSource&) {
             model.PauseMusic(true);
             // Enough frames for the fade-out to finish, so the track is already paused at volume
             // 0 when music is switched off.
             t.step(40);
             AudioModel::enableMusic(store(), false);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row left its own track and settings in class-wide state. The volume is set
        // after the reset, which would otherwise overwrite it.
        soundtest::resetClassWideSound();
        AudioModel::musicVolume = 0.6f;
        auto& playing = source(std::string("playing ") + c.name, 1.0f, 30.0f, true);
        auto& other = source(std::string("other ") + c.name, 1.0f, 30.0f, true);
        model.PlayMusic(&playing, false, false);
        c.silence(playing, other);
        AudioSource& active = c.otherActive ? other : playing;
        // These two are preconditions: if the track were another one or still audible, the checks
        // below would not show that switching on restores the volume.
        ASSERT_TRUE(AudioModel::activeMusic == engine::Ref<AudioSource>(&active));
        ASSERT_EQ(active.volume(), 0.0f);

        AudioModel::enableMusic(store(), true);
        EXPECT_TRUE(sounding(active));
        EXPECT_NEAR(active.volume(), AudioModel::EffectiveVolume(0.6f), 1e-6f);
        EXPECT_NEAR(voice(active)->volume, 0.2f, 1e-6f) << "the mixer plays it so";
        model.StopMusic(false);
    }
}

// ---------------------------------------------------------------- one-shot sounds

TEST_F(AudioModelTest, TheSoundGateKeepsSourcesSilentAndTheirVolumeUntouched) {
    struct Case {
        bool enabled;
        float volume;
        bool plays;
    };
    // The gate opens when sound is enabled and its volume is above 0. An open gate plays at 0.5 ×
    // 0.2 = 0.1; a shut one leaves the source at 0.5.
    const Case cases[] = {{true, 0.6f, true}, {false, 0.6f, false}, {true, 0.0f, false}};
    for (const auto& c : cases) {
        auto& pick = source("pickupCard", 0.5f);
        AudioModel::audioEnabled = c.enabled;
        AudioModel::audioVolume = c.volume;
        EXPECT_EQ(model.Play(&pick), c.plays);
        EXPECT_EQ(sounding(pick), c.plays);
        EXPECT_NEAR(pick.volume(), c.plays ? 0.5f * 0.2f : 0.5f, 1e-6f);
        // The next row makes a new source of the same name, so this one is removed first.
        t.scene().destroyNow(pick.sceneObject());
    }
    // An empty handle is answered with false, whichever way of playing is used.
    EXPECT_FALSE(model.Play(AudioModel::Source{}));
    EXPECT_FALSE(model.PlayDelayed(AudioModel::Source{}, 0.1f));
    EXPECT_FALSE(model.PlayPitched(nullptr, 1, 1));
}

TEST_F(AudioModelTest, EveryPlayStartsFromTheRecordedSceneVolumeSoFadesNeverCompound) {
    auto& drop = source("dropCard", 0.8f);
    AudioModel::audioVolume = 0.6f;
    model.Play(&drop);
    EXPECT_NEAR(drop.volume(), 0.16f, 1e-6f);
    drop.setVolume(0.05f);  // a fade left it low
    model.Play(&drop);
    EXPECT_NEAR(drop.volume(), 0.16f, 1e-6f);
    EXPECT_NEAR(model.baseVolume.at(&drop), 0.8f, 1e-6f);

    // Each component keeps its own record: another one takes the volume it finds.
    auto& other = t.create("other").addComponent<AudioModel>();
    other.Play(&drop);
    // The second component first met the source at 0.16 and recorded that, so it plays at 0.032.
    EXPECT_NEAR(drop.volume(), 0.16f * 0.2f, 1e-6f);
}

// At 60 frames a second 0.25 s is 15 frames: still silent after 14, sounding on the next.
TEST_F(AudioModelTest, APositiveDelayUsesTheSourcesDelayedPlay) {
    auto& tick = source("scoreTick");
    EXPECT_TRUE(model.Play(&tick, 0.25f));
    EXPECT_FALSE(sounding(tick));
    t.step(14);
    EXPECT_FALSE(sounding(tick));
    t.step();
    EXPECT_TRUE(sounding(tick));
}

TEST_F(AudioModelTest, ArraysPlayTheHeldIndexOrADrawOfTheEngineGenerator) {
    std::vector<AudioSource*> raw{&source("a"), &source("b"), &source("c")};
    AudioModel::Sources row(raw.begin(), raw.end());
    struct Case {
        int index;
        int played;
    };
    // An index outside the row is held to its ends, so -3 plays the first source and 99 the last.
    for (const auto& c : {Case{-3, 0}, Case{1, 1}, Case{99, 2}}) {
        // Clears what the previous turn started, so that a sounding source can only come from the
        // call under test.
        for (auto* s : raw) s->stop();
        EXPECT_TRUE(model.Play(row, c.index, 0.0f));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sounding(*raw[i]), i == c.played) << c.index;
    }

    for (uint64_t seed : {1u, 7u, 12345u}) {
        for (auto* s : raw) s->stop();
        engine::Random::seedShared(seed);
        // A private generator with the same seed yields the same first draw, so the play must take
        // its index as the first draw from the shared one. An extra draw before it would break
        // this.
        const int expected = engine::Random(seed).range(0, 3);
        EXPECT_TRUE(model.Play(row));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sounding(*raw[i]), i == expected) << seed;
    }

    // An empty row has nothing to choose from, and each overload must say so instead of indexing
    // into it.
    const AudioModel::Sources none;
    EXPECT_FALSE(model.Play(none));
    EXPECT_FALSE(model.Play(none, 0, 0.0f));
    EXPECT_FALSE(model.PlayDelayed(none, 0.1f));
    EXPECT_FALSE(model.PlayDelayed(none, 0, 0.1f));
    EXPECT_FALSE(model.PlayRandomPitch(none));
    EXPECT_FALSE(model.PlayMusic(none, false, false));
}

TEST_F(AudioModelTest, PitchedPlaysStepFromTheOffsetEvenWhenTheGateIsShut) {
    struct Case {
        int steps;
        int size;
        bool audio;
        float pitch;
    };
    // The pitch is 1 plus the steps beyond 10 times the step size: 12 steps give 1 + 2 × 0.05 =
    // 1.1 with big steps and 1 + 2 × 0.02 = 1.04 with small ones. Five big steps go below it, 1 -
    // 5 × 0.05 = 0.75.
    const Case cases[] = {
        {10, 0, true, 1.0f},   // steps cancel the offset
        {12, 1, true, 1.1f},   // big steps
        {12, 0, true, 1.04f},  // small steps
        {5, 1, false, 0.75f},  // the pitch is set, nothing plays
    };
    for (const auto& c : cases) {
        auto& flip = source("flipCard");
        AudioModel::audioEnabled = c.audio;
        EXPECT_EQ(model.PlayPitched(&flip, c.steps, c.size), c.audio);
        EXPECT_NEAR(flip.pitch(), c.pitch, 1e-6f) << c.steps << "/" << c.size;
        EXPECT_EQ(sounding(flip), c.audio);
        // With the gate shut there is no voice to look at, so the mixer is asked only when the
        // source plays.
        if (c.audio) {
            EXPECT_NEAR(voice(flip)->pitch, c.pitch, 1e-6f);
        }
        t.scene().destroyNow(flip.sceneObject());
    }
}

TEST_F(AudioModelTest, RandomPitchDrawsFromTheRangeOfTheSizeThenPlaysAsPlay) {
    auto& moveCard = source("moveCard");
    for (int size : {0, 1}) {
        // The previous size left the source playing, which would spoil the check that the delay
        // holds it.
        moveCard.stop();
        const float range = size < 1 ? model.pitchRandomSmall : model.pitchRandomBig;
        engine::Random::seedShared(99);
        // The same seed repeats the draw, so the expected pitch is exact for the first call. The
        // second call draws again from the generator as it has moved on, so only the range is
        // checked for that one.
        const float expected = 1.0f + engine::Random(99).range(-range, range);
        AudioModel::audioEnabled = false;
        EXPECT_FALSE(model.PlayRandomPitch(&moveCard, size, 0.0f));
        EXPECT_FLOAT_EQ(moveCard.pitch(), expected) << "set with the gate shut";
        AudioModel::audioEnabled = true;
        EXPECT_TRUE(model.PlayRandomPitch(&moveCard, size, 0.1f));
        EXPECT_FALSE(sounding(moveCard)) << "the delay holds it";
        // Six frames are the 0.1 s delay.
        t.step(6);
        EXPECT_TRUE(sounding(moveCard));
        EXPECT_LE(std::abs(moveCard.pitch() - 1.0f), range);
    }
}

TEST_F(AudioModelTest, DelayedPlaysSetTheVolumeNowAndEndWithTheComponent) {
    auto& show = source("endgameShow", 0.5f);
    AudioModel::audioVolume = 0.6f;
    EXPECT_TRUE(model.PlayDelayed(&show, 0.5f));
    // The volume is set during the call, 0.5 × 0.2 = 0.1, although the sound starts 30 frames
    // later.
    EXPECT_NEAR(show.volume(), 0.1f, 1e-6f);
    EXPECT_FALSE(sounding(show));
    t.step(29);
    EXPECT_FALSE(sounding(show));
    t.step();
    EXPECT_TRUE(sounding(show));

    show.stop();
    // The pitched form sets the volume now but the pitch only when it plays: 12 big steps give
    // 1.1.
    EXPECT_TRUE(model.PlayDelayed(&show, 0.5f, 12, 1));
    EXPECT_EQ(show.pitch(), 1.0f) << "the pitch waits for the delay";
    t.step(30);
    EXPECT_TRUE(sounding(show));
    EXPECT_NEAR(show.pitch(), 1.1f, 1e-6f);

    show.stop();
    EXPECT_TRUE(model.PlayDelayed(&show, 0.5f));
    // Switching the object off ends the waiting delay. The 40 frames that follow go past the 30 it
    // needed, so a delay still running would have played.
    model.sceneObject().setActive(false);
    t.step(40);
    EXPECT_FALSE(sounding(show)) << "the delay was the component's own, and ended with it";
}

TEST_F(AudioModelTest, DebugLinesNameTheClipOnlyWhenAsked) {
    auto& s = source("deckDealt");
    auto& music = source("music", 1.0f, 30.0f, true);
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // The delay appears in a line only when it is above 0. The music row forces a restart, because
    // in the second round the track is active already and an ordinary play would be refused.
    const Case cases[] = {
        {[&] { model.Play(&s, 0.5f); }, "Playing Clip: deckDealt, delay:0.5"},
        {[&] { model.Play(&s); }, "Playing Clip: deckDealt"},
        {[&] { model.PlayRandomPitch(&s, 0, 0.25f); }, "Playing Random Clip: deckDealt, delay: 0.25"},
        {[&] { model.PlayRandomPitch(&s, 0, 0.0f); }, "Playing Random Clip: deckDealt"},
        {[&] { model.PlayPitched(&s, 12, 1); }, "Playing Pitched Clip: deckDealt, pitch: 1.1"},
        {[&] { model.PlayDelayed(&s, 0.1f); }, "Playing Delayed Clip: deckDealt"},
        {[&] { model.PlayLoop(&s, false); }, "Playing Looping Clip: deckDealt"},
        {[&] { model.PlayMusic(&music, false, true); }, "Playing Music Clip: music"},
    };
    for (bool debug : {false, true}) {
        model.debugSounds = debug;
        for (const auto& c : cases) {
            // PlayLoop refuses a source that is already playing, so one left sounding by an
            // earlier row would be turned away.
            s.stop();
            // A new capture for each call, so the comparison sees the lines of that call alone.
            LogCapture log;
            c.call();
            EXPECT_EQ(log.texts(LogLevel::Info),
                      debug ? std::vector<std::string>{c.line} : std::vector<std::string>{})
                << c.line;
        }
    }
}

// ---------------------------------------------------------------- music

TEST_F(AudioModelTest, PlayingTheActiveTrackAgainNeedsForceRestart) {
    auto& music = source("music", 1.0f, 30.0f, true);
    EXPECT_TRUE(model.PlayMusic(&music, false, false));
    t.step(60);
    const float at = music.time();
    EXPECT_GT(at, 0.9f);
    // A refused play leaves the track as it is: neither stopped nor rewound.
    EXPECT_FALSE(model.PlayMusic(&music, false, false));
    EXPECT_TRUE(sounding(music));
    EXPECT_GE(music.time(), at) << "it keeps playing";
    EXPECT_TRUE(model.PlayMusic(&music, false, true));
    EXPECT_EQ(music.time(), 0.0f) << "from the beginning";
    EXPECT_TRUE(sounding(music));
}

TEST_F(AudioModelTest, PlayingAnotherTrackStopsTheActiveOneAtOnceOrAfterItsFade) {
    auto& first = source("first", 1.0f, 30.0f, true);
    auto& second = source("second", 1.0f, 30.0f, true);
    model.PlayMusic(&first, false, false);
    model.PlayMusic(&second, false, false);
    EXPECT_FALSE(voice(first));
    EXPECT_TRUE(AudioModel::activeMusic == engine::Ref<AudioSource>(&second));

    // An animated change leaves the old track sounding while it fades, whereas the plain change
    // above silenced it within the call.
    model.PlayMusic(&first, true, false);
    EXPECT_TRUE(sounding(second)) << "the old track fades first";
    const int frames = stepUntil([&] { return !voice(second); });
    EXPECT_EQ(frames, 30) << "a 0.5 s fade from the call, then the stop with its completion";
    EXPECT_TRUE(sounding(first));
}

TEST_F(AudioModelTest, AnimatedMusicRisesFromSilenceToTheEffectiveVolumeFrameByFrame) {
    auto& music = source("music", 0.5f, 30.0f, true);
    AudioModel::musicVolume = 0.6f;
    // The last argument delays the rise: 0.25 s is 15 silent frames, during which the voice
    // already exists at volume 0.
    EXPECT_TRUE(model.PlayMusic(&music, true, false, 0.25f));
    EXPECT_EQ(music.volume(), 0.0f);
    EXPECT_TRUE(sounding(music)) << "it plays at once, silent";
    for (int frame = 0; frame < 15; ++frame) {
        t.step();
        ASSERT_EQ(voice(music)->volume, 0.0f) << "the delay, frame " << frame;
    }
    // Counted from the end of the delay, one frame at a time, until the fade-in length is reached.
    float time = 0.0f;
    while (time < model.musicFadeIn) {
        t.step();
        time += frameTime;
        // The fade ends at the effective volume: the base volume plays no part in it.
        EXPECT_NEAR(voice(music)->volume, 0.2f * Anims::getPct(time, 0.5f, Modes::EaseIn), 1e-6f);
    }
    EXPECT_NEAR(music.volume(), 0.2f, 1e-6f);
}

// The return value says whether the track sounds, not whether it was accepted. The track becomes
// active either way, and that is how switching music on later finds something to play.
TEST_F(AudioModelTest, MusicOffOrAtZeroLeavesTheTrackActiveButSilentUntilSwitchedOn) {
    auto& music = source("music", 0.5f, 30.0f, true);
    AudioModel::musicEnabled = false;
    EXPECT_FALSE(model.PlayMusic(&music, true, true));
    EXPECT_TRUE(AudioModel::activeMusic == engine::Ref<AudioSource>(&music));
    EXPECT_FALSE(voice(music));
    AudioModel::enableMusic(store(), true);
    EXPECT_TRUE(sounding(music));

    auto& other = source("other", 0.5f, 30.0f, true);
    // Volume 0 shuts the music gate just as the switch does.
    AudioModel::musicVolume = 0.0f;
    EXPECT_FALSE(model.PlayMusic(&other, false, false));
    EXPECT_TRUE(AudioModel::activeMusic == engine::Ref<AudioSource>(&other));
    EXPECT_FALSE(voice(other));
}

// The pause at the end of the fade acts on the track that is active at that moment, not on the one
// the fade began with. Changing tracks during an animated pause therefore ends with the new track
// paused.
TEST_F(AudioModelTest, PauseFadesOutThenPausesWhateverTrackIsActiveThen) {
    auto& first = source("first", 1.0f, 30.0f, true);
    auto& second = source("second", 1.0f, 30.0f, true);
    model.PlayMusic(&first, false, false);
    EXPECT_TRUE(model.PauseMusic(true));
    t.step(10);
    EXPECT_LT(first.volume(), 1.0f);
    EXPECT_TRUE(sounding(first));
    model.PlayMusic(&second, false, false);  // stops the first at once
    // The voice is checked before it is read, since a source that is not playing has none.
    stepUntil([&] { return voice(second) && voice(second)->paused; }, 40);
    EXPECT_TRUE(voice(second)->paused) << "the fade of the first paused the second";

    model.PlayMusic(&first, false, false);
    // The plain pause skips the fade: volume 0 and a paused voice are there when the call returns.
    EXPECT_TRUE(model.PauseMusic(false));
    EXPECT_EQ(first.volume(), 0.0f);
    EXPECT_TRUE(voice(first)->paused);
}

TEST_F(AudioModelTest, ResumeContinuesThePausedTrackFadingInWhenAnimated) {
    auto& music = source("music", 0.5f, 30.0f, true);
    AudioModel::musicVolume = 0.6f;
    model.PlayMusic(&music, false, false);
    t.step(30);
    model.PauseMusic(false);
    const float at = music.time();

    EXPECT_TRUE(model.ResumeMusic(false));
    EXPECT_NEAR(music.volume(), 0.1f, 1e-6f) << "base volume × effective volume";
    EXPECT_TRUE(sounding(music));
    EXPECT_EQ(music.time(), at);

    model.PauseMusic(false);
    // The animated resume writes the base level of 0.1 within the call, then rises from near 0 on
    // the next frame and ends at 0.2. The fade's end ignores the base volume, so this way of
    // resuming ends louder than the plain one.
    EXPECT_TRUE(model.ResumeMusic(true));
    // The fade's silence came first, then the base volume; the fade takes over next frame.
    EXPECT_NEAR(music.volume(), 0.1f, 1e-6f);
    t.step();
    EXPECT_NEAR(music.volume(), 0.2f * Anims::getPct(frameTime, 0.5f, Modes::EaseIn), 1e-6f);
    stepUntil([&] { return music.volume() >= 0.2f - 1e-6f; }, 40);
    EXPECT_NEAR(music.volume(), 0.2f, 1e-6f);

    model.PauseMusic(false);
    // Set directly, without enableMusic, so that only the gate in ResumeMusic is being tested.
    AudioModel::musicEnabled = false;
    EXPECT_TRUE(model.ResumeMusic(false)) << "true, though nothing plays";
    EXPECT_TRUE(voice(music)->paused);
}

// Stopping ends the voice but keeps the class-wide reference, so a later resume can start the same
// track again without being told which one it is.
TEST_F(AudioModelTest, StoppingLeavesTheTrackActive) {
    auto& music = source("music", 1.0f, 30.0f, true);
    model.PlayMusic(&music, false, false);
    EXPECT_TRUE(model.StopMusic(true));
    EXPECT_TRUE(sounding(music));
    EXPECT_EQ(stepUntil([&] { return !voice(music); }), 30);
    EXPECT_TRUE(AudioModel::activeMusic == engine::Ref<AudioSource>(&music));
    EXPECT_TRUE(model.ResumeMusic(false));
    EXPECT_TRUE(sounding(music));
    EXPECT_TRUE(model.StopMusic(false));
    EXPECT_FALSE(voice(music));
}

TEST_F(AudioModelTest, WithoutActiveMusicTheMusicOperationsAnswerFalse) {
    EXPECT_FALSE(model.PauseMusic(true));
    EXPECT_FALSE(model.ResumeMusic(true));
    EXPECT_FALSE(model.StopMusic(false));

    // A track whose scene is gone counts as none.
    auto& music = source("music", 1.0f, 30.0f, true);
    model.PlayMusic(&music, false, false);
    t.scene().unloadScene();
    t.step();
    // The reference turns false by itself once its source is gone, and the music operations then
    // behave as if no track had been set.
    EXPECT_FALSE(AudioModel::activeMusic);
    // The first model went with the unloaded scene and must not be touched from here on, so a new
    // component asks the questions.
    auto& next = t.create("audio").addComponent<AudioModel>();
    EXPECT_FALSE(next.PauseMusic(false));
    EXPECT_FALSE(next.StopMusic(true));
}

// ---------------------------------------------------------------- cross-fades

class CrossFadeTest : public AudioModelTest, public ::testing::WithParamInterface<bool> {
public:
    // With the parameter set, the tracks carry a CrossfadeControl.
    AudioSource& track(const std::string& name, float volume) {
        auto& s = source(name, volume, 30.0f, true);
        // A track with its own fader is faded by that component; without one the model fades the
        // source itself. Both ways have to meet the same expectations.
        if (GetParam()) s.sceneObject().addComponent<CrossfadeControl>();
        return s;
    }
};

TEST_P(CrossFadeTest, TheOldTrackFadesOutAndStopsWhileTheNewOneRises) {
    auto& legacy = track("legacy", 1.0f);
    auto& fresh = track("fresh", 0.5f);
    AudioModel::musicVolume = 0.6f;
    model.PlayMusic(&legacy, false, false);
    // With a setting of 0.6 and a base volume of 1 this is 0.2, the level the falling curve starts
    // from.
    const float legacyStart = legacy.volume();

    model.swapMusic(&fresh, true);
    EXPECT_TRUE(AudioModel::activeMusic == engine::Ref<AudioSource>(&fresh));
    EXPECT_EQ(AudioModel::activeMusicBaseVolume, 1.0f) << "a cross-fade keeps the base volume of PlayMusic";
    EXPECT_EQ(model.swapActive, 1);
    EXPECT_TRUE(sounding(fresh));

    const float fast = model.musicCrossFadeFast;
    // The rise ends at 0.2 although the new track's scene volume is 0.5, since a fade takes no
    // account of the base volume.
    const auto rising = [&](float time) { return 0.2f * Anims::getPct(time, fast, Modes::EaseIn); };
    const auto falling = [&](float time) {
        return legacyStart * (1.0f - Anims::getPct(time, fast, Modes::EaseIn));
    };
    // The fade-out writes at once; so does a fader's fade-in, while the tween's fade-in starts
    // from silence and rises one frame later.
    float legacyTime = frameTime;
    float freshTime = GetParam() ? frameTime : 0.0f;
    EXPECT_NEAR(legacy.volume(), falling(legacyTime), 1e-6f);
    EXPECT_NEAR(fresh.volume(), rising(freshTime), 1e-6f);
    while (freshTime < fast) {
        t.step();
        legacyTime += frameTime;
        freshTime += frameTime;
        EXPECT_NEAR(fresh.volume(), rising(freshTime), 1e-6f);
        // The old track loses its voice at the end of its fade, which may come before the new one
        // has fully risen, so its level is compared only while a voice exists. The time check
        // catches one that plays on for too long.
        if (voice(legacy)) {
            EXPECT_LT(legacyTime, fast + frameTime);
            EXPECT_NEAR(legacy.volume(), falling(legacyTime), 1e-6f);
        }
    }
    t.step();
    EXPECT_FALSE(voice(legacy)) << "stopped at the end of its fade";
    EXPECT_NEAR(fresh.volume(), 0.2f, 1e-6f);
    // The cross-fade still counts as running for a moment after both fades have ended, and a swap
    // asked for in that time would wait.
    EXPECT_EQ(model.swapActive, 1);
    stepUntil([&] { return model.swapActive == 0; }, 10);
    EXPECT_EQ(model.swapActive, 0);
}

// There is one waiting place, so a later call replaces the track held there: c waits behind b and
// is then dropped for d. Asking for the track that is already active changes nothing and does not
// clear the place.
TEST_P(CrossFadeTest, CallsDuringACrossFadeWaitAndTheLastOneFollowsFast) {
    auto& a = track("a", 1.0f);
    auto& b = track("b", 1.0f);
    auto& c = track("c", 1.0f);
    auto& d = track("d", 1.0f);
    model.PlayMusic(&a, false, false);
    // Turned on after PlayMusic, so the log starts with the first swap.
    model.debugSounds = true;
    LogCapture log;

    model.swapMusic(&b, false);  // slow: 1 s
    model.swapMusic(&c, true);
    model.swapMusic(&b, true);  // the active track: nothing, even with one waiting
    EXPECT_TRUE(model.nextTrack == engine::Ref<AudioSource>(&c));
    model.swapMusic(&d, true);
    EXPECT_TRUE(model.nextTrack == engine::Ref<AudioSource>(&d)) << "the last one waits";

    // The first runs 1 s + 0.05 s; then the waiting one starts at once, fast.
    const int frames =
        stepUntil([&] { return AudioModel::activeMusic == engine::Ref<AudioSource>(&d); }, 120);
    // One second is 60 frames and the extra 0.05 s is 3 more, so the waiting track takes over on
    // frame 63.
    EXPECT_EQ(frames, 63);
    EXPECT_FALSE(voice(c)) << "the dropped one never played";
    EXPECT_FALSE(model.nextTrack);
    // The place is empty again, but the count is 1 because the waiting track has begun a
    // cross-fade of its own.
    EXPECT_EQ(model.swapActive, 1);
    stepUntil([&] { return model.swapActive == 0; }, 40);
    EXPECT_FALSE(voice(b)) << "faded out behind the last";
    EXPECT_TRUE(sounding(d));
    // The dropped track appears in no line, since a swap is logged when it starts, not when it is
    // asked for.
    EXPECT_EQ(log.texts(LogLevel::Info),
              (std::vector<std::string>{"Swapping to Music Clip: b", "Finish Swap 0, next d",
                                        "Swapping to Music Clip: d", "Finish Swap 0, next none"}));
}

TEST_P(CrossFadeTest, WithMusicOffTheNewTrackIsActiveAndSilent) {
    auto& a = track("a", 1.0f);
    auto& b = track("b", 0.7f);
    model.PlayMusic(&a, false, false);
    // The field is set directly because enableMusic would pause the old track, and its fade could
    // then not be followed.
    AudioModel::musicEnabled = false;
    model.swapMusic(&b, true);
    EXPECT_TRUE(AudioModel::activeMusic == engine::Ref<AudioSource>(&b));
    EXPECT_EQ(b.volume(), 0.0f);
    EXPECT_FALSE(voice(b));
    // No cross-fade is counted as running, so a further swap would not have to wait for this one.
    EXPECT_EQ(model.swapActive, 0);
    stepUntil([&] { return !voice(a); }, 40);
    EXPECT_FALSE(voice(a)) << "the old track still fades away";
}

// The timer that ends a cross-fade stops when its object is switched off. Were the count and the
// waiting track left behind, each later swap would queue up behind a cross-fade that can no longer
// finish.
TEST_P(CrossFadeTest, ACrossFadeCutShortByTheObjectLeavesNothingWaiting) {
    auto& a = track("a", 1.0f);
    auto& b = track("b", 1.0f);
    auto& c = track("c", 1.0f);
    model.PlayMusic(&a, false, false);
    model.swapMusic(&b, false);
    model.swapMusic(&c, true);
    model.sceneObject().setActive(false);
    t.step(5);
    model.sceneObject().setActive(true);
    EXPECT_EQ(model.swapActive, 0);
    EXPECT_FALSE(model.nextTrack) << "the waiting track went with the timer it waited for";
    model.swapMusic(&c, true);
    EXPECT_TRUE(AudioModel::activeMusic == engine::Ref<AudioSource>(&c)) << "a new cross-fade runs at once";
    EXPECT_EQ(model.swapActive, 1);
}

// Each cross-fade test runs twice, with the model fading the sources and with faders doing it.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutFader, CrossFadeTest, ::testing::Bool());

TEST_F(AudioModelTest, AFaderRetargetsItsOneLoopFromTheCurrentVolume) {
    auto& music = source("music", 1.0f, 30.0f, true);
    auto& fader = music.sceneObject().addComponent<CrossfadeControl>();
    music.play();
    // The arguments are the target volume and the seconds to reach it.
    fader.fadeTo(0.0f, 0.5f);
    EXPECT_TRUE(fader.fadeActive);
    EXPECT_TRUE(fader.src == engine::Ref<AudioSource>(&music)) << "it found the source beside it";
    t.step(10);
    const float now = music.volume();
    // Counted before the second call: a new target must be taken up by the running loop, since two
    // loops would both write the volume.
    const size_t loops = t.engine.sequences().runningCount();
    fader.fadeTo(0.8f, 0.2f);
    EXPECT_EQ(t.engine.sequences().runningCount(), loops) << "no second loop";
    // The new fade starts from the volume reached so far, not from the old start or target, so
    // there is no jump when the target changes.
    EXPECT_EQ(fader.fadeStart, now);
    float time = 0.0f;
    while (time < 0.2f) {
        t.step();
        time += frameTime;
        EXPECT_NEAR(music.volume(), now + (0.8f - now) * Anims::getPct(time, 0.2f, Modes::EaseIn), 1e-6f);
    }
    t.step();
    EXPECT_FALSE(fader.fadeActive);
    EXPECT_TRUE(sounding(music)) << "only a fade to 0 stops the source";

    fader.fadeTo(0.0f, 0.1f);
    // Six frames are enough for this fade, so the limit of 20 is reached only if it never ends.
    stepUntil([&] { return !fader.fadeActive; }, 20);
    EXPECT_FALSE(voice(music));
}

// Switching the object off ends the fade loop before it finishes. If the fader still believed the
// loop was running, the next fade would only set a new target that nothing acts on, and the source
// would play on.
TEST_F(AudioModelTest, AFaderWhoseObjectWasSwitchedOffMidFadeFadesAgain) {
    auto& music = source("music", 1.0f, 30.0f, true);
    auto& fader = music.sceneObject().addComponent<CrossfadeControl>();
    fader.fadeTo(0.5f, 1.0f);
    t.step(5);
    music.sceneObject().setActive(false);
    music.sceneObject().setActive(true);
    music.play();
    fader.fadeTo(0.0f, 0.1f);
    stepUntil([&] { return !voice(music); }, 20);
    EXPECT_FALSE(voice(music)) << "the ended loop did not block the next fade";
}

// ---------------------------------------------------------------- loops

TEST_F(AudioModelTest, LoopsAreRefusedWhenAlreadyInTheStateAsked) {
    auto& loop = source("loop", 0.5f, 30.0f, true);
    AudioModel::audioVolume = 0.6f;
    EXPECT_FALSE(model.StopLoop(&loop, false)) << "not playing";
    EXPECT_TRUE(model.PlayLoop(&loop, true));
    EXPECT_EQ(loop.volume(), 0.0f) << "the fade starts silent";
    // The refusal leaves the running fade-in alone, which is why the volume still climbs to 0.2
    // below.
    EXPECT_FALSE(model.PlayLoop(&loop, false)) << "already playing";
    stepUntil([&] { return loop.volume() >= 0.2f - 1e-6f; }, 40);
    EXPECT_NEAR(loop.volume(), 0.2f, 1e-6f) << "to the effective sound volume";

    // The given volume is scaled by the effective one: 0.5 × 0.2 = 0.1. The source's own scene
    // volume of 0.5 plays no part, as the later 1.0 brings it to 0.2.
    EXPECT_TRUE(model.SetLoopVolume(&loop, 0.5f));
    EXPECT_NEAR(loop.volume(), 0.1f, 1e-6f);
    AudioModel::audioEnabled = false;
    // With sound off the answer is false, yet the source is still written and goes to 0, so the
    // loop is silent without being stopped.
    EXPECT_FALSE(model.SetLoopVolume(&loop, 0.5f));
    EXPECT_EQ(loop.volume(), 0.0f);
    AudioModel::audioEnabled = true;

    model.SetLoopVolume(&loop, 1.0f);
    EXPECT_TRUE(model.StopLoop(&loop, true));
    t.step(15);
    // The fade-out writes its first level within the call, so after 15 steps it stands at 16
    // frames.
    EXPECT_NEAR(loop.volume(), 0.2f * (1.0f - Anims::getPct(16 * frameTime, 0.5f, Modes::EaseInOut)), 1e-5f);
    // Fifteen more steps make 30 since the call, the 0.5 s of the fade.
    EXPECT_EQ(stepUntil([&] { return !voice(loop); }), 15);
}

// ---------------------------------------------------------------- track names and haptics

TEST_F(AudioModelTest, TheTrackNameFollowsTheStoredChoice) {
    model.legacyMusicName = "Classic";
    model.newMusicName = "Lounge";
    struct Case {
        std::optional<int> stored;
        std::string name;
    };
    // Only 1 and 2 name a track. A missing choice, 0 and an unknown 7 all read as shuffle.
    const Case cases[] = {{std::nullopt, "Music: Shuffle"},
                          {1, "Music: Classic"},
                          {2, "Music: Lounge"},
                          {0, "Music: Shuffle"},
                          {7, "Music: Shuffle"}};
    for (const auto& c : cases) {
        store().deleteAll();
        // Tests whether the row has a value, not whether it is non-zero, so the row with 0 really
        // stores a 0.
        if (c.stored) store().setInt("MusicTrack", *c.stored);
        model.initMusicTrack(store());
        EXPECT_EQ(model.getTrackName(), c.name);
    }
}

TEST_F(AudioModelTest, EachImpactKindPlaysItsPatternAtOnce) {
    struct Case {
        int kind;
        std::vector<std::string> calls;
    };
    // Kinds 3, 8 and -1 ask for no vibration, so a value outside the known kinds is ignored.
    const Case cases[] = {
        {0, {"vibrateOneShot(30, 60)"}},
        {1, {"vibrateOneShot(40, 120)"}},
        {2, {"vibrateOneShot(50, 255)"}},
        {3, {}},
        {4, {"vibrateWaveform([50, 50, 50, 50, 85], [80, 0, 80, 0, 255], -1)"}},
        {5, {"vibrateWaveform([100, 50, 100], [255, 0, 255], -1)"}},
        {6, {"vibrateWaveform([40, 40, 40, 40, 40, 40, 250], [255, 0, 255, 0, 255, 0, 255], -1)"}},
        {7, {"vibrateOneShot(60, 75)"}},
        {8, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        phone->clearCalls();
        // The calls are read without stepping the engine, so they must have been made within this
        // call despite the delay of 5.
        AudioModel::TriggerImpact(static_cast<Impact>(c.kind), 5.0f);
        EXPECT_EQ(phone->callTexts(), c.calls) << "kind " << c.kind << ": the delay never delays";
    }
    phone->clearCalls();
    model.triggerImpact(Impact::Heavy);
    EXPECT_EQ(phone->callTexts(), std::vector<std::string>{"vibrateOneShot(50, 255)"});

    AudioModel::enableHaptic(store(), false);
    // Cleared after the switch, so anything the switch itself asked of the phone is not counted
    // against the impact.
    phone->clearCalls();
    AudioModel::TriggerImpact(Impact::Heavy, 0.0f);
    EXPECT_TRUE(phone->callTexts().empty()) << "haptics switched off";
}

}  // namespace
