/*
 * Registers the common game signals with the context, so that binding can find an object for each.
 * The signal manager calls this once it has taken the context over; listeners bound earlier would
 * find no signal. Registering a class again keeps its first object, so the order of the calls does
 * not matter.
 */
#include "foundation/signals/SignalContextCommon.h"

#include "foundation/signals/EndGameSignal.h"
#include "foundation/signals/ExitGameSignal.h"
#include "foundation/signals/HelpStepsCompleteSignal.h"
#include "foundation/signals/NewGameSignal.h"
#include "foundation/signals/PauseGameSignal.h"
#include "foundation/signals/RequestEndGameSignal.h"
#include "foundation/signals/RequestHelpStepsSignal.h"
#include "foundation/signals/RequestSettingsSignal.h"
#include "foundation/signals/ResumeGameSignal.h"
#include "foundation/signals/SubmitScoreSignal.h"

namespace foundation {

void SignalContextCommon::OnRegister() {
    RegisterSignal<PauseGameSignal>();
    RegisterSignal<ResumeGameSignal>();
    RegisterSignal<RequestEndGameSignal>();
    RegisterSignal<EndGameSignal>();
    RegisterSignal<SubmitScoreSignal>();
    RegisterSignal<ExitGameSignal>();
    RegisterSignal<NewGameSignal>();
    RegisterSignal<RequestSettingsSignal>();
    RegisterSignal<RequestHelpStepsSignal>();
    RegisterSignal<HelpStepsCompleteSignal>();
}

}  // namespace foundation
