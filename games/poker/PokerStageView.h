#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace poker {

// The banner popped at the start of each stage: "STAGE 2 of 4" or "FINAL STAGE" over the
// stage's bonus. It slides and fades in, stays a second, fades out and hides, which returns it
// to the pool it came from.
class PokerStageView : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::TextLabel> stageText;
    engine::Ref<engine::TextLabel> bonusText;
    float moveTime = 0.5f;
    foundation::Anims::Modes moveMode = foundation::Anims::Modes::EaseOut;
    // x: start, y: end of the slide along the up axis, in local units.
    engine::Vec2 stageEffectDist{-50.0f, -100.0f};

    // `stage` counts from 1; `bonus` is the stage's multiplier.
    void show(int stage, float bonus);

    static std::string stageLine(int stage);
    // "bonus +25%" for a multiplier of 1.25; empty for one of 1 or less.
    static std::string bonusLine(float bonus);

private:
    engine::Sequence fadeInAndOut();
};

}  // namespace poker
