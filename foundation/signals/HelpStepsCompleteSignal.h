#pragma once

#include "foundation/signals/Signal.h"
#include "foundation/signals/SignalRegistry.h"

class HelpStepsCompleteSignal : public SimpleSignals::Signal<> {};

// Registered here so that the class is known to the program before anything fires it.
namespace SimpleSignals::known {
inline const bool helpStepsCompleteSignal = SignalRegistry::add<HelpStepsCompleteSignal>();
}
