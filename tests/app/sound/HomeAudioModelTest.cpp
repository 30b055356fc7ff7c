/*
 * Checks the home screen's sound holder: how its track button moves between two tracks, and which
 * sounds StopTrailingSounds ends. The sources come from fillFromClips, and the music that is
 * playing is the shared AudioModel::activeMusic.
 */
#include "app/sound/HomeAudioModel.h"

#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "tests/app/sound/SoundTestSupport.h"

using app::AudioModel;
using app::HomeAudioModel;

namespace {

class HomeAudioModelTest : public soundtest::SoundFixture {
public:
    engine::SceneObject& sounds = t.create("sounds");
    HomeAudioModel& holder = sounds.addComponent<HomeAudioModel>();

    void SetUp() override {
        SoundFixture::SetUp();
        holder.fillFromClips(sounds);
    }
    bool active(const AudioModel::Source& s) const { return s && AudioModel::activeMusic.get() == s.get(); }
};

TEST_F(HomeAudioModelTest, TheTrackButtonCyclesOverTheHomeTracks) {
    holder.PlayMusic(holder.music, false, false);
    holder.musicTrackIndex = 1;
    // Steps from 1 to 2 and cross-fades to gameMusic; 25 frames later the old track has given up
    // its voice.
    holder.toggleMusicTrack(store());
    EXPECT_EQ(store().getInt("MusicTrack", -1), 2);
    EXPECT_TRUE(active(holder.gameMusic));
    t.step(25);
    EXPECT_FALSE(voice(*holder.music));

    // Index 0 is shuffle, which keeps the current track; the next press reaches 1 and returns to
    // music.
    holder.toggleMusicTrack(store());
    EXPECT_EQ(holder.musicTrackIndex, 0);
    EXPECT_TRUE(active(holder.gameMusic));
    holder.toggleMusicTrack(store());
    EXPECT_EQ(holder.musicTrackIndex, 1);
    EXPECT_TRUE(active(holder.music));
}

TEST_F(HomeAudioModelTest, TrailingSoundsAreTheIntrosOnly) {
    // buttonTap is the counter-check: it must outlive the stop.
    for (const auto& s : {holder.cardArrive, holder.dorvSpin, holder.dorvSpinDone, holder.buttonTap})
        holder.Play(s);
    holder.StopTrailingSounds();
    for (const auto& s : {holder.cardArrive, holder.dorvSpin, holder.dorvSpinDone})
        EXPECT_FALSE(voice(*s)) << s->name();
    EXPECT_TRUE(sounding(*holder.buttonTap));
}

}  // namespace
