/*
 * Runs the help as a small state machine over isVisible: creation binds the signals and hides the
 * object, a help request opens the pages, and a resume closes them. The dialog's own group
 * controls input and the opening alpha, while the pages behind IHelpPages do the showing and the
 * fading out.
 */
#include "app/screens/CommonHelpStepsDialog.h"

#include "app/screens/IHelpPages.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/HelpStepsCompleteSignal.h"
#include "foundation/signals/RequestHelpStepsSignal.h"
#include "foundation/signals/ResumeGameSignal.h"

namespace app {

using SimpleSignals::ListenerTable;
using SimpleSignals::ListenerType;
using SimpleSignals::ListenTo;

const ListenerTable& CommonHelpStepsDialog::GetListenerTable() const {
    static const ListenerTable table =
        ListenerTable()
            .method("OnRequestHelpStepsSignal", &CommonHelpStepsDialog::OnRequestHelpStepsSignal,
                    {ListenTo::declare<foundation::RequestHelpStepsSignal>(ListenerType::Every)})
            .method("OnResumeGameSignal", &CommonHelpStepsDialog::OnResumeGameSignal,
                    {ListenTo::declare<foundation::ResumeGameSignal>(ListenerType::Every)});
    return table;
}

void CommonHelpStepsDialog::onCreate() {
    // Bound before the object goes inactive below, since the request that opens the help arrives
    // while it is still hidden.
    foundation::GlobalContext::BindSignals(*this);
    if (auto* group = CanvasGroup.get()) {
        group->setAlpha(0.0f);
        group->setInteractable(false);
        group->setBlocksRaycasts(false);
    }
    sceneObject().setActive(false);
}

void CommonHelpStepsDialog::OnRequestHelpStepsSignal() {
    // A resume leaves the group deaf to input, so each request has to switch it on again, not just
    // the first.
    if (auto* group = CanvasGroup.get()) {
        group->setInteractable(true);
        group->setBlocksRaycasts(true);
        group->setAlpha(1.0f);
    }
    if (auto* view = pages()) view->showInstructions();
    isVisible = true;
}

void CommonHelpStepsDialog::OnResumeGameSignal() {
    // Resumes also end ordinary pauses; without this test each of those would report a help that
    // was never open.
    if (isVisible) {
        if (auto* view = pages()) view->hideInstructions();
        // Fired inside the resume's dispatch: its listeners hear it before the resume reaches
        // the listeners bound after this dialog.
        foundation::GlobalContext::Invoke<foundation::HelpStepsCompleteSignal>();
    }
    // The pages fade themselves out; the alpha is theirs to move.
    if (auto* group = CanvasGroup.get()) {
        group->setInteractable(false);
        group->setBlocksRaycasts(false);
    }
    isVisible = false;
}

// Null both for an empty reference and for a component of another kind, so callers test the
// result.
IHelpPages* CommonHelpStepsDialog::pages() const { return dynamic_cast<IHelpPages*>(InstructionsView.get()); }

}  // namespace app
