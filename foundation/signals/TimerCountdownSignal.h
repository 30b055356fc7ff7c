#pragma once

#include "foundation/signals/Signal.h"
#include "foundation/signals/SignalRegistry.h"

namespace Tandrel {

// Whole seconds left on the clock.
class TimerCountdownSignal : public SimpleSignals::Signal<int> {};

}  // namespace Tandrel

// Registered here so that the class is known to the program before anything fires it.
namespace SimpleSignals::known {
inline const bool timerCountdownSignal = SignalRegistry::add<Tandrel::TimerCountdownSignal>();
}
