#pragma once

#include <optional>
#include <typeindex>
#include <typeinfo>

#include "foundation/signals/ListenerType.h"
#include "foundation/signals/SignalRegistry.h"

namespace SimpleSignals {

// The marker of a listener method: the signal class it listens to and how long it stays.
// Markers live in their class's ListenerTable and are made when the table is first read, so a
// wrong marker fails the first bind of its class.
class ListenTo {
public:
    // A missing signal type is an argument error naming "signalType"; a class that is not a
    // signal is a general error.
    ListenTo(std::optional<std::type_index> signalType, SimpleSignals::ListenerType listenerType);

    template <class T>
    static ListenTo of(SimpleSignals::ListenerType listenerType) {
        SignalRegistry::add<T>();
        return ListenTo(std::type_index(typeid(T)), listenerType);
    }

    std::optional<std::type_index> SignalType;
    SimpleSignals::ListenerType ListenerType;
};

}  // namespace SimpleSignals
