/*
 * Extends AudioModel with one source per instruction-page sound, all filled by a single override.
 */
#pragma once

#include "app/sound/AudioModel.h"

namespace app {

// The instruction pages' sound holder.
class FTUEAudioModel : public AudioModel {
public:
    Source pageChanged;
    Source helpShown;
    Source helpHide;
    Source revealIcon;
    Source revealName;
    Source revealText;
    Source revealButton;

    using AudioModel::fillFromClips;
    // Without the using line above, this override would hide the base's other overloads.
    void fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) override;
};

}  // namespace app
