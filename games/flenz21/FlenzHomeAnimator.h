#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Graphic;
class SceneObject;
class Transform;
}  // namespace engine

namespace flenz21 {

// The intro of the Flenz21 home screen, once as the scene opens: the background grows in while a
// flame slides behind its mask, two cards spin in from the sides, the logo's numbers and letters
// pop in one by one with a light tap each, and the maker's logo fades in last. It touches no
// button and no stored value, and ends with everything in place.
class FlenzHomeAnimator : public engine::Component {
public:
    using Modes = foundation::Anims::Modes;

    // Set by the scene.
    engine::Transform* background = nullptr;
    engine::Transform* flameMask = nullptr;
    engine::Transform* flameImage = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> cards;
    engine::Ref<engine::SceneObject> fxParent;
    std::vector<engine::Ref<engine::SceneObject>> numbers;
    std::vector<engine::Ref<engine::SceneObject>> letters;
    engine::Ref<engine::Graphic> varnexLogo;

    float startDelay = 0.0f;
    float animTimeBackground = 0.0f;
    Modes animModeBackground = Modes::None;
    std::optional<engine::AnimationCurve> animCurveBackground;
    engine::Vec3 flamePosStart;
    engine::Vec3 flamePosEnd;
    engine::Vec3 flameMaskPosStart;
    engine::Vec3 flameMaskPosEnd;
    float flameMoveTime = 1.0f;
    float flameMaskMoveTime = 1.0f;
    Modes flameMoveMode = Modes::EaseInOut;
    Modes flameMaskMoveMode = Modes::EaseInOut;
    float delayBackgroundToCards = 0.0f;
    float fxSplashDelay = 0.0f;
    float animTimeCards = 0.0f;
    float angStartCards = 1080.0f;
    engine::Vec2 angEndCards{0.0f, 0.0f};
    engine::Vec2 posStartCards{-800.0f, 800.0f};
    engine::Vec2 posEndCards{0.0f, 0.0f};
    Modes moveModeCards = Modes::Linear;
    float delayCardsToNumbers = 0.0f;
    float delayPerNumber = 0.0f;
    float animTimeNumbers = 0.0f;
    Modes animModeNumbers = Modes::None;
    std::optional<engine::AnimationCurve> animCurveNumbers;
    float delayNumbersToLetters = 0.0f;
    float delayPerLetter = 0.0f;
    engine::Vec2 letterScaleRange{3.0f, 1.0f};
    float animTimeLetters = 0.0f;
    Modes animModeLetters = Modes::None;
    std::optional<engine::AnimationCurve> animCurveLetters;
    float delayLettersToLogo = 0.0f;
    float logoFadeInTime = 0.0f;
    engine::Vec2 logoScaleRange{1.0f, 1.0f};
    float logoScaleTime = 1.0f;
    Modes logoScaleMode = Modes::EaseInOut;

protected:
    void onFirstFrame() override { startAnim(); }

private:
    void startAnim();
    engine::Sequence animateAll();
    engine::Sequence animateCards();
    engine::Sequence splashAfter(float delay);
    // Each piece in order pops from `from` to `to`, `step` apart, with a light tap each.
    engine::Sequence popEach(const std::vector<engine::Ref<engine::SceneObject>>& pieces, float from, float to,
                             float time, Modes mode, std::optional<engine::AnimationCurve> curve, float step);
};

}  // namespace flenz21
