#pragma once

#include "foundation/signals/ListenerTable.h"

namespace SimpleSignals {

// A class whose objects can be bound to the bus by their marked methods.
class IListenerObject {
public:
    virtual ~IListenerObject() = default;
    virtual const ListenerTable& GetListenerTable() const = 0;
};

}  // namespace SimpleSignals
