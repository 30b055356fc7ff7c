#pragma once

#include <optional>
#include <typeindex>
#include <typeinfo>

#include "foundation/signals/ListenerType.h"
#include "foundation/signals/SignalRegistry.h"

namespace SimpleSignals {

// The marker of a listener method: the signal class it listens to and how long it stays.
class ListenTo {
public:
    // A marker as its class's ListenerTable declares it. It is made, and so checked, each time a
    // bind reaches its method, as a marker read by reflection would be: a wrong marker on a later
    // method raises its error after the markers before it are bound.
    struct Declared {
        std::optional<std::type_index> signalType;
        SimpleSignals::ListenerType listenerType;

        ListenTo make() const { return ListenTo(signalType, listenerType); }
    };

    // A missing signal type is an argument error naming "signalType"; a class that is not a
    // signal is a general error.
    ListenTo(std::optional<std::type_index> signalType, SimpleSignals::ListenerType listenerType);

    template <class T>
    static Declared declare(SimpleSignals::ListenerType listenerType) {
        SignalRegistry::add<T>();
        return {std::type_index(typeid(T)), listenerType};
    }
    template <class T>
    static ListenTo of(SimpleSignals::ListenerType listenerType) {
        return declare<T>(listenerType).make();
    }

    std::optional<std::type_index> SignalType;
    SimpleSignals::ListenerType ListenerType;
};

}  // namespace SimpleSignals
