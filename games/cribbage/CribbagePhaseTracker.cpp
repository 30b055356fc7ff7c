#include "games/cribbage/CribbagePhaseTracker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Tools.h"

namespace cribbage {

namespace {

using foundation::Anims;
constexpr float fadeTime = 0.3f;

}  // namespace

void CribbagePhaseTracker::onCreate() {
    if (highlight) {
        highlightTransform = &highlight->transform();
        foundation::Tools::setAlpha(highlight.get(), 0.0f);
        if (auto* first = stage(0)) highlightTransform->setPosition(first->getPosition());
    }
    foundation::Extensions::Deactivate(helpParent.get());
}

CribbagePhaseTrackerStage* CribbagePhaseTracker::stage(int index) const {
    if (index < 0 || index >= static_cast<int>(stages.size())) return nullptr;
    return stages[static_cast<std::size_t>(index)].get();
}

engine::SceneObject* CribbagePhaseTracker::popupFor(Phase p) const {
    const auto index = static_cast<std::size_t>(p);
    return index < stageHelp.size() ? stageHelp[index].get() : nullptr;
}

// Only the newest fade writes the opacity.
void CribbagePhaseTracker::fadeHighlight(bool in) {
    stopSequence(highlightFade_);
    highlightFade_ = startSequence(in ? Anims::fadeIn(highlight.get(), fadeTime, 0.0f, Anims::Modes::EaseInOut)
                                      : Anims::fadeOut(highlight.get(), fadeTime, 0.0f, Anims::Modes::EaseInOut));
}

void CribbagePhaseTracker::hide(bool animated) {
    if (animated) {
        fadeHighlight(false);
    } else {
        stopSequence(highlightFade_);
        foundation::Tools::setAlpha(highlight.get(), 0.0f);
    }
    isVisible = false;
}

void CribbagePhaseTracker::show() {
    isVisible = true;
    fadeHighlight(true);
}

void CribbagePhaseTracker::setPhase(Phase newPhase) {
    if (!isVisible) show();
    if (!firstPhase && newPhase == phase) return;
    const Phase oldPhase = phase;
    firstPhase = false;
    phase = newPhase;
    startSequence(animatePhase(static_cast<int>(oldPhase), static_cast<int>(newPhase)));
}

engine::Sequence CribbagePhaseTracker::animatePhase(int oldIndex, int newIndex) {
    if (auto* old = stage(oldIndex)) old->setSelected(false, false);
    CribbagePhaseTrackerStage* from = stage(oldIndex);
    CribbagePhaseTrackerStage* to = stage(newIndex);
    if (highlightTransform && from && to) {
        // A newer slide starts from its own old stage; the older one stops writing the place.
        stopSequence(slide_);
        slide_ = startSequence(
            Anims::move(highlightTransform, from->getPosition(), to->getPosition(), moveTime, 0.0f, moveMode));
    }
    co_await engine::waitSeconds(moveDelay);
    // Phases named faster than the delay select only the last one: an earlier slide's stage
    // would otherwise stay marked beside it.
    if (static_cast<int>(phase) != newIndex) co_return;
    if (auto* target = stage(newIndex)) target->setSelected(true, false);
}

void CribbagePhaseTracker::showHelp() {
    if (helpActive) hideHelp();
    // A pop-up still fading out from an earlier close is put away at once.
    stopSequence(helpFade_);
    engine::SceneObject* current = popupFor(phase);
    for (const auto& popup : stageHelp) {
        if (popup && popup.get() != current) foundation::Extensions::Deactivate(popup.get());
    }
    helpActive = true;
    foundation::Extensions::Activate(helpParent.get());
    if (current) {
        foundation::Extensions::Activate(current);
        helpFade_ = startSequence(Anims::fadeIn(current, fadeTime, 0.0f, Anims::Modes::EaseInOut));
    }
}

void CribbagePhaseTracker::hideHelp() {
    helpActive = false;
    engine::SceneObject* current = popupFor(phase);
    if (!current) {
        // Without a pop-up there is nothing to fade: the help layer closes at once.
        foundation::Extensions::Deactivate(helpParent.get());
        return;
    }
    stopSequence(helpFade_);
    engine::Ref<engine::SceneObject> popup(current);
    helpFade_ = startSequence(Anims::fadeOut(current, fadeTime, 0.0f, Anims::Modes::EaseInOut, [this, popup] {
        foundation::Extensions::Deactivate(popup.get());
        if (!helpActive) foundation::Extensions::Deactivate(helpParent.get());
    }));
}

}  // namespace cribbage
