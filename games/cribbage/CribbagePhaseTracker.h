#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"
#include "games/cribbage/CribbagePhaseTrackerStage.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace cribbage {

// The five phases of a round side by side, the current one marked by a highlight that slides
// from phase to phase; a tap on the strip opens a short help pop-up for the current phase. The
// strip knows no rules: the controller names the phase whenever the round moves on.
class CribbagePhaseTracker : public engine::Component {
public:
    // A phase's value is also its index in stages and stageHelp.
    enum class Phase : int32_t { Drawing = 0, Discard = 1, Playing = 2, CountHand = 3, CountCrib = 4 };

    std::vector<engine::Ref<CribbagePhaseTrackerStage>> stages;
    engine::Ref<engine::SceneObject> helpParent;
    // An entry may be empty.
    std::vector<engine::Ref<engine::SceneObject>> stageHelp;
    // Its opacity shows or hides the strip's marking.
    engine::Ref<engine::SceneObject> highlight;
    engine::Transform* highlightTransform = nullptr;
    float moveTime = 0.3f;
    // From the start of the slide to the selection of the new stage.
    float moveDelay = 0.2f;
    foundation::Anims::Modes moveMode = foundation::Anims::Modes::EaseInOut;
    bool helpActive = false;
    bool firstPhase = true;
    Phase phase = Phase::Drawing;
    bool isVisible = false;

    void hide(bool animated);
    void show();
    // Shows a hidden strip; a phase already set does nothing more.
    void setPhase(Phase newPhase);
    engine::Sequence animatePhase(int oldIndex, int newIndex);
    void showHelp();
    void hideHelp();

protected:
    void onCreate() override;

private:
    CribbagePhaseTrackerStage* stage(int index) const;
    engine::SceneObject* popupFor(Phase p) const;
    void fadeHighlight(bool in);

    engine::SequenceHandle highlightFade_{};
    engine::SequenceHandle slide_{};
    engine::SequenceHandle helpFade_{};
};

}  // namespace cribbage
