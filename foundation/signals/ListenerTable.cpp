/*
 * Adds an entry to a listener table, or replaces the one with equal name and signature where it
 * stands, which keeps the binding order.
 */
#include "foundation/signals/ListenerTable.h"

namespace SimpleSignals {

ListenerTable& ListenerTable::add(Method method) {
    for (auto& existing : methods_)
        if (existing.name == method.name && existing.delegate->signature() == method.delegate->signature()) {
            existing = std::move(method);
            return *this;
        }
    methods_.push_back(std::move(method));
    return *this;
}

}  // namespace SimpleSignals
