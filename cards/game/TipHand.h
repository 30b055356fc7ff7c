#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Component;
class Image;
class Transform;
}  // namespace engine

namespace cards {

// The pointing hand of the tips shown over a table (the poker and Flenz21 pregame tips, the
// Cribbage stage tips): a mover that carries it between places, a spinner that tilts it
// upright for a press and back for the release, and its pressed look faded over it. The tips
// differ only in their routes and captions; the timings of a press, a release and a move are
// these. Side tweens run on the host, the tip view, so stopping the view's sequences stops
// them too.
struct TipHand {
    engine::Transform* pointerMover = nullptr;
    engine::Transform* pointerSpinner = nullptr;
    engine::Ref<engine::Image> pointer;
    engine::Ref<engine::Image> pointerPressed;
    float handTapTime = 0.4f;
    // The lifted hand's tilt, degrees about the screen normal.
    engine::Vec3 handRotateStart{0.0f, 0.0f, 20.0f};
    foundation::Anims::Modes handRotateMode = foundation::Anims::Modes::EaseOut;
    float tapHoldDelay = 0.5f;
    float handMoveTime = 0.5f;

    // The hand lifted at the mover's local origin, the hand and its pressed look transparent.
    void reset() const;
    // Press: the hand tilts upright over handTapTime while its pressed look fades in over 0.2 s
    // after 0.75 x handTapTime; the step ends after tapHoldDelay. Release: the hand tilts back
    // over handTapTime and its pressed look fades out over 0.2 s; the step ends after
    // 0.5 x handTapTime, so the next move starts while the hand still turns.
    engine::Sequence animateTap(engine::Component& host, bool tapDown) const;
    // A press and its release: 0.7 s with the defaults.
    engine::Sequence animateTap(engine::Component& host) const;
    // The mover from pos1 to pos2 (world positions) over handMoveTime, ease-in-out.
    engine::Sequence animateMove(engine::Vec3 pos1, engine::Vec3 pos2) const;
    // The hand's own fade in or out, over 0.3 s, ease-in-out.
    engine::Sequence fadeHand(bool in) const;
};

}  // namespace cards
