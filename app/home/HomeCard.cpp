/*
 * Animates one card in two ways. Angle and scale are damped towards stored targets in onFrame,
 * while animated flips and moves run as timed sequences started by the call that asks for them.
 * Each step of a flip goes through poseFlip, which turns and lifts the card and then lets
 * setVisibleSide choose the side to show.
 */
#include "app/home/HomeCard.h"

#include <cmath>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace app {

using foundation::Anims;

// The spin, flip and camera transforms get no fallback, so a card without them skips those parts.
// The card starts as face up whatever value the scene gave faceUp.
void HomeCard::onCreate() {
    faceUp = true;
    if (!frontParent && front) frontParent = &front->sceneObject();
    if (!backParent && back) backParent = &back->sceneObject();
    if (!scaleTransform) scaleTransform = &transform();
    if (!mTransform) mTransform = &transform();
}

void HomeCard::onFrame() {
    const float dt = scene().clock().deltaTime();
    constexpr float noSpeedLimit = std::numeric_limits<float>::infinity();
    if (spinTransform) {
        engine::Vec3 euler = spinTransform->localEulerAngles();
        // Only z is damped; x and y keep their values. angVel carries the speed from one frame to
        // the next.
        euler.z =
            engine::Mathf::smoothDampAngle(euler.z, targetAng, angVel, angleSmoothTime, noSpeedLimit, dt);
        spinTransform->setLocalEulerAngles(euler);
    }
    if (scaleTransform) {
        // The x scale stands for all three axes, so an uneven scale turns uniform on the first
        // frame.
        const float s = engine::Mathf::smoothDamp(scaleTransform->localScale().x, targetScale, scaleVel,
                                                  scaleSmoothTime, noSpeedLimit, dt);
        scaleTransform->setLocalScale({s, s, s});
    }
}

void HomeCard::setSprite(engine::Sprite newSprite) {
    if (front) front->setSprite(std::move(newSprite));
}

// faceUp changes at the call, not at the end of the turn, so asking for the same side again
// mid-turn does nothing.
void HomeCard::flipFace(bool newFaceUp, bool animated) {
    if (newFaceUp == faceUp) return;
    faceUp = newFaceUp;
    if (!animated) {
        if (flipTransform) flipTransform->setLocalEulerAngles({0.0f, faceUp ? 0.0f : 180.0f, 0.0f});
        if (frontParent) frontParent->setActive(faceUp);
        if (backParent) backParent->setActive(!faceUp);
        return;
    }
    const float from = faceUp ? 180.0f : 0.0f;
    const float to = faceUp ? 0.0f : 180.0f;
    engine::Ref<HomeCard> self(this);
    startSequence(Anims::interp(flipSpeed, 0.0f, flipMode, [self, from, to](float eased) {
        if (!self) return;
        // Keeps an easing that overshoots from turning past the end: a share of 1.1 towards the
        // back would give 198 degrees.
        const float share = engine::Mathf::clamp01(eased);
        self->poseFlip(from + (to - from) * share);
    }));
}

void HomeCard::poseFlip(float angle) {
    if (flipTransform) flipTransform->setLocalEulerAngles({0.0f, angle, 0.0f});
    if (mTransform) {
        engine::Vec3 p = mTransform->localPosition();
        // With flipHeight 50 the lift is 25 at 90 degrees and practically 0 at 0 and 180.
        p.z = std::abs(std::sin(angle * engine::Mathf::Deg2Rad) * flipHeight) * 0.5f;
        mTransform->setLocalPosition(p);
    }
    setVisibleSide();
}

// The target is stored for a jump too, and the speed cleared; otherwise onFrame would pull the
// card back towards the old angle.
void HomeCard::setTargetAngle(float newAng, bool animated) {
    targetAng = newAng;
    angVel = 0.0f;
    if (!animated && spinTransform) spinTransform->setLocalEulerAngles({0.0f, 0.0f, newAng});
}

void HomeCard::setTargetScale(float newScale, bool animated) {
    scaleVel = 0.0f;
    targetScale = newScale;
    if (!animated && scaleTransform) scaleTransform->setLocalScale({newScale, newScale, newScale});
}

void HomeCard::setTargetPos(engine::Vec3 pos, bool animated) {
    if (!mTransform) return;
    if (!animated) {
        mTransform->setLocalPosition(pos);
        return;
    }
    const engine::Vec3 p0 = mTransform->localPosition();
    engine::Ref<HomeCard> self(this);
    startSequence(Anims::interp(moveTime, 0.0f, Anims::Modes::Linear, [self, p0, pos](float share) {
        if (!self || !self->mTransform) return;
        const engine::AnimationCurve* curve = self->moveCurve ? &*self->moveCurve : nullptr;
        // The sequence itself is linear and the easing happens here, with moveMode and moveCurve
        // read afresh at each step.
        const float p = Anims::getPct(share, 1.0f, self->moveMode, curve);
        self->mTransform->setLocalPosition(p0 + (pos - p0) * p);
    }));
}

bool HomeCard::setVisibleSide() {
    if (!camTransform || !front || !frontParent) return false;
    const engine::Vec3 d = camTransform->position() - front->transform().position();
    // d points from the front to the camera, so a negative product means the front's forward axis
    // points away from the viewer; that is when the face counts as seen.
    const bool faceSeen = engine::Vec3::dot(d, front->transform().forward()) < 0.0f;
    if (faceSeen == frontParent->activeSelf()) return false;
    frontParent->setActive(faceSeen);
    if (backParent) backParent->setActive(!faceSeen);
    return true;
}

}  // namespace app
