/*
 * Checks how the game's sound holder picks and changes its music. PlayMusicPregame chooses the
 * opening track from two force flags, the track index and a stored shuffle value; swapToGameMusic
 * cross-fades to the in-game track on the first input, and toggleMusicTrack steps through the
 * choices. The active track is shared through AudioModel::activeMusic, while the fades run on
 * engine frames, so tests step the engine to see a voice end.
 */
#include "app/sound/SolitaireAudioModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/app/sound/SoundTestSupport.h"

using app::AudioModel;
using app::SolitaireAudioModel;
using Source = AudioModel::Source;

namespace {

class SolitaireAudioModelTest : public soundtest::SoundFixture {
public:
    engine::SceneObject& sounds = t.create("sounds");
    SolitaireAudioModel& holder = sounds.addComponent<SolitaireAudioModel>();

    void SetUp() override {
        SoundFixture::SetUp();
        holder.fillFromClips(sounds);
    }
    // The null test comes first because a missing source and the absence of active music would
    // otherwise compare equal and pass as "active".
    bool active(const Source& s) const { return s && AudioModel::activeMusic.get() == s.get(); }
};

TEST_F(SolitaireAudioModelTest, PreGameMusicFollowsTheForcesThenTheTrackChoice) {
    enum Track { Legacy, Pregame };
    struct Case {
        bool forceNew;
        bool forceLegacy;
        int trackIndex;
        Track plays;
        const char* why;
    };
    const Case cases[] = {
        {true, true, 1, Pregame, "the new track wins over the legacy force"},
        {false, true, 2, Legacy, "the legacy force wins over the choice"},
        {false, false, 1, Legacy, "legacy chosen"},
        {false, false, 2, Pregame, "new chosen"},
    };
    // The cases run on one holder and one store, so the missing shuffle key also proves that no
    // earlier case wrote it.
    for (const auto& c : cases) {
        holder.forceNewMusic = c.forceNew;
        holder.forceLegacyMusic = c.forceLegacy;
        holder.musicTrackIndex = c.trackIndex;
        holder.PlayMusicPregame(store());
        EXPECT_TRUE(active(c.plays == Legacy ? holder.music : holder.pregameMusic)) << c.why;
        EXPECT_FALSE(store().hasKey("MusicTrackShuffle")) << c.why << ": only the shuffle stores";
    }
}

TEST_F(SolitaireAudioModelTest, ShuffleAlternatesFromTheNewTrackAcrossGames) {
    // A fresh holder has index 0, which shuffles. With nothing stored the first game gets the new
    // track and stores 1; the next finds 1, plays the legacy track and stores 0; the one after is
    // back at 1.
    holder.PlayMusicPregame(store());
    EXPECT_TRUE(active(holder.pregameMusic));
    EXPECT_EQ(store().getInt("MusicTrackShuffle", -1), 1);

    // The next game's scene has a holder of its own, which starts from the stored value.
    auto& next = t.create("next").addComponent<SolitaireAudioModel>();
    next.fillFromClips(next.sceneObject());
    next.musicTrackIndex = 5;  // any index outside 1 and 2 shuffles
    next.PlayMusicPregame(store());
    EXPECT_TRUE(active(next.music));
    EXPECT_EQ(store().getInt("MusicTrackShuffle", -1), 0);
    EXPECT_EQ(next.shuffleTrackIndex, 0);
    next.PlayMusicPregame(store());
    EXPECT_TRUE(active(next.pregameMusic));
    EXPECT_EQ(next.shuffleTrackIndex, 1);
}

TEST_F(SolitaireAudioModelTest, ShuffleWithoutAPreGameTrackAlwaysPlaysTheLegacyOne) {
    // With the new track gone, shuffle does not alternate: both rounds play the legacy track and
    // store 0, where the first would normally store 1.
    holder.pregameMusic.reset();
    for (int game = 0; game < 2; ++game) {
        holder.PlayMusicPregame(store());
        EXPECT_TRUE(active(holder.music));
        EXPECT_EQ(store().getInt("MusicTrackShuffle", -1), 0);
    }
}

TEST_F(SolitaireAudioModelTest, PreGameMusicFadesInAndRestartsTheTrack) {
    holder.musicTrackIndex = 2;
    holder.PlayMusicPregame(store());
    // Long enough for the position to pass one second, so the zero position after the second call
    // proves a restart.
    t.step(90);
    auto& pregame = *holder.pregameMusic;
    EXPECT_GT(pregame.time(), 1.0f);
    EXPECT_GT(pregame.volume(), 0.0f);
    holder.PlayMusicPregame(store());
    EXPECT_EQ(pregame.time(), 0.0f);
    EXPECT_EQ(pregame.volume(), 0.0f) << "faded in again from silence";
    EXPECT_TRUE(sounding(pregame));
}

TEST_F(SolitaireAudioModelTest, TheFirstInputCrossFadesSlowlyFromThePreGameTrackOnly) {
    holder.musicTrackIndex = 2;
    holder.PlayMusicPregame(store());
    t.step(40);
    holder.swapToGameMusic();
    EXPECT_TRUE(active(holder.gameMusic));
    EXPECT_TRUE(sounding(*holder.pregameMusic));
    // A frame is a sixtieth of a second: after 59 the old track still holds its voice, and after
    // 61 the one-second fade is over.
    t.step(59);
    EXPECT_TRUE(voice(*holder.pregameMusic)) << "the slow cross-fade lasts a second";
    t.step(2);
    EXPECT_FALSE(voice(*holder.pregameMusic));
    EXPECT_TRUE(sounding(*holder.gameMusic));

    holder.swapToGameMusic();  // no longer on the pre-game track
    // The first cross-fade moved this from 0 to 1; another would move it again, so an unchanged 1
    // means the call did nothing.
    EXPECT_EQ(holder.swapActive, 1) << "no second cross-fade";
}

TEST_F(SolitaireAudioModelTest, TheFirstInputChangesNothingOnTheLegacyTrackOrWithoutMusic) {
    // The swap needs an active track that is the pre-game one. Here the pre-game track exists but
    // nothing is active; after the reset below both are missing, and that must not count as a
    // match.
    holder.swapToGameMusic();
    EXPECT_FALSE(AudioModel::activeMusic) << "no active music and no pre-game track: still nothing";
    holder.pregameMusic.reset();
    holder.swapToGameMusic();
    EXPECT_FALSE(AudioModel::activeMusic) << "two missing tracks are not the same track";

    // Brings back the pre-game track that was reset, so the last case fails to swap because the
    // legacy track is active, not because a source is missing.
    holder.fillFromClips(sounds);
    holder.musicTrackIndex = 1;
    holder.PlayMusicPregame(store());
    holder.swapToGameMusic();
    EXPECT_TRUE(active(holder.music));
    EXPECT_EQ(holder.swapActive, 0);
}

TEST_F(SolitaireAudioModelTest, TheTrackButtonCyclesWithFastCrossFadesAndStoresTheChoice) {
    holder.PlayMusicPregame(store());  // shuffle: the pre-game track
    holder.toggleMusicTrack(store());
    EXPECT_EQ(holder.musicTrackIndex, 1);
    EXPECT_EQ(store().getInt("MusicTrack", -1), 1);
    EXPECT_TRUE(active(holder.music));
    // 17 frames are about 0.28 s and 19 about 0.32 s, on either side of the 0.3 s fade.
    t.step(17);
    EXPECT_TRUE(voice(*holder.pregameMusic));
    t.step(2);
    EXPECT_FALSE(voice(*holder.pregameMusic)) << "fast: 0.3 s";
    t.step(5);

    holder.toggleMusicTrack(store());
    EXPECT_EQ(holder.musicTrackIndex, 2);
    // The button's new track is the in-game one, not the pre-game track that index 2 selects in
    // PlayMusicPregame.
    EXPECT_TRUE(active(holder.gameMusic));
    t.step(30);

    // Remembered so that an unchanged position shows shuffle neither restarted nor replaced the
    // track.
    const float at = holder.gameMusic->time();
    holder.toggleMusicTrack(store());
    EXPECT_EQ(holder.musicTrackIndex, 0);
    EXPECT_EQ(store().getInt("MusicTrack", -1), 0);
    EXPECT_TRUE(active(holder.gameMusic)) << "shuffle leaves the music as it is";
    EXPECT_TRUE(sounding(*holder.gameMusic));
    EXPECT_EQ(holder.gameMusic->time(), at);
    // Two cross-fades took this to 1 and back to 0; a third would have left 1.
    EXPECT_EQ(holder.swapActive, 0);
}

TEST_F(SolitaireAudioModelTest, TrailingSoundsAreTheFourEndSoundsOnly) {
    const Source trailing[] = {holder.gameDoneComplete, holder.gameDoneManual, holder.gameDoneNoMoves,
                               holder.gameDoneTimeout};
    for (const auto& s : trailing) holder.Play(s);
    // The counter-check: a sound outside the four has to keep sounding after the stop.
    holder.Play(holder.matchSolved);
    holder.StopTrailingSounds();
    for (const auto& s : trailing) EXPECT_FALSE(voice(*s)) << s->name();
    EXPECT_TRUE(sounding(*holder.matchSolved));
    // Still at index 0 here, with no shuffle played, which counts as legacy; index 2 does not.
    EXPECT_TRUE(holder.useLegacyMusic());
    holder.musicTrackIndex = 2;
    EXPECT_FALSE(holder.useLegacyMusic());
}

}  // namespace
