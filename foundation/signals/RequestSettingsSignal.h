#pragma once

#include "foundation/signals/Signal.h"
#include "foundation/signals/SignalRegistry.h"

namespace foundation {

class RequestSettingsSignal : public SimpleSignals::Signal<> {};

}  // namespace foundation

// Registered here so that the class is known to the program before anything fires it.
namespace SimpleSignals::known {
inline const bool requestSettingsSignal = SignalRegistry::add<foundation::RequestSettingsSignal>();
}
