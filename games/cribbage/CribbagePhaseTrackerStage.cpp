/*
 * Shows one stage of the phase strip as selected or not, through a tint that changes at once and a
 * scale that is animated. onCreate sets the unselected look directly; setSelected then moves
 * between the two looks, and selected remembers the last one asked for.
 */
#include "games/cribbage/CribbagePhaseTrackerStage.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace cribbage {

void CribbagePhaseTrackerStage::onCreate() {
    mTransform = &transform();
    selected = false;
    tint(colorDefault);
    mTransform->setLocalScale({scaleDefault, scaleDefault, 1.0f});
}

engine::Vec3 CribbagePhaseTrackerStage::getPosition() {
    // Looked up on demand, so the tracker's onCreate can ask for the place even if this stage's
    // own onCreate has not run yet.
    if (!mTransform) mTransform = &transform();
    return mTransform->position();
}

void CribbagePhaseTrackerStage::setSelected(bool newSel, bool forced) {
    if (!forced && newSel == selected) return;
    selected = newSel;
    tint(newSel ? colorSelected : colorDefault);
    if (!mTransform) mTransform = &transform();
    // A newer change takes the scale over from where the older one left it.
    stopSequence(scaling_);
    scaling_ = startSequence(foundation::Anims::scale(mTransform, mTransform->localScale().x,
                                                      newSel ? scaleSelected : scaleDefault, animTime, 0.0f,
                                                      animMode));
}

void CribbagePhaseTrackerStage::tint(engine::Color color) {
    if (label) label->setColor(color);
    if (image) image->setColor(color);
}

}  // namespace cribbage
