#pragma once

#include <vector>

#include "cards/game/TipHand.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace poker {

// The hint at the start of every deal: a pointing hand drags a card between the marked places
// while three captions take turns (placing a card, how hands score, the shared cards). It runs
// a fixed number of cycles and is gone for good once the player touches the table; nothing is
// stored, so every new deal shows it again.
class PokerPregameTipView : public engine::Component {
public:
    static inline engine::Ref<PokerPregameTipView> instance;

    // Set by the scene.
    engine::Ref<engine::SceneObject> tapText;
    engine::Ref<engine::SceneObject> scoreText;
    engine::Ref<engine::SceneObject> sharedText;
    cards::TipHand hand;
    // In pairs: each drag runs from an even place to the next one.
    std::vector<engine::Ref<engine::SceneObject>> pointerPositions;
    int tipRepeats = 5;
    float animStartDelay = 2.0f;
    float fadeTime = 0.5f;
    float tapTextShowDelay = 3.0f;
    float scoreTextShowDelay = 4.0f;
    float sharedTextShowDelay = 3.0f;
    float textDelay = 0.3f;

    // What the scene must give: at least two places, in pairs. Empty when it does.
    static const char* placesFault(size_t places);

    void show();
    // Every step of the tip stops and the view hides.
    void hide();

    void onCreate() override;

private:
    engine::Sequence beginAnim();
    void initStage();
    engine::Sequence animateText();
    engine::Sequence animateHand();
    engine::Sequence caption(engine::SceneObject* text, float fadeInDelay, float showFor);
};

}  // namespace poker
