#pragma once

#include "app/screens/CommonDialog.h"

namespace app {

// The settings dialog of the common signals: shown on a settings request, hidden on a resume
// or an end of the game. A controller that drives it itself switches its listeners off.
class CommonSettingsDialog : public CommonDialog {
public:
    bool signalsEnabled = true;

    void disableSignals() { signalsEnabled = false; }
    void enableSignals() { signalsEnabled = true; }

    void OnRequestSettingsSignal();
    void OnResumeGameSignal();
    void OnEndGameSignal();

    const SimpleSignals::ListenerTable& GetListenerTable() const override;
};

}  // namespace app
