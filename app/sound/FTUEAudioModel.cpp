/*
 * Fills the instruction pages' sounds, each from the clip named like its field. The names are
 * plain text, so renaming a clip needs the matching change here.
 */
#include "app/sound/FTUEAudioModel.h"

namespace app {

void FTUEAudioModel::fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) {
    pageChanged = sourceFromClip(parent, clips, "pageChanged");
    helpShown = sourceFromClip(parent, clips, "helpShown");
    helpHide = sourceFromClip(parent, clips, "helpHide");
    revealIcon = sourceFromClip(parent, clips, "revealIcon");
    revealName = sourceFromClip(parent, clips, "revealName");
    revealText = sourceFromClip(parent, clips, "revealText");
    revealButton = sourceFromClip(parent, clips, "revealButton");
}

}  // namespace app
