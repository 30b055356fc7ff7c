/*
 * Spaces a display's bonus bubbles in time and holds each score change back from the visible
 * counter until its bubble pays out.
 */
#include "cards/game/BonusBubbleQueue.h"

#include <algorithm>
#include <cmath>

#include "cards/game/GameTimerView.h"
#include "engine/math/Mathf.h"

namespace cards {

float BonusBubbleQueue::getBonusDelayTime(float now) {
    // With nextBonusTime 0 and a spacing of 1, calls at 5.0 and 5.3 return 0 and 0.7 and leave 7.0
    // booked.
    const float delay = std::max(0.0f, nextBonusTime - now);
    nextBonusTime = std::max(nextBonusTime, now) + minBonusTime;
    return delay;
}

float scoreWithBonusBubble(GameTimerView& view, BonusBubbleQueue& queue, float now, float newScore,
                           const BonusBubbleLaunch& launch) {
    if (std::fabs(newScore - view.currentScore) < engine::Mathf::Epsilon) return 0.0f;
    const float delta = newScore - view.currentScore;
    const float delay = queue.getBonusDelayTime(now);
    engine::Ref<GameTimerView> display(&view);
    if (launch)
        launch(delay, delta, [display, delta](engine::Vec3 at) {
            // The bubble can pay out after the display is gone.
            if (!display) return;
            display->spawnScoreDeltaEffect(delta, at, "");
            display->startCollecting(delta);
        });
    view.currentScore = newScore;
    return delay;
}

}  // namespace cards
