/*
 * Drives a dialog whose main and settings panels slide between two layouts while the settings
 * panel fades. One clock, animateSettingsTime, holds the progress: toggling only flips
 * settingsShown, and onFrame then moves the clock up or down and places the panels from it.
 * Closing is passed to the delegate given to init, or done here when there is none.
 */
#include "games/klondike/SolitairePauseView.h"

#include <algorithm>
#include <cmath>

#include "app/screens/AlertDialog.h"
#include "app/sound/SolitaireAudioModel.h"
#include "engine/base/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/util/Tools.h"
#include "games/klondike/IPauseViewDelegate.h"

namespace klondike {

namespace {
bool approximatelyZero(float v) { return std::fabs(v) < 1e-6f; }
}  // namespace

void SolitairePauseView::onCreate() {
    if (panelMain) transformMain = &panelMain->transform();
    if (panelSettings) transformSettings = &panelSettings->transform();
    canvasGroup = sceneObject().getComponent<engine::CanvasGroup>();
}

// A delegate that is a component is dropped once delegateLife_ no longer holds it. For another
// kind of delegate nothing tracks its lifetime, so it must outlive its use here or be replaced
// through init.
IPauseViewDelegate* SolitairePauseView::gameDelegate() const {
    if (delegateIsComponent_ && !delegateLife_) return nullptr;
    return gameDelegate_;
}

void SolitairePauseView::init(IPauseViewDelegate* newDelegate,
                              engine::Ref<app::SolitaireAudioModel> newAudioModel) {
    gameDelegate_ = newDelegate;
    // A null delegate also casts to null, so it counts as no component and gameDelegate returns
    // null.
    auto* component = dynamic_cast<engine::Component*>(newDelegate);
    delegateIsComponent_ = component != nullptr;
    delegateLife_ = component;
    audioModel = newAudioModel;
    if (alertDialog) alertDialog->hide(false);
}

void SolitairePauseView::show() {
    // Resetting before the dialog appears keeps it from opening with the settings still out from
    // last time.
    reset();
    if (alertDialog) alertDialog->show(true);
}

void SolitairePauseView::hide(bool animated) {
    if (alertDialog) alertDialog->hide(animated);
}

void SolitairePauseView::reset() {
    if (panelMain) panelMain->setActive(true);
    if (panelSettings) panelSettings->setActive(false);
    // Flag and clock are cleared together; with only the flag cleared, onFrame would play the
    // closing slide from the old progress.
    settingsShown = false;
    animateSettingsTime = 0.0f;
    if (transformMain) transformMain->setLocalPosition(mainPanelPosDefault);
    if (transformSettings) transformSettings->setLocalPosition(settingsPanelPosShown);
    if (panelSettings) panelSettings->setActive(false);
}

void SolitairePauseView::togglePanelSettings() {
    settingsShown = !settingsShown;
    if (audioModel) audioModel->Play(audioModel->endgameHide, 0.0f);
}

void SolitairePauseView::hidePanel() {
    // A view already faded out ignores the request, so the delegate isn't told to hide it again.
    if (canvasGroup && approximatelyZero(canvasGroup->alpha())) return;
    if (auto* del = gameDelegate())
        del->hidePauseView();
    else
        hide(true);
}

float SolitairePauseView::frameTime() const { return scene().clock().deltaTime(); }

// The panels are placed on each frame even at rest, so a position set elsewhere lasts only until
// the next one.
void SolitairePauseView::onFrame() {
    if (settingsShown)
        updateSettingsShow();
    else
        updateSettingsHide();
}

// Opening resumes from wherever the clock stands, so a toggle halfway through closing turns back
// from there. The scale sets the speed: at 2 the slide takes half of panelMoveTime.
void SolitairePauseView::updateSettingsShow() {
    if (animateSettingsTime < panelMoveTime) animateSettingsTime += frameTime() * panelMoveInScale;
    animateSettingsTime = std::min(animateSettingsTime, panelMoveTime);
    const float movePct = foundation::Anims::getPct(animateSettingsTime, panelMoveTime, panelMoveInMode);
    // The fade runs over only part of the move: with a range of 0.5 to 1, a move at 0.75 gives a
    // fade of 0.5.
    setPanelStatus(movePct, engine::Mathf::inverseLerp(panelFadeRange.x, panelFadeRange.y, movePct));
}

void SolitairePauseView::updateSettingsHide() {
    if (animateSettingsTime > 0.0f) animateSettingsTime -= frameTime() * panelMoveOutScale;
    // Stopping at exactly 0 lets a long frame end the slide without carrying a negative time into
    // the next opening.
    animateSettingsTime = std::max(animateSettingsTime, 0.0f);
    const float movePct = foundation::Anims::getPct(animateSettingsTime, panelMoveTime, panelMoveOutMode);
    setPanelStatus(movePct, engine::Mathf::inverseLerp(panelFadeRange.x, panelFadeRange.y, movePct));
}

// A movePct of 0 gives the same positions as reset. The unclamped lerp lets a curve that leaves 0
// to 1 carry the panels past their end points.
void SolitairePauseView::setPanelStatus(float movePct, float fadePct) {
    if (transformMain)
        transformMain->setLocalPosition(
            engine::Vec3::lerpUnclamped(mainPanelPosDefault, mainPanelPosWithSettings, movePct));
    if (transformSettings)
        transformSettings->setLocalPosition(
            engine::Vec3::lerpUnclamped(settingsPanelPosShown, settingsPanelPosHidden, movePct));
    if (!panelSettings) return;
    foundation::Tools::setAlpha(panelSettings.get(), fadePct);
    // Both values must be near zero before the panel is switched off, since the fade can reach 0
    // while the panel is still moving.
    panelSettings->setActive(!(approximatelyZero(movePct) && approximatelyZero(fadePct)));
}

}  // namespace klondike
