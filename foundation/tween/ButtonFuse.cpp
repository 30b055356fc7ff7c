/*
 * Keeps delay and burn time in one countdown, time, and draws the bar from its ratio to timeMax.
 * Starting sets the countdown and shows both images; each frame then subtracts the frame time,
 * fires the action at zero and redraws.
 */
#include "foundation/tween/ButtonFuse.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "foundation/util/Extensions.h"

namespace foundation {

namespace {

engine::SceneObject* objectOf(const engine::Ref<engine::Image>& image) {
    return image ? &image->sceneObject() : nullptr;
}

// A fuse without a burn time is full until it fires and empty after.
float burnFraction(float time, float timeMax) {
    if (timeMax <= 0.0f) return time > 0.0f ? 1.0f : 0.0f;
    // The clamp is what holds the bar full during the delay: with timeMax 4 and delay 2, time runs
    // from 6 and the bar moves only below 4; at 1 it is a quarter.
    return engine::Mathf::clamp01(time / timeMax);
}

}  // namespace

void ButtonFuse::onCreate() {
    Extensions::Deactivate(objectOf(fuseFG));
    Extensions::Deactivate(objectOf(fuseBG));
}

void ButtonFuse::startFuse(float delay, std::function<void()> actionOnDone) {
    timeFlowing = true;
    if (delay <= 0.0f) delay = timeDelayDefault;
    onDone = std::move(actionOnDone);
    time = timeMax + delay;
    Extensions::Activate(objectOf(fuseFG));
    Extensions::Activate(objectOf(fuseBG));
    drawBar(1.0f);
}

void ButtonFuse::stopFuse() { timeFlowing = false; }

void ButtonFuse::reset() { time = std::max(time, timeMax); }

void ButtonFuse::onFrame() {
    if (!timeFlowing || timePaused) return;
    time -= engine::Time::deltaTime();
    if (time <= 0.0f) {
        timeFlowing = false;
        // The action may start the fuse again and replace onDone while it runs.
        if (auto action = onDone) action();
    }
    // Reads time afresh, so a fuse restarted by the action is drawn full, not empty.
    drawBar(burnFraction(time, timeMax));
}

void ButtonFuse::drawBar(float fraction) {
    auto* image = fuseFG.get();
    auto* rect = image ? image->rectTransform() : nullptr;
    if (!rect) return;
    engine::Vec2 anchor = rect->anchorMax();
    anchor.x = fraction;
    rect->setAnchorMax(anchor);
    // With a zero offset the right edge sits exactly on the anchor, so the anchor alone sets the
    // width.
    rect->setOffsetMax({0.0f, 0.0f});
}

}  // namespace foundation
