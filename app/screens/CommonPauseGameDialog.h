#pragma once

#include "app/screens/CommonDialog.h"

namespace app {

// The pause dialog of the common signals: shown at once on a pause, hidden on a resume or an
// end of the game. It always reacts.
class CommonPauseGameDialog : public CommonDialog {
public:
    void OnPauseGameSignal();
    void OnResumeGameSignal();
    void OnEndGameSignal();

    const SimpleSignals::ListenerTable& GetListenerTable() const override;
};

}  // namespace app
