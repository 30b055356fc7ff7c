/*
 * Registers the countdown signal after the base has registered the common ones.
 */
#include "foundation/signals/TandrelSignals.h"

#include "foundation/signals/TimerCountdownSignal.h"

namespace Tandrel {

void TandrelSignals::OnRegister() {
    foundation::SignalContextCommon::OnRegister();
    RegisterSignal<TimerCountdownSignal>();
}

}  // namespace Tandrel
