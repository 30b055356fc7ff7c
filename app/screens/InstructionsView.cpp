/*
 * Opens and closes the paged help and passes page changes on to the pages. Opening resets every
 * page before the first one is shown; after that the strip reports each new page through
 * pageUpdated. Closing runs one tween that brings the scene's groups back while the view fades,
 * and its end deactivates the view and tells the delegate.
 */
#include "app/screens/InstructionsView.h"

#include <algorithm>

#include "app/screens/InstructionPage.h"
#include "app/screens/InstructionPageIntro.h"
#include "app/screens/PagedScrollView.h"
#include "app/sound/FTUEAudioModel.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Extensions.h"

namespace app {

using foundation::Anims;

namespace {

constexpr float closeTime = 0.3f;  // seconds

}  // namespace

void InstructionsView::showInstructions(IInstructionViewDelegate* del) {
    DelegateRef<IInstructionViewDelegate> told(del);
    isShown = true;
    viewDelegate = told;
    sceneObject().setActive(true);
    // The last closing fade left this group at 0.
    if (auto* group = getComponent<engine::CanvasGroup>()) group->setAlpha(1.0f);
    if (!hideObjs.empty()) {
        // Built once, so later changes to hideObjs are not picked up. Empty entries and objects
        // without a group leave a null, which the fades skip.
        if (!hideGroups) {
            hideGroups.emplace();
            for (const auto& object : hideObjs)
                hideGroups->emplace_back(object ? object->getComponent<engine::CanvasGroup>() : nullptr);
        }
        for (const auto& group : *hideGroups)
            if (group) group->setAlpha(0.0f);
    }
    for (const auto& page : pages) {
        if (!page) continue;
        // Has to come before showPage below, because it clears the flag that would keep an intro
        // page from revealing again.
        page->setupPage();
        if (auto* intro = dynamic_cast<InstructionPageIntro*>(page.get()); intro && !intro->audioModel)
            intro->audioModel = audioModel;
    }
    if (auto* strip = scrollView.get()) {
        strip->pageDelegate = this;
        strip->setPage(0, false);
    }
    // The strip reports only changes, so it stays silent when it already stood on page 0. If it
    // does report page 0 on its next frame, hasAnimated keeps an intro page from starting over.
    if (!pages.empty() && pages.front()) pages.front()->showPage(true);
    playSound(&FTUEAudioModel::helpShown);
}

bool InstructionsView::isVisible() const { return sceneObject().activeInHierarchy() && isShown; }

void InstructionsView::hideInstructions() {
    if (!sceneObject().activeInHierarchy()) return;
    isShown = false;
    playSound(&FTUEAudioModel::helpHide);
    startSequence(Anims::interp(
        closeTime, 0.0f, Anims::Modes::EaseInOut,
        [this](float v) {
            // The larger value wins, so a group already at 0.6 stays there until v passes 0.6 and
            // never dips.
            if (hideGroups)
                for (const auto& group : *hideGroups)
                    if (group) group->setAlpha(std::max(group->alpha(), v));
            if (auto* own = getComponent<engine::CanvasGroup>()) own->setAlpha(1.0f - v);
        },
        {},
        [this] {
            // Going inactive ends a second closing fade too, so only this one tells the delegate.
            foundation::Extensions::Deactivate(&sceneObject());
            if (auto* del = viewDelegate.get()) del->instructionsDone();
        }));
}

void InstructionsView::pageUpdated(int page) {
    // The strip counts with its own maxPages, which may exceed the pages here: with 5 against 3,
    // pages 3 and 4 are ignored.
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    InstructionPage* shown = pages[static_cast<size_t>(page)].get();
    if (!shown) return;
    shown->showPage(true);
    playSound(&FTUEAudioModel::pageChanged);
}

void InstructionsView::playSound(engine::Ref<engine::AudioSource> FTUEAudioModel::*sound) {
    if (auto* sounds = audioModel.get()) sounds->Play(sounds->*sound);
}

}  // namespace app
