/*
 * Turns two clocks, spotlightTime and holdActiveTime, into the alpha and position of the spotlight
 * and the hold-mode arrow. advance steps the clocks every frame and redraws from them, so the
 * switches mainly set flags that the next frame reads. Outside hold mode the arrow works
 * differently: updateHint starts a countdown in showHintTime, advance runs it down, and
 * startDelayedHint then hands the arrow to fade and move sequences.
 */
#include "games/poker/PokerStackView.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace poker {

using engine::Color;
using engine::Vec3;
using foundation::Anims;
using Modes = foundation::Anims::Modes;

namespace {

Color withAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

void PokerStackView::onCreate() {
    if (hintArrow) hintArrowTransform = &hintArrow->sceneObject();
}

engine::Transform* PokerStackView::arrowTransform() {
    // A scene that wires the arrow after creation still gets its transform kept.
    if (!hintArrowTransform && hintArrow) hintArrowTransform = &hintArrow->sceneObject();
    return hintArrowTransform ? &hintArrowTransform->transform() : nullptr;
}

void PokerStackView::onFrame() { advance(scene().clock().deltaTime()); }

void PokerStackView::advance(float dt) {
    if (spotlight) {
        // The clock stays within 0..spotlightTimeMax, so a switch in mid-fade reverses at once: at
        // 0.4 with a dt of 0.1, switching off gives 0.3.
        spotlightTime = spotlightActive ? std::min(spotlightTimeMax, spotlightTime + dt)
                                        : std::max(0.0f, spotlightTime - dt);
        showSpotlight();
    }
    if (!hintArrow) {
        showHintTime = 0.0f;
        return;
    }
    if (holdHintActive) {
        // While off the clock keeps running below zero, so switching on first lifts it to 0: from
        // -3 with a dt of 0.02 it becomes 0.02, and the arrow needs no three seconds to catch up.
        if (isHoldActive) {
            holdActiveTime = std::max(0.0f, holdActiveTime) + dt;
        } else {
            // Switched off past the end of its glide: the way back starts at the glide's end.
            holdActiveTime = std::min(holdActiveTime, hintMoveTime) - dt;
        }
        showHoldArrow();
        return;
    }
    if (showHintTime > 0.0f) {
        showHintTime -= dt;
        if (showHintTime <= 0.0f) {
            // Exactly 0 means no countdown is pending, which lets the hint start once per
            // countdown.
            showHintTime = 0.0f;
            startDelayedHint();
        }
    }
}

void PokerStackView::showSpotlight() const {
    const float pct = Anims::getPct(spotlightTime, spotlightTimeMax, Modes::EaseInOut);
    spotlight->setColor(withAlpha(spotlight->color(), pct * spotlightAlphaMax));
    spotlight->setEnabled(pct > 0.0f);
}

void PokerStackView::showHoldArrow() {
    // Fade and glide read one clock over different spans: with the defaults the alpha is full at
    // 0.5 s while the glide runs on to 0.666 s. The clamps are needed because the clock passes
    // both ends.
    const float alphaPct =
        std::clamp(Anims::getPct(holdActiveTime, hintArrowFadeTime, Modes::EaseIn), 0.0f, 1.0f);
    const float movePct = std::clamp(Anims::getPct(holdActiveTime, hintMoveTime, hintMoveMode), 0.0f, 1.0f);
    hintArrow->setColor(withAlpha(Color::white(), alphaPct * hintArrowMaxAlpha));
    if (engine::Transform* arrow = arrowTransform())
        arrow->setLocalPosition(lerp(hintArrowHoldMin, hintArrowHoldMax, movePct));
}

void PokerStackView::enableActiveArrow(bool enabled, bool animated) {
    isHoldActive = enabled;
    if (animated) return;
    holdActiveTime = 0.0f;
    // Drawn here as well as in advance, so the restarted pose is in place without waiting for the
    // next frame.
    if (hintArrow && holdHintActive) showHoldArrow();
}

void PokerStackView::enableSpot(bool enable) {
    spotlightActive = enable;
    if (!enable) return;
    spotlightTime = spotlightTimeMax;
    if (spotlight) showSpotlight();
}

void PokerStackView::startDelayedHint() {
    hintArrow->setEnabled(true);
    // Transparent before the sequences start, so the arrow cannot appear at the alpha an earlier
    // hint left behind.
    hintArrow->setColor(withAlpha(Color::white(), 0.0f));
    startSequence(Anims::color(hintArrow.get(), withAlpha(Color::white(), 0.0f),
                               withAlpha(Color::white(), hintArrowMaxAlpha), hintArrowFadeTime, 0.0f,
                               Modes::EaseInOut));
    if (engine::Transform* arrow = arrowTransform())
        startSequence(Anims::localMove(arrow, Vec3::up() * hintMoveDist, Vec3(), hintMoveTime, hintMoveDelay,
                                       hintMoveMode));
}

void PokerStackView::updateHint(bool enabled, bool animated) {
    if (!hintArrow) {
        showHintTime = 0.0f;
        return;
    }
    const bool isOn = hintArrow->enabled();
    // Any switch-off ends a countdown, so an arrow switched off before it showed stays off.
    if (!enabled) showHintTime = 0.0f;
    if (!animated) {
        showHintTime = 0.0f;
        hintArrow->setEnabled(enabled);
        return;
    }
    if (enabled && !isOn) {
        // Asking again while the arrow is still hidden restarts the wait: with 0.3 s left it goes
        // back to the full showHintDelay.
        showHintTime = showHintDelay;
    } else if (!enabled && isOn) {
        // The callback runs after the fade, so it carries its own Ref and tests it before hiding
        // the image.
        engine::Ref<engine::Image> arrow = hintArrow;
        startSequence(Anims::color(hintArrow.get(), withAlpha(hintArrow->color(), 0.0f), hintArrowFadeTime,
                                   0.0f, Modes::EaseInOut, [arrow] {
                                       if (arrow) arrow->setEnabled(false);
                                   }));
    } else {
        hintArrow->setEnabled(enabled);
    }
}

void PokerStackView::showFlare() {
    if (!flare) return;
    engine::Transform* sweep = &flare->transform();
    startSequence(Anims::localMove(sweep, Vec3::up() * flareDist.x, Vec3::up() * flareDist.y, flareTime, 0.0f,
                                   flareMode));
}

}  // namespace poker
