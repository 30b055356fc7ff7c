/*
 * Each frame advances a local clock, turns it into an eased fraction through the shared phase
 * shift and easing, and maps that to a list index. Objects are switched only when the index
 * changes, so activeObject must match what is shown.
 */
#include "foundation/tween/AutoAnimObjectSwitcher.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "foundation/tween/AnimAutoBase.h"
#include "foundation/util/Extensions.h"

namespace foundation {

void AutoAnimObjectSwitcher::resetTime() {
    animReverse = false;
    localTime = 0.0f;
}

void AutoAnimObjectSwitcher::onCreate() { resetTime(); }

void AutoAnimObjectSwitcher::onEnable() { resetTime(); }

void AutoAnimObjectSwitcher::onFrame() {
    const float dt = engine::Time::deltaTime();
    const float p = animPeriod;
    if (!animReverse) {
        localTime += dt;
        // The overshoot is folded back instead of dropped: with a period of 1, a clock reaching
        // 1.1 turns round at 0.9.
        if (localTime >= p && animReflected) {
            animReverse = true;
            localTime = 2.0f * p - localTime;
        }
    } else {
        localTime -= dt;
        if (localTime <= 0.0f) {
            animReverse = false;
            localTime = -localTime;
        }
    }
    const float t =
        Varnex::AnimAutoBase::offsetTime(localTime, animReverse, p, animPeriodOffset, animReflected);
    const float v = Anims::getPct(t, p, animMode, animCurve ? &*animCurve : nullptr);
    if (toggleObjects.empty()) return;
    // Springs overshoot and Sine swings below zero: the choice must still be one of the list.
    const int last = static_cast<int>(toggleObjects.size()) - 1;
    // Rounding gives the end objects half the share of the inner ones under linear easing; with
    // three objects, 0.6 * 2 = 1.2 picks index 1.
    const int index = std::clamp(engine::Mathf::roundToInt(v * static_cast<float>(last)), 0, last);
    if (index == activeObject) return;
    activeObject = index;
    Extensions::Activate(toggleObjects[static_cast<size_t>(index)]);
    for (int i = 0; i <= last; ++i)
        if (i != index) Extensions::Deactivate(toggleObjects[static_cast<size_t>(i)]);
}

}  // namespace foundation
