#pragma once

#include <functional>

#include "engine/math/Vec3.h"

namespace cards {

class GameTimerView;

// The spacing of a display's bonus bubbles: each starts at least minBonusTime after the start
// of the one asked for before it, in the order asked for, and one asked for while the queue is
// idle starts at once. Times are seconds since the scene was loaded, so a new game in the same
// scene finds the queue idle.
struct BonusBubbleQueue {
    float nextBonusTime = 0.0f;
    float minBonusTime = 1.0f;

    // The wait of a bubble asked for at `now`; books its place in the queue.
    float getBonusDelayTime(float now);
};

// Receives the world position of the bubble's label when the bubble pays out.
using BonusPayOut = std::function<void(engine::Vec3)>;
// Raises the bubble for `delta` after `delay`, calling the pay-out when it is done.
using BonusBubbleLaunch = std::function<void(float delay, float delta, BonusPayOut payOut)>;

// A score change shown as a bubble that pays its points into the display: nothing at all, and
// 0, when newScore is the display's current score (within the smallest float step); otherwise
// the bubble takes the next place in the queue, and when it pays out the change floats from its
// label to the score and the counter counts it in. The display's currentScore is newScore from
// the call on. Returns the bubble's wait.
float scoreWithBonusBubble(GameTimerView& view, BonusBubbleQueue& queue, float now, float newScore,
                           const BonusBubbleLaunch& launch);

}  // namespace cards
