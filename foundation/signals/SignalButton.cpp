/*
 * Turns a button click into one of nine common signals chosen by name. The constructor publishes
 * the names of the table, the first frame connects the click handler, and each click looks
 * InvokeOnClick up in the same table and fires the match through GlobalContext.
 */
#include "foundation/signals/SignalButton.h"

#include "engine/base/Log.h"
#include "foundation/signals/EndGameSignal.h"
#include "foundation/signals/ExitGameSignal.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/NewGameSignal.h"
#include "foundation/signals/PauseGameSignal.h"
#include "foundation/signals/RequestEndGameSignal.h"
#include "foundation/signals/RequestHelpStepsSignal.h"
#include "foundation/signals/RequestSettingsSignal.h"
#include "foundation/signals/ResumeGameSignal.h"
#include "foundation/signals/SubmitScoreSignal.h"

namespace foundation {

namespace {

// Gives every signal class a plain function of one type, so that the table can hold a pointer to
// each.
template <class T>
void fire() {
    GlobalContext::Invoke<T>();
}

struct Choice {
    const char* name;
    void (*fire)();
};

// HelpStepsCompleteSignal is left out on purpose: only the help dialog reports its end.
const Choice choices[] = {
    {"PauseGameSignal", &fire<PauseGameSignal>},
    {"ResumeGameSignal", &fire<ResumeGameSignal>},
    {"RequestEndGameSignal", &fire<RequestEndGameSignal>},
    {"EndGameSignal", &fire<EndGameSignal>},
    {"SubmitScoreSignal", &fire<SubmitScoreSignal>},
    {"ExitGameSignal", &fire<ExitGameSignal>},
    {"NewGameSignal", &fire<NewGameSignal>},
    {"RequestSettingsSignal", &fire<RequestSettingsSignal>},
    {"RequestHelpStepsSignal", &fire<RequestHelpStepsSignal>},
};

}  // namespace

SignalButton::SignalButton() {
    // Filled from the table itself, so the offered names and those InvokeSignal accepts cannot
    // drift apart.
    for (const auto& c : choices) signalTypes.emplace_back(c.name);
}

void SignalButton::onFirstFrame() {
    // Looked up on the first frame rather than in the constructor; without a button the error is
    // logged and no handler is added.
    button = getComponent<engine::Button>();
    if (!button) {
        engine::Log::error("SignalButton on '" + name() + "' has no Button on its object");
        return;
    }
    // The handler holds a reference instead of a bare this, so a click that arrives after this
    // component is destroyed does nothing.
    button->onClick().add([self = engine::Ref<SignalButton>(this)] {
        if (SignalButton* b = self.get()) b->InvokeSignal();
    });
}

void SignalButton::InvokeSignal() {
    // Read at each click, so a changed InvokeOnClick takes effect at the next one.
    for (const auto& c : choices)
        if (InvokeOnClick == c.name) {
            c.fire();
            return;
        }
}

}  // namespace foundation
