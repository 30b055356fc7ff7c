/*
 * Ties the pause dialog to three signals through a static table: a pause calls Show, while a
 * resume and an end both call Hide. The handlers test no flag, so a dispatched signal goes
 * straight to Show or Hide.
 */
#include "app/screens/CommonPauseGameDialog.h"

#include "foundation/signals/EndGameSignal.h"
#include "foundation/signals/PauseGameSignal.h"
#include "foundation/signals/ResumeGameSignal.h"

namespace app {

using SimpleSignals::ListenerTable;
using SimpleSignals::ListenerType;
using SimpleSignals::ListenTo;

const ListenerTable& CommonPauseGameDialog::GetListenerTable() const {
    static const ListenerTable table =
        ListenerTable()
            .method("OnPauseGameSignal", &CommonPauseGameDialog::OnPauseGameSignal,
                    {ListenTo::declare<foundation::PauseGameSignal>(ListenerType::Every)})
            .method("OnResumeGameSignal", &CommonPauseGameDialog::OnResumeGameSignal,
                    {ListenTo::declare<foundation::ResumeGameSignal>(ListenerType::Every)})
            .method("OnEndGameSignal", &CommonPauseGameDialog::OnEndGameSignal,
                    {ListenTo::declare<foundation::EndGameSignal>(ListenerType::Every)});
    return table;
}

void CommonPauseGameDialog::OnPauseGameSignal() { Show(false); }

// The argument is the current state: a resume that finds the dialog closed calls Hide(false), one
// that finds it open Hide(true).
void CommonPauseGameDialog::OnResumeGameSignal() { Hide(isVisible); }

void CommonPauseGameDialog::OnEndGameSignal() { Hide(isVisible); }

}  // namespace app
