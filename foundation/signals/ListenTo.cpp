/*
 * Builds the marker that ties a listener method to a signal class, refusing a missing type and a
 * class the registry does not know as a signal.
 */
#include "foundation/signals/ListenTo.h"

#include "foundation/signals/SignalErrors.h"

namespace SimpleSignals {

ListenTo::ListenTo(std::optional<std::type_index> signalType, SimpleSignals::ListenerType listenerType) {
    // Must come first, since the registry check below dereferences the optional.
    if (!signalType) throw ArgumentNullError("signalType");
    ListenerType = listenerType;
    SignalType = signalType;
    if (!SignalRegistry::isSignal(*signalType))
        throw SignalError("Attempted to bind to unknown signal. Did you mean to ListenTo " +
                          SignalRegistry::nameOf(*signalType) + " ?");
}

}  // namespace SimpleSignals
