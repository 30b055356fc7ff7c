/*
 * Fills the clock's four warning sounds, each from the clip that bears its field's name, through
 * AudioModel's sourceFromClip.
 */
#include "app/sound/TimerAudioModel.h"

namespace app {

void TimerAudioModel::fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) {
    timeWarnMinutes = sourceFromClip(parent, clips, "timeWarnMinutes");
    timeWarnMinute1 = sourceFromClip(parent, clips, "timeWarnMinute1");
    timeWarn30s = sourceFromClip(parent, clips, "timeWarn30s");
    timeWarn10s = sourceFromClip(parent, clips, "timeWarn10s");
}

}  // namespace app
