/*
 * Keeps one stack's on-table display in step with the game: its total, its hint arrow and the
 * flourish of a clear or a bust. updateScore reads the stack's sum afresh on each call and picks
 * either the single label or the low and high pair. An animated updateHint only arms a countdown;
 * onFrame runs it down and then calls showHint. Effects go through the static Flenz21TimerView
 * instance, so showFlare can place them only after that view has warmed up.
 */
#include "games/flenz21/Flenz21StackView.h"

#include "cards/table/CardStack.h"
#include "engine/base/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Formatter.h"
#include "games/flenz21/Flenz21TimerView.h"

namespace flenz21 {

using engine::Vec3;
using foundation::Anims;
using Modes = foundation::Anims::Modes;

void Flenz21StackView::onCreate() {
    foundation::Extensions::Deactivate(scoreSplitParent.get());
    if (scoreLabel) {
        scoreLabel->sceneObject().setActive(true);
        scoreLabel->setText("");
    }
    if (scoreSplitLow) scoreSplitLow->setText("");
    if (scoreSplitHi) scoreSplitHi->setText("");
}

void Flenz21StackView::onFrame() {
    // Zero means nothing is pending, so an idle stack leaves here on every frame.
    if (showHintTime <= 0.0f) return;
    showHintTime -= scene().clock().deltaTime();
    if (showHintTime <= 0.0f) {
        // Settled at exactly zero, so the next frame stops at the guard and showHint runs once per
        // arming.
        showHintTime = 0.0f;
        showHint();
    }
}

bool Flenz21StackView::hintShown() const { return hintArrow && hintArrow->enabled(); }

void Flenz21StackView::showHint() {
    if (!hintArrow) return;
    hintArrow->setEnabled(true);
    startSequence(Anims::color(hintArrow.get(), foundation::Colors::white(0.0f),
                               foundation::Colors::white(hintArrowMaxAlpha), hintArrowFadeTime, 0.0f,
                               Modes::EaseInOut));
    engine::Transform* arrow = &hintArrow->transform();
    // The arrow starts hintMoveDist above its parent's origin and lands on it: with the default
    // 50, local y goes from 50 to 0.
    startSequence(Anims::localMove(arrow, Vec3::up() * hintMoveDist, Vec3(), hintMoveTime, hintMoveDelay,
                                   hintMoveMode));
}

void Flenz21StackView::updateHint(bool enabled, bool animated) {
    if (!animated) {
        if (hintArrow) hintArrow->setEnabled(enabled);
        showHintTime = 0.0f;
        return;
    }
    if (enabled) {
        // A repeated call while the countdown runs starts it again: with one second left of 3.0,
        // it goes back to 3.0.
        if (!hintShown()) showHintTime = showHintDelay;
        return;
    }
    showHintTime = 0.0f;
    if (!hintShown()) return;
    // The callback keeps its own Ref and tests it when the fade ends. Until then the image stays
    // enabled, so hintShown still answers true.
    engine::Ref<engine::Image> arrow = hintArrow;
    startSequence(Anims::color(hintArrow.get(), foundation::Colors::white(0.0f), hintArrowFadeTime, 0.0f,
                               Modes::EaseInOut, [arrow] {
                                   if (arrow) arrow->setEnabled(false);
                               }));
}

void Flenz21StackView::updateScore(bool animated) {
    bool soft = false;
    // Without a stack the total is 0 and soft stays false, which leads to the single label.
    const int total = stack ? stack->blackjackSum(soft) : 0;
    using foundation::Formatter;
    if (soft) {
        foundation::Extensions::Activate(scoreSplitParent.get());
        if (scoreLabel) scoreLabel->sceneObject().setActive(false);
        // A soft total counts one ace as 11, so the low reading is ten less: a soft 17 shows 7 and
        // 17.
        if (scoreSplitLow) scoreSplitLow->setText(Formatter::commaSep(total - 10));
        if (scoreSplitHi) scoreSplitHi->setText(Formatter::commaSep(total));
        if (!animated) return;
        if (scoreSplitLow)
            startSequence(Anims::scale(&scoreSplitLow->transform(), scoreBumpScaleSplit, 1.0f, scoreBumpTime, 0.0f,
                                       scoreBumpMode));
        if (scoreSplitHi)
            startSequence(Anims::scale(&scoreSplitHi->transform(), scoreBumpScaleSplit, 1.0f, scoreBumpTime,
                                       scoreBumpDelay, scoreBumpMode));
        return;
    }
    foundation::Extensions::Deactivate(scoreSplitParent.get());
    if (!scoreLabel) return;
    scoreLabel->sceneObject().setActive(true);
    scoreLabel->setText(Formatter::commaSep(total));
    if (animated)
        startSequence(Anims::scale(&scoreLabel->transform(), scoreBumpScale, 1.0f, scoreBumpTime, 0.0f, scoreBumpMode));
}

void Flenz21StackView::showFlare(bool isSolved) {
    if (flare) {
        // With the default ends, a clear moves from -300 to 400 and a bust from 400 to -300.
        const float from = isSolved ? flareDist.x : flareDist.y;
        const float to = isSolved ? flareDist.y : flareDist.x;
        engine::Transform* xform = &flare->transform();
        startSequence(Anims::localMove(xform, Vec3::up() * from, Vec3::up() * to, flareTime, 0.0f, flareMode));
    }
    // The pile is only a fallback position; placeEffect prefers the anchor object when one is set.
    engine::SceneObject* pile = stack ? &stack->sceneObject() : nullptr;
    placeEffect(isSolved ? fxSolveStack : fxBustStack, parentSolveStack, pile, true);
    placeEffect(isSolved ? fxSolveScore : fxBustScore, parentSolveScore,
                scoreLabel ? &scoreLabel->sceneObject() : nullptr, false);
}

void Flenz21StackView::placeEffect(const foundation::Prefab& prefab, const engine::Ref<engine::SceneObject>& at,
                                   engine::SceneObject* fallback, bool belowStack) {
    Flenz21TimerView* display = Flenz21TimerView::instance.get();
    if (!prefab || !display) return;
    engine::SceneObject* effect = display->spawnEffect(prefab);
    if (!effect) return;
    Vec3 where;
    if (at) {
        where = at->transform().position();
    } else if (fallback) {
        where = fallback->transform().position();
        // Without an anchor a stack effect sits a stack's height below the stack.
        if (belowStack) where = where - fallback->transform().up() * foundation::Extensions::worldRect(fallback->transform()).height;
    }
    effect->transform().setPosition(where);
}

}  // namespace flenz21
