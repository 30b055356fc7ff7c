#pragma once

#include <vector>

#include "app/home/HomeIntroPieces.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Varnex {
class AnimAutoBase;
}  // namespace Varnex

namespace poker {

// The poker product's home title, once per opening of the home scene: two cards spin in, a
// chip and a flame spring up behind them, two banners slide in from opposite sides, the
// letters of the two title words pop in, the studio line fades in, and two bullet marks start
// flipping between pictures for as long as the scene is open. It touches no input.
class PokerHomeAnimator : public engine::Component {
public:
    using Modes = foundation::Anims::Modes;

    // Set by the scene.
    std::vector<engine::Ref<engine::SceneObject>> letterBrosk;
    std::vector<engine::Ref<engine::SceneObject>> letterSolitaire;
    std::vector<engine::Ref<engine::SceneObject>> pokerCards;
    engine::Ref<engine::SceneObject> parentBroskBG;
    engine::Ref<engine::SceneObject> parentSolitaireBG;
    engine::Ref<engine::SceneObject> parentChip;
    engine::Ref<engine::SceneObject> parentFlame;
    // Optional.
    engine::Ref<engine::SceneObject> parentByline;
    engine::Ref<engine::SceneObject> parentStudios;
    engine::Ref<engine::SceneObject> parentFX;
    engine::Ref<engine::Image> bulletR;
    engine::Ref<engine::Image> bulletL;
    // The bullets' pictures, their colors, and how they flip.
    app::BulletFlips bullets;
    // Off during the intro, on after it.
    engine::Ref<Varnex::AnimAutoBase> flameScale;

    float startDelay = 2.0f;
    app::CardSpinIn cards;
    engine::Vec2 scaleChip{0.5f, 1.0f};
    engine::Vec2 scaleFlame{0.5f, 1.0f};
    float scaleTimeChip = 0.6f;
    float scaleTimeFlame = 0.6f;
    Modes scaleModeChip = Modes::SpringTight;
    Modes scaleModeFlame = Modes::SpringTight;
    float scaleDelayFlame = 0.6f;
    float postCardDelay = 0.25f;
    float fxSplashDelay = 0.1f;
    float postFlameDelay = 0.25f;
    float bannerBGWidth = 1500.0f;
    float bannerMoveTime = 0.2f;
    Modes bannerMoveMode = Modes::EaseOut;
    float bannerBGDelay = 0.2f;
    float bannerLetterDelay = 0.5f;
    float broskLetterWait = 0.2f;
    app::LetterPop popBrosk{0.2f, Modes::EaseOut, 0.7f, Modes::Spring, std::nullopt};
    float holdemDelay = 0.25f;
    float holdemLetterDelay = 0.05f;
    app::LetterPop popHoldem{0.2f, Modes::EaseInOut, 0.2f, Modes::EaseOut, std::nullopt};
    float byLineDelay = 1.0f;

    // Every part hidden or transparent until its turn.
    void prepareView();
    engine::Sequence animateIntro();
    engine::Sequence animateCards();

protected:
    void onFirstFrame() override;
};

}  // namespace poker
