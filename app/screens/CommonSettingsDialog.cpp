/*
 * Lets the settings dialog follow three signals, with signalsEnabled read at the moment each one
 * arrives. Switching the flag changes neither the table nor the visibility: a dialog that is open
 * when its listeners are switched off stays open through a resume, and a signal missed meanwhile
 * is not made up for later.
 */
#include "app/screens/CommonSettingsDialog.h"

#include "foundation/signals/EndGameSignal.h"
#include "foundation/signals/RequestSettingsSignal.h"
#include "foundation/signals/ResumeGameSignal.h"

namespace app {

using SimpleSignals::ListenerTable;
using SimpleSignals::ListenerType;
using SimpleSignals::ListenTo;

const ListenerTable& CommonSettingsDialog::GetListenerTable() const {
    static const ListenerTable table =
        ListenerTable()
            .method("OnRequestSettingsSignal", &CommonSettingsDialog::OnRequestSettingsSignal,
                    {ListenTo::declare<foundation::RequestSettingsSignal>(ListenerType::Every)})
            .method("OnResumeGameSignal", &CommonSettingsDialog::OnResumeGameSignal,
                    {ListenTo::declare<foundation::ResumeGameSignal>(ListenerType::Every)})
            .method("OnEndGameSignal", &CommonSettingsDialog::OnEndGameSignal,
                    {ListenTo::declare<foundation::EndGameSignal>(ListenerType::Every)});
    return table;
}

void CommonSettingsDialog::OnRequestSettingsSignal() {
    if (signalsEnabled) Show(true);
}

void CommonSettingsDialog::OnResumeGameSignal() {
    // Hide is called even when the dialog is closed, then with false.
    if (signalsEnabled) Hide(isVisible);
}

void CommonSettingsDialog::OnEndGameSignal() {
    if (signalsEnabled) Hide(isVisible);
}

}  // namespace app
