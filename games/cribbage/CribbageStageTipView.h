#pragma once

#include <vector>

#include "cards/game/TipHand.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "games/cribbage/CribbageGameController.h"

namespace engine {
class KeyValueStore;
class SceneObject;
class Transform;
}  // namespace engine

namespace cribbage {

// A short tip for each kind of decision of a round, shown when the player hesitates: the discard
// tip (a hand that taps its way along a row of points), the play tip and the count tip (two
// texts in turn, with a tapping hand). A tip waits showDelay after its stage begins; any card
// touch the controller accepts cancels a waiting tip or closes one on screen. Each kind is
// offered once a game scene.
class CribbageStageTipView : public engine::Component {
public:
    using State = CribbageGameController::State;

    // Set by the scene. The discard hand carries its mover; the play hand is tapped in place.
    engine::Ref<engine::SceneObject> parentDiscard;
    cards::TipHand discardHand;
    std::vector<engine::Transform*> pointerPositions;
    engine::Ref<engine::SceneObject> parentPlay;
    engine::Ref<engine::SceneObject> playTextParent1;
    engine::Ref<engine::SceneObject> playTextParent2;
    cards::TipHand playHand;
    engine::Ref<engine::SceneObject> parentCount;
    engine::Ref<engine::SceneObject> countTextParent1;
    engine::Ref<engine::SceneObject> countTextParent2;
    engine::KeyValueStore* store = nullptr;

    float textFadeInTime = 0.4f;
    float textFadeOutTime = 0.2f;
    float textShowTime = 1.0f;
    float textLoopTime = 1.0f;
    int textLoops = 5;
    float showDelay = 5.0f;
    float showDelayLater = 5.0f;
    float showDelayFirst = 3.0f;
    // The discard tip's rounds over its points, and the play hand's taps a run.
    int handLoops = 5;
    int playTaps = 5;

    bool showCanCancel = false;
    // 1 discard, 2 play, 3 count, -1 none.
    int activeState = -1;
    bool stateSeenDiscard = false;
    bool stateSeenPlay = false;
    bool stateSeenCount = false;

    static constexpr const char* tipsSeenKey = "CRIBBAGE_TipsSeen";

    void showState(State newState);
    void hide();

    engine::Sequence showDiscard();
    engine::Sequence showPlay();
    engine::Sequence showCount();
    engine::Sequence showText(engine::Ref<engine::SceneObject> tip, engine::Ref<engine::SceneObject> text1,
                              engine::Ref<engine::SceneObject> text2);
    engine::Sequence animateHand();
    engine::Sequence animatePlayTaps();

protected:
    void onCreate() override;

private:
    void hideTips();
    // The start every tip shares: marked as started at once, then the wait, after which the
    // tip can only be closed.
    engine::Sequence waitToShow(int kind, bool& seen);
    engine::SceneObject* tipOf(int kind) const;
};

}  // namespace cribbage
