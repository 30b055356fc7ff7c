/*
 * Computes an eased fraction of the scene clock and uses it to set the scale directly and to
 * choose a turn rate. The scale depends on the clock alone, while the turn adds up frame by frame.
 */
#include "foundation/tween/SpinPulse.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

namespace foundation {

using engine::Vec3;

float SpinPulse::periodPct(float time, float period, bool reflected, Anims::Modes mode) {
    // No remainder exists for such a period; getPct gives every clock the end fraction there.
    if (!(period > 0.0f)) return Anims::getPct(time, period, mode);
    float t = std::fmod(time, period);
    // With a period of 2, time 3.5 leaves 1.5 in odd period 1, so the reflected clock reads 0.5.
    if (reflected && std::fmod(std::floor(time / period), 2.0f) != 0.0f) t = period - t;
    return Anims::getPct(t, period, mode);
}

void SpinPulse::onFrame() {
    engine::Transform& t = transform();
    const float sceneTime = engine::Time::timeSinceSceneLoad();
    if (scaleActive) {
        const float p = periodPct(scalePeriodOffset + sceneTime, scalePeriod, scaleReflected, scaleMode);
        t.setLocalScale(scaleMin + (scaleMax - scaleMin) * p);
    }
    if (spinActive) {
        Vec3 rate = spinSpeed;
        if (spinPeriod > 0.0f) {
            const float p = periodPct(sceneTime, spinPeriod, spinReflected, spinMode);
            rate = spinSpeed + (spinSpeedMax - spinSpeed) * p;
        }
        t.setLocalEulerAngles(t.localEulerAngles() + rate * engine::Time::deltaTime());
    }
}

}  // namespace foundation
