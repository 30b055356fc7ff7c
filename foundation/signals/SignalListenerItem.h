#pragma once

#include "foundation/signals/Listener.h"
#include "foundation/signals/ListenerType.h"

namespace SimpleSignals {

// One entry of a signal's listener list.
struct SignalListenerItem {
    Listener SignalDelegate;
    SimpleSignals::ListenerType ListenerType;

    bool operator==(const SignalListenerItem& other) const {
        return SignalDelegate == other.SignalDelegate && ListenerType == other.ListenerType;
    }
};

}  // namespace SimpleSignals
