#pragma once

#include "app/screens/CommonDialog.h"

namespace engine {
class TextLabel;
}

namespace app {

// The end-game confirmation of the common signals, with the score as it stands: shown on an
// end request, hidden on a resume or the end itself. A controller that drives it itself
// switches its listeners off.
class CommonEndGameDialog : public CommonDialog {
public:
    engine::Ref<engine::TextLabel> ScoreValueLabel;
    bool signalsEnabled = true;

    void disableSignals() { signalsEnabled = false; }
    void enableSignals() { signalsEnabled = true; }
    // Rounded to the nearest whole number, halves to the even one, with thousands separators.
    void setScore(float score);

    void OnRequestEndGameSignal();
    void OnResumeGameSignal();
    void OnEndGameSignal();

    const SimpleSignals::ListenerTable& GetListenerTable() const override;
};

}  // namespace app
