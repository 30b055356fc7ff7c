/*
 * Plays a word's intro and outro as one coroutine that starts a fade and a move per letter and
 * waits moveDelay between letters, without waiting for the tweens themselves. Enabling starts it,
 * and it ends by deactivating its own object. Rest positions are kept by index alongside elems, so
 * both phases share the same anchor for a letter.
 */
#include "foundation/tween/AnimSequenceLetters.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Tools.h"

namespace foundation {

using engine::Sequence;
using engine::Vec3;

namespace {

// The intro fade is fixed; fadeTime and fadeOutDelay shape only the outro.
constexpr float introFadeTime = 0.3f;

}  // namespace

std::function<void(float)> AnimSequenceLetters::highFPS = [](float seconds) {
    DeviceMonitor::highFPS(seconds);
};

void AnimSequenceLetters::onCreate() {
    positions.clear();
    // An empty slot still records a position, which keeps the indices in step with elems.
    for (const auto& letter : elems)
        positions.push_back(letter ? letter->transform().localPosition() : Vec3::zero());
}

void AnimSequenceLetters::onEnable() { startSequence(animDirDown ? animateDown() : animate()); }

void AnimSequenceLetters::hide() { Extensions::Deactivate(&sceneObject()); }

Sequence AnimSequenceLetters::animate() { return play(false); }

Sequence AnimSequenceLetters::animateDown() { return play(true); }

// Needs i below elems.size(), which both loops in play() check before calling.
Vec3 AnimSequenceLetters::restOf(size_t i) {
    // Letters added after creation rest where the first show finds them.
    while (positions.size() <= i) {
        const auto& letter = elems[positions.size()];
        positions.push_back(letter ? letter->transform().localPosition() : Vec3::zero());
    }
    return positions[i];
}

Sequence AnimSequenceLetters::play(bool fromOrigin) {
    const size_t n = elems.size();
    const float count = static_cast<float>(n);
    // Each wait is shortened by the previous one's overshoot, so that the letters keep to their
    // stagger on the clock instead of losing part of a frame at every step.
    float lag = 0.0f;
    auto offsetOf = [&](Vec3 rest) {
        return fromOrigin ? Vec3::zero() : rest + Vec3{moveOffset, 0.0f, 0.0f};
    };
    // With rest x 50 and moveOffset 200, a letter enters from -150 and leaves towards 250.
    auto startOf = [&](Vec3 rest) { return fromOrigin ? Vec3::zero() : rest - Vec3{moveOffset, 0.0f, 0.0f}; };

    // Hides the whole word first, so letters still waiting for their turn don't show.
    for (const auto& letter : elems) Tools::setAlpha(letter.get(), 0.0f);
    // Covers the last landing: ten letters at the defaults ask for 1.25 seconds, and the last one
    // lands at about 1.225.
    if (highFPS) highFPS(moveDelay * count + moveTime);

    // The list can change during a wait: n keeps late additions out of this loop, and the size
    // check stops it if letters were removed. An empty slot still uses up its delay.
    for (size_t i = 0; i < n && i < elems.size(); ++i) {
        const Vec3 rest = restOf(i);
        if (auto* letter = elems[i].get()) {
            startSequence(Anims::fadeIn(letter, introFadeTime, 0.0f, Anims::Modes::EaseInOut));
            startSequence(
                Anims::localMove(&letter->transform(), startOf(rest), rest, moveTime, 0.0f, moveMode));
        }
        lag = co_await engine::waitSeconds(moveDelay - lag);
    }

    // Counted from one moveDelay after the last letter started, not from its landing.
    lag = co_await engine::waitSeconds(moveOutDelay - lag);
    if (highFPS) highFPS(moveDelay * count + moveOutTime);

    for (size_t i = 0; i < n && i < elems.size(); ++i) {
        const Vec3 rest = restOf(i);
        if (auto* letter = elems[i].get()) {
            startSequence(Anims::fadeOut(letter, fadeTime, fadeOutDelay, Anims::Modes::EaseInOut));
            startSequence(
                Anims::localMove(&letter->transform(), rest, offsetOf(rest), moveOutTime, 0.0f, moveOutMode));
        }
        lag = co_await engine::waitSeconds(moveDelay - lag);
    }

    // Has to outlast the last letter's fade and move, because deactivating the object cuts off
    // tweens still running; the default 2 seconds covers their 0.6.
    co_await engine::waitSeconds(outroDelay - lag);
    Extensions::Deactivate(&sceneObject());
}

}  // namespace foundation
