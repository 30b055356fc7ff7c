/*
 * Extends AudioModel with the clock's warnings, one source for each, so that they can be played
 * separately.
 */
#pragma once

#include "app/sound/AudioModel.h"

namespace app {

// The game clock's warning sounds.
class TimerAudioModel : public AudioModel {
public:
    Source timeWarnMinutes;
    Source timeWarnMinute1;
    Source timeWarn30s;
    Source timeWarn10s;

    using AudioModel::fillFromClips;
    void fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) override;
};

}  // namespace app
