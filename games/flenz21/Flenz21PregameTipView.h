#pragma once

#include "cards/game/TipHand.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"

namespace engine {
class SceneObject;
class TextLabel;
class Transform;
}  // namespace engine

namespace flenz21 {

// The hint at the start of every deal: a hand taps the four table stacks from left to right
// while two captions take turns (where the waste card goes, how stacks score). It runs a fixed
// number of cycles and goes for good at the player's first tap on a stack; nothing is stored,
// so every deal shows it again.
class Flenz21PregameTipView : public engine::Component {
public:
    static inline engine::Ref<Flenz21PregameTipView> instance;

    // Set by the scene.
    engine::Ref<engine::TextLabel> tapText;
    engine::Ref<engine::TextLabel> scoreText;
    // Over the four table stacks; only their horizontal positions count.
    engine::Ref<engine::SceneObject> pointerPos1;
    engine::Ref<engine::SceneObject> pointerPos2;
    engine::Ref<engine::SceneObject> pointerPos3;
    engine::Ref<engine::SceneObject> pointerPos4;
    // pointerMover, pointerSpinner, pointer, pointerPressed and the tap's timings.
    cards::TipHand hand;

    int tipRepeats = 5;
    float animStartDelay = 2.0f;
    float fadeTime = 0.5f;
    float tapTextShowDelay = 3.0f;
    float scoreTextShowDelay = 4.0f;

    void show();
    void hide();
    bool showing() const;

protected:
    void onCreate() override;

private:
    engine::Sequence beginAnim();
    void initStage();
    engine::Sequence animateText();
    engine::Sequence animateHand();
};

}  // namespace flenz21
