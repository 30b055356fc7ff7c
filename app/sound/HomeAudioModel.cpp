/*
 * Fills the home screen's sounds and music, and silences the intro's three sounds on request.
 */
#include "app/sound/HomeAudioModel.h"

namespace app {

void HomeAudioModel::StopTrailingSounds() {
    Stop(cardArrive);
    Stop(dorvSpin);
    Stop(dorvSpinDone);
}

void HomeAudioModel::fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) {
    cardArrive = sourceFromClip(parent, clips, "cardArrive");
    dorvSpin = sourceFromClip(parent, clips, "dorvSpin");
    dorvSpinDone = sourceFromClip(parent, clips, "dorvSpinDone");
    buttonShow = sourceFromClip(parent, clips, "buttonShow");
    buttonTap = sourceFromClip(parent, clips, "buttonTap");
    // The same two clips fill `music` and `gameMusic` in SolitaireAudioModel, so both holders'
    // track toggles switch between the same tracks.
    music = musicFromClip(parent, clips, "music_1");
    gameMusic = musicFromClip(parent, clips, "music_3");
}

}  // namespace app
