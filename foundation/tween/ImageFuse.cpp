/*
 * Runs the countdown as a sequence instead of a frame callback: starting sets time to duration
 * plus delay and launches burn, which subtracts frame time, redraws the fill and ends by running
 * the action.
 */
#include "foundation/tween/ImageFuse.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "foundation/util/Extensions.h"

namespace foundation {

void ImageFuse::startFuse(std::function<void()> actionOnDone) {
    startFuse(timeMax, timeDelayDefault, std::move(actionOnDone));
}

void ImageFuse::startFuse(float duration, float delay, std::function<void()> actionOnDone) {
    // The duration is stored, so a later start without one reuses it.
    timeMax = duration;
    onDone = std::move(actionOnDone);
    time = duration + delay;
    Extensions::Activate(fuseParent);
    drawFill(1.0f);
    // A burn still running would subtract from the same time and make the new fuse run too fast.
    stopAllSequences();
    burning_ = startSequence(burn());
}

void ImageFuse::stop(bool resetTime) {
    timeFlowing = false;
    stopSequence(burning_);
    if (resetTime) time = std::max(time, timeMax);
}

void ImageFuse::reset() { time = std::max(time, timeMax); }

engine::Sequence ImageFuse::burn() {
    timeFlowing = true;
    for (;;) {
        // Tested before the subtraction, so the burnt-out fill is drawn one frame before the
        // action runs.
        if (time <= 0.0f) {
            // The action may start the fuse again and replace onDone while it runs.
            if (auto action = onDone) action();
            co_return;
        }
        if (!timePaused && timeFlowing) time -= engine::Time::deltaTime();
        drawFill(timeMax > 0.0f ? engine::Mathf::clamp01(time / timeMax) : (time > 0.0f ? 1.0f : 0.0f));
        co_await engine::nextFrame();
    }
}

void ImageFuse::drawFill(float fraction) {
    if (auto* image = fuseImage.get()) image->setFillAmount(burnDown ? fraction : 1.0f - fraction);
}

}  // namespace foundation
