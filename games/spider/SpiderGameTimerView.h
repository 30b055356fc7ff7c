#pragma once

#include "cards/game/GameTimerView.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace spider {

// Spider's clock and score display, with the counter of completed runs removed ("n / max").
class SpiderGameTimerView : public cards::GameTimerView {
public:
    // Set by the scene.
    engine::Ref<engine::TextLabel> stackLabel;
    engine::Ref<engine::Image> stackIcon;
    int stacksDone = 0;
    // Set by the scene: the total shown after the separator.
    int stacksMax = 0;

    // Animated, the change flies from atPos to the counter.
    void setStacks(int newStacks, bool animated, engine::Vec3 atPos);
    // "+n" in green, flying from fromPos to the counter.
    void spawnStackDeltaEffect(float delta, engine::Vec3 fromPos);
    void setMaxStacks(int stacks);

protected:
    // The score shows 0 and the counter "-" until the first deal sets it; the effect layer is
    // the scene's, with no fallback.
    void onFirstFrame() override;
};

}  // namespace spider
