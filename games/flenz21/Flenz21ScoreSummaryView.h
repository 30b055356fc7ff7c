#pragma once

#include <vector>

#include "cards/game/ScoreSummaryView.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Colors.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace flenz21 {

// The end of a Flenz21 game: before the shared score rows, a statistics panel (cards cleared,
// cards left unused, the longest streak) and the stacks cleared as a row of stack icons that
// light up one by one and catch fire at stacksForFire. The buttons, their fuses and what they
// call are the shared summary's.
class Flenz21ScoreSummaryView : public cards::ScoreSummaryView {
public:
    // Set by the scene.
    engine::Ref<engine::SceneObject> statsWindow;
    engine::Ref<engine::SceneObject> scoreWindow;
    engine::Ref<engine::SceneObject> clearRow;
    engine::Ref<engine::SceneObject> discardRow;
    engine::Ref<engine::SceneObject> streakRow;
    engine::Ref<engine::SceneObject> stacksRow;
    engine::Ref<engine::TextLabel> clearLabel;
    engine::Ref<engine::TextLabel> discardLabel;
    engine::Ref<engine::TextLabel> streakLabel;
    engine::Ref<engine::TextLabel> stackLabel;
    engine::Ref<engine::TextLabel> stackTitle;
    std::vector<engine::Ref<engine::Image>> stackIcons;
    engine::Ref<engine::SceneObject> stackPerfectParent;

    engine::Color activeColor1 = foundation::Colors::green();
    engine::Color activeColor2 = foundation::Colors::green();
    engine::Color stackColorHit1 = foundation::Colors::green();
    engine::Color stackColorHit2 = foundation::Colors::green();
    engine::Color stackColorPerfect1 = foundation::Colors::green();
    engine::Color stackColorPerfect2 = foundation::Colors::green();
    engine::Color stackColorMiss = foundation::Colors::gray();
    engine::Color stackPerfect = foundation::Colors::yellowLt();
    int stacksForFire = 18;
    // The divisor of the color ramp of the lit icons.
    int stacksMax = 19;
    int stacksHit = 0;
    float customAnimSpeed = 0.25f;
    float cardScaleTime = 1.0f;
    foundation::Anims::Modes cardScaleMode = foundation::Anims::Modes::SpringLoose;
    float cardScaleTimeFast = 0.7f;
    foundation::Anims::Modes cardScaleModeFast = foundation::Anims::Modes::Spring;
    engine::Vec2 cardScaleStart{1.0f, 0.3f};
    engine::Vec2 cardScaleEnd{1.0f, 1.0f};
    engine::Vec2 cardScaleEndFast{1.0f, 1.0f};

    // The window's one show: the final score with its time bonus, the bests as just recorded,
    // the stacks cleared, the cards cleared and unused, and the longest streak.
    void showAnimated(cards::IGameControllerDelegate* del, EndGameReason reason, int finalScore, int scoreFromTime,
                      int highScore, int topScoreToday, int stacks, int clears, int discards, int streak);
    void setLabels(int finalScore, int scoreFromTime, int highScore, int topScoreToday, int stacks, int clears,
                   int discards, int streak);
    // The color of lit icon i: along the ramp, eased out and then in.
    engine::Color iconColor(int i) const;
    void hideRows() override;
    void hide(bool animated) override;

    engine::Sequence showSequence(bool newToday, bool newHigh);
    engine::Sequence showStats();
    engine::Sequence showScores(bool newToday, bool newHigh);
};

}  // namespace flenz21
