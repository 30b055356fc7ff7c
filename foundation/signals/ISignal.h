#pragma once

#include <typeindex>

#include "foundation/signals/Listener.h"
#include "foundation/signals/ListenerType.h"

namespace SimpleSignals {

// The listener signature of a signal: the type of the delegate its listeners must carry.
using ListenerSignature = std::type_index;

// The face of every signal that the manager binds through.
class ISignal {
public:
    virtual ~ISignal() = default;
    virtual void AddListener(const Listener& listener, ListenerType listenerType) = 0;
    virtual void RemoveListener(const Listener& listener) = 0;
    virtual ListenerSignature GetListenerType() const = 0;
    virtual int ParameterCount() const = 0;
};

}  // namespace SimpleSignals
