/*
 * Plays a looping demonstration of aiming by drag, built from timed tweens on one component. The
 * show call makes the object active and starts a loop that resets the stage before each shoot
 * phase and each cancel phase. Both phases go through one shared routine, which launches tweens
 * side by side and uses its own waits to decide when the next step begins. Stopping all sequences
 * therefore ends the loop and its running tweens together.
 */
#include "games/golf/GolfPregameTipView.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LineRenderer.h"

namespace golf {

using foundation::Anims;

namespace {

void setAlpha(engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->setColor(c);
}

void setActive(engine::Component* component, bool active) {
    if (component) component->sceneObject().setActive(active);
}

engine::Transform* transformOf(engine::Component* component) {
    return component ? &component->sceneObject().transform() : nullptr;
}

}  // namespace

void GolfPregameTipView::onCreate() {
    instance = this;
    sceneObject().setActive(false);
}

// A second call restarts the tip from its start delay: the old loop is stopped first, so two loops
// never drive the same hand.
void GolfPregameTipView::show() {
    sceneObject().setActive(true);
    stopAllSequences();
    startSequence(beginAnim());
}

void GolfPregameTipView::hide() {
    stopAllSequences();
    sceneObject().setActive(false);
}

void GolfPregameTipView::run(engine::Sequence sequence) { startSequence(std::move(sequence)); }

void GolfPregameTipView::setAimActive(bool active) {
    setActive(aimArrow.get(), active);
    setActive(aimLine.get(), active);
}

// Puts back what a phase leaves behind. A shoot phase ends with the hand still at the far end of
// its drag, so the cancel phase would start there without this.
void GolfPregameTipView::initStage() {
    setActive(aimCursor.get(), true);
    setActive(pointer.get(), true);
    setAimActive(false);
    if (pointerMover) pointerMover->transform().setLocalPosition({});
    if (auto* hand = transformOf(pointer.get())) hand->setEulerAngles(handRotateStart);
    for (engine::Graphic* g : {pointer.get(), aimCursor.get(), pointerPressed.get(), dragText.get(),
                               shootText.get(), dragCancelText.get(), cancelText.get()})
        setAlpha(g, 0.0f);
}

// Hand and arrow move in opposite directions from their local origins. With handDragDist 150, f =
// 0.5 puts the hand at (-75, -75) and the arrow at (75, 75).
void GolfPregameTipView::placeAim(float f) {
    const float d = handDragDist;
    if (pointerMover) pointerMover->transform().setLocalPosition(engine::Vec3{-d, -d, 0.0f} * f);
    if (auto* arrow = transformOf(aimArrow.get())) arrow->setLocalPosition(engine::Vec3{d, d, 0.0f} * f);
    if (aimLine && aimCursor && aimArrow) {
        // The line's ends are read as world positions, so the line has to take them in world space
        // whatever its own transform is.
        aimLine->setUseWorldSpace(true);
        aimLine->setPoints({aimCursor->sceneObject().transform().position(),
                            aimArrow->sceneObject().transform().position()});
    }
}

engine::Sequence GolfPregameTipView::beginAnim() {
    initStage();
    co_await engine::waitSeconds(animStartDelay);
    for (int i = 0; i < tipRepeats; ++i) {
        initStage();
        co_await animateShoot();
        initStage();
        co_await animateCancel();
    }
}

engine::Sequence GolfPregameTipView::animateShoot() {
    return animatePhase(dragText.get(), shootText.get(), false);
}

engine::Sequence GolfPregameTipView::animateCancel() {
    return animatePhase(dragCancelText.get(), cancelText.get(), true);
}

// The waits must outlast the tweens they cover, or steps overlap. With the default times a shoot
// phase lasts 0.667 + 2 + 4 + 1 + 1 = 8.667 seconds, and dragBack adds 2 more.
engine::Sequence GolfPregameTipView::animatePhase(engine::Graphic* firstText, engine::Graphic* secondText,
                                                  bool dragBack) {
    const auto ease = Modes::EaseInOut;
    engine::Transform* hand = transformOf(pointer.get());

    if (firstText) run(Anims::fadeIn(firstText, 1.0f, 0.0f, ease));
    co_await engine::waitSeconds(dragStartDelay);

    // Press.
    if (pointer) run(Anims::fadeIn(pointer.get(), 0.2f, 0.0f, ease));
    if (hand) run(Anims::rotate(hand, handRotateStart, engine::Vec3{}, handRotateTime, 0.0f, handRotateMode));
    if (pointerPressed) run(Anims::fadeIn(pointerPressed.get(), 0.2f, handRotateTime - 0.1f, ease));
    if (aimCursor) run(Anims::fadeIn(aimCursor.get(), 0.2f, handRotateTime - 0.1f, ease));
    co_await engine::waitSeconds(handRotateDelay);

    // Aim.
    setAimActive(true);
    run(Anims::interp(handDragTime, 0.0f, handDragMode, [this](float f) { placeAim(f); }));
    if (firstText) run(Anims::fadeOut(firstText, 0.5f, handDragTime * 0.5f, ease));
    // With a handDragTime of 2 this text starts to appear after 1 second and is full just as the
    // drag ends.
    if (secondText) run(Anims::fadeIn(secondText, 1.0f, handDragTime - 1.0f, ease));
    co_await engine::waitSeconds(dragHoldDelay);

    if (dragBack) {
        // Running the share from 1 down to 0 starts exactly where the aim stopped, and the aim is
        // hidden once the hand is back.
        run(Anims::interp(
            handCancelTime, 0.0f, handCancelMode, [this](float f) { placeAim(1.0f - f); }, {},
            [this] { setAimActive(false); }));
        co_await engine::waitSeconds(dragCancelDelay);
    }

    // Release.
    if (hand) run(Anims::rotate(hand, engine::Vec3{}, handRotateStart, handRotateTime, 0.0f, handRotateMode));
    if (pointerPressed)
        run(Anims::fadeOut(pointerPressed.get(), 0.2f, 0.0f, Modes::EaseIn, [this] { setAimActive(false); }));
    co_await engine::waitSeconds(postReleaseFade);

    if (aimCursor) run(Anims::fadeOut(aimCursor.get(), 0.3f, 0.0f, ease));
    if (pointer) run(Anims::fadeOut(pointer.get(), 0.3f, 0.3f, ease));
    // The staggered fades end at 0.3, 0.6 and 0.9 seconds, inside the default postDragDelay of 1,
    // so the next reset cuts none of them short.
    if (secondText) run(Anims::fadeOut(secondText, 0.3f, 0.6f, ease));
    co_await engine::waitSeconds(postDragDelay);
}

}  // namespace golf
