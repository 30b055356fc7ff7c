#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/tween/Anims.h"

namespace app {

// A volume fader on the scene object of a music source, used by the cross-fades of the sound
// model. One loop runs per source: a new target while it runs restarts the fade from the
// current volume, and the running loop takes it. A fade to 0 or below stops the source.
class CrossfadeControl : public engine::Component {
public:
    // None until first use, then the source on the same scene object.
    engine::Ref<engine::AudioSource> src;
    float fadeTarget = 1.0f;
    float fadeStart = 1.0f;
    float fadeTime = 0.0f;
    float fadeTimeMax = 0.0f;
    foundation::Anims::Modes fadeMode = foundation::Anims::Modes::EaseIn;
    bool fadeActive = false;

    void init();
    void fadeTo(float newTarget, float newFadeTime);

protected:
    // The loop ends with the object; the next fadeTo must be free to start another.
    void onDisable() override { fadeActive = false; }

private:
    engine::Sequence manageVolume();
};

}  // namespace app
