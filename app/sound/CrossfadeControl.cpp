/*
 * Fades a source's volume frame by frame. fadeTo writes the start, target and duration into fields
 * that the manageVolume loop reads again each frame, which is how a later call redirects a running
 * fade.
 */
#include "app/sound/CrossfadeControl.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

namespace app {

void CrossfadeControl::init() {
    if (!src) src = getComponent<engine::AudioSource>();
}

void CrossfadeControl::fadeTo(float newTarget, float newFadeTime) {
    init();
    fadeStart = src ? src->volume() : 0.0f;
    fadeTarget = newTarget;
    fadeTime = 0.0f;
    fadeTimeMax = newFadeTime;
    if (!fadeActive) {
        // Set before the start, since a fade time of 0 finishes inside startSequence and clears
        // the flag there.
        fadeActive = true;
        if (!startSequence(manageVolume())) fadeActive = false;
    }
}

engine::Sequence CrossfadeControl::manageVolume() {
    while (fadeTime < fadeTimeMax) {
        fadeTime += engine::Time::deltaTime();
        const float blend =
            engine::Mathf::clamp01(foundation::Anims::getPct(fadeTime, fadeTimeMax, fadeMode));
        if (auto* s = src.get()) s->setVolume(engine::Mathf::lerpUnclamped(fadeStart, fadeTarget, blend));
        co_await engine::nextFrame();
    }
    if (fadeTarget <= 0.0f)
        if (auto* s = src.get()) s->stop();
    fadeActive = false;
}

}  // namespace app
