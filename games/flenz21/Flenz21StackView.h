#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Prefab.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace cards {
class CardStack;
}  // namespace cards

namespace flenz21 {

// The decoration of one Flenz21 table stack: its blackjack total (a low and a high number while
// an ace can still count 11), a bump of the total when a card lands, a hint arrow that shows
// only after the stack has been a legal target for the current card for a while, and the flare
// and effects of a clear or a bust. The controller drives it; it only shows.
class Flenz21StackView : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<cards::CardStack> stack;
    engine::Ref<engine::TextLabel> scoreLabel;
    engine::Ref<engine::SceneObject> scoreSplitParent;
    engine::Ref<engine::TextLabel> scoreSplitLow;
    engine::Ref<engine::TextLabel> scoreSplitHi;
    float scoreBumpScale = 2.0f;
    float scoreBumpScaleSplit = 1.5f;
    float scoreBumpTime = 0.3f;
    float scoreBumpDelay = 0.2f;
    foundation::Anims::Modes scoreBumpMode = foundation::Anims::Modes::EaseOut;
    // Shown exactly while the image is enabled.
    engine::Ref<engine::Image> hintArrow;
    float showHintDelay = 3.0f;
    // The countdown until the arrow shows; 0 when none is pending.
    float showHintTime = 0.0f;
    float hintArrowMaxAlpha = 0.2f;
    float hintArrowFadeTime = 0.5f;
    float hintMoveDist = 50.0f;
    float hintMoveDelay = 0.0f;
    float hintMoveTime = 0.5f;
    foundation::Anims::Modes hintMoveMode = foundation::Anims::Modes::EaseOut;
    engine::Ref<engine::SceneObject> flare;
    // The flare's two ends along its local up axis: a clear sweeps from the first to the
    // second, a bust the other way.
    engine::Vec2 flareDist{-300.0f, 400.0f};
    float flareTime = 0.5f;
    foundation::Anims::Modes flareMode = foundation::Anims::Modes::Linear;
    // Optional effects and where they are placed.
    foundation::Prefab fxSolveStack;
    foundation::Prefab fxBustStack;
    engine::Ref<engine::SceneObject> parentSolveStack;
    foundation::Prefab fxSolveScore;
    foundation::Prefab fxBustScore;
    engine::Ref<engine::SceneObject> parentSolveScore;

    // Animated, an arrow that is not shown waits showHintDelay before it shows, and one that is
    // shown fades out; otherwise the arrow is switched at once.
    void updateHint(bool enabled, bool animated);
    bool hintShown() const;
    // The stack's total, with its bump when animated.
    void updateScore(bool animated);
    void showFlare(bool isSolved);

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void showHint();
    void placeEffect(const foundation::Prefab& prefab, const engine::Ref<engine::SceneObject>& at,
                     engine::SceneObject* fallback, bool belowStack);
};

}  // namespace flenz21
