/*
 * Keeps the count of finished runs and shows it beside the inherited clock and score. setMaxStacks
 * sets the total and starts the count at zero; setStacks then replaces the count and, when
 * animated, sends the difference flying to the label.
 */
#include "games/spider/SpiderGameTimerView.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"
#include "foundation/util/Extensions.h"

namespace spider {

void SpiderGameTimerView::onFirstFrame() {
    displayScore = 0.0f;
    currentScore = 0.0f;
    collectTarget = 0.0f;
    if (engine::TextLabel* text = tm_score ? tm_score.get() : score.get()) text->setText("0");
    if (stackLabel) stackLabel->setText("-");
}

void SpiderGameTimerView::setStacks(int newStacks, bool animated, engine::Vec3 atPos) {
    // The old count is read before it is overwritten because the effect shows the change: going
    // from 2 to 3 flies "+1".
    const int before = stacksDone;
    stacksDone = newStacks;
    if (stackLabel) stackLabel->setText(std::to_string(newStacks) + " / " + std::to_string(stacksMax));
    if (animated) spawnStackDeltaEffect(static_cast<float>(newStacks - before), atPos);
}

void SpiderGameTimerView::spawnStackDeltaEffect(float delta, engine::Vec3 fromPos) {
    // The label is the target of the flight, so without it there is no effect.
    if (!stackLabel) return;
    spawnDeltaEffect(delta, "+" + std::to_string(engine::Mathf::roundToInt(delta)),
                     foundation::Colors::green(), fromPos,
                     foundation::Extensions::worldRect(stackLabel->transform()));
}

void SpiderGameTimerView::setMaxStacks(int stacks) {
    stacksMax = stacks;
    setStacks(0, false, {});
}

}  // namespace spider
