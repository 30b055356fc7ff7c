#pragma once

#include "app/sound/AudioModel.h"

namespace app {

// The home screen's sound holder: the intro's sounds, the buttons, and the two home tracks with
// the same track choice as the games.
class HomeAudioModel : public AudioModel {
public:
    Source cardArrive;
    Source dorvSpin;
    Source dorvSpinDone;
    Source buttonShow;
    Source buttonTap;
    // The legacy home track, and the new one.
    Source music;
    Source gameMusic;

    // The intro's sounds that may still ring when the home screen is left.
    void StopTrailingSounds() override;
    void toggleMusicTrack(engine::KeyValueStore& store) override { cycleMusicTrack(store, music, gameMusic); }

    using AudioModel::fillFromClips;
    // Each field from the clip of its name; the music from "music_1" (legacy) and "music_3" (new).
    void fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) override;
};

}  // namespace app
