/*
 * Runs the self-playing animations: enabling starts or stops a run, and each frame advances the
 * clock before the subclass writes its pose. play() starts two clocks together: localTime, summed
 * from frame deltas, feeds getOffsetTime(), while startTime marks the scene time that updateTime()
 * and updateVector() measure from. stop() clears only the playing flag, so the last pose stays.
 */
#include "foundation/tween/AnimAutoBase.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/RotationBody2D.h"

namespace Varnex {

void AnimAutoBase::onCreate() {
    // Set before init(), because an override may already read mTransform there, as the spin does.
    mTransform = &transform();
    mRB2D = getComponent<engine::RotationBody2D>();
    init();
}

void AnimAutoBase::onEnable() {
    // playing defaults to true, so the other branch has to clear it or the object would animate
    // unasked.
    if (looping || autoPlay)
        play();
    else
        stop();
}

void AnimAutoBase::onFrame() {
    if (!playing) return;
    updateLocalTime();
    // Also on the frame that just stopped the clock, so a one-shot run shows its last pose.
    apply();
}

void AnimAutoBase::play() {
    startTime = engine::Time::timeSinceSceneLoad();
    localTime = 0.0f;
    playing = true;
    animReverse = false;
}

void AnimAutoBase::stop() { playing = false; }

void AnimAutoBase::updateLocalTime() {
    const float dt = engine::Time::deltaTime();
    const float p = animPeriod;
    if (!animReverse) {
        localTime += dt;
        if (localTime >= p) {
            if (animReflected) {
                animReverse = true;
                // Folds the overshoot back into the return leg: with period 1, a clock at 1.1
                // continues from 0.9.
                localTime = 2.0f * p - localTime;
            } else if (!looping) {
                stop();
            }
            // Looping without reflection: the clock keeps growing and the offset time wraps it.
        }
    } else {
        localTime -= dt;
        if (localTime <= 0.0f) {
            if (looping) {
                animReverse = false;
                localTime = -localTime;
            } else {
                stop();
            }
        }
    }
}

bool AnimAutoBase::updateTime(float period, bool reflected) {
    if (!playing || looping) return false;
    if (engine::Time::timeSinceSceneLoad() - startTime >= (reflected ? 2.0f * period : period)) stop();
    return true;
}

float AnimAutoBase::offsetTime(float localTime, bool reverse, float period, float periodOffset,
                               bool reflected) {
    const float o = period * periodOffset;
    if (reverse) return std::fabs(localTime - o);
    const float u = localTime + o;
    if (u >= period) return reflected ? 2.0f * period - u : std::fmod(u, period);
    return u;
}

float AnimAutoBase::getOffsetTime() const {
    return offsetTime(localTime, animReverse, animPeriod, animPeriodOffset, animReflected);
}

engine::Vec3 AnimAutoBase::updateVector(float period, foundation::Anims::Modes mode, bool reflected,
                                        engine::Vec3 minVec, engine::Vec3 maxVec, float periodOffset) const {
    const float a = engine::Time::timeSinceSceneLoad() - startTime + periodOffset;
    float t = std::fmod(a, period);
    // Odd legs run backwards: at period 1, 1.3 seconds is 0.3 into leg 1 and gives 0.7. Leg count
    // and easing read animPeriod, so period has to equal it.
    if (reflected && std::fmod(std::floor(a / animPeriod), 2.0f) != 0.0f) t = animPeriod - t;
    return engine::Vec3::lerpUnclamped(minVec, maxVec, foundation::Anims::getPct(t, animPeriod, mode));
}

float AnimAutoBase::getTimeDelta() const { return engine::Time::timeSinceSceneLoad() - startTime; }

}  // namespace Varnex
