/*
 * Creates and owns one object for each registered signal class and finds it by type. Register
 * fills the map from the registry's subclasses of the parameterless signal, so only classes
 * already known there are included.
 */
#include "foundation/signals/SignalContext.h"

#include "foundation/signals/Signal.h"
#include "foundation/signals/SignalErrors.h"

namespace SimpleSignals {

void SignalContext::RegisterSignal(std::type_index signalType) {
    if (signalByType_.count(signalType)) return;
    auto signal = SignalRegistry::create(signalType);
    // The registry gives no object for a class it cannot create, and nothing is stored then.
    if (!signal) throw CastError(SignalRegistry::nameOf<SignalContext>());
    signalByType_.emplace(signalType, std::move(signal));
}

ISignal* SignalContext::GetSignal(std::type_index signalType) const {
    auto it = signalByType_.find(signalType);
    return it == signalByType_.end() ? nullptr : it->second.get();
}

void SignalContext::Register() {
    for (const auto& type : GetAllSubclassesOf(typeid(Signal<>)))
        if (SignalRegistry::namespaceOf(type) != "SimpleSignals") RegisterSignal(type);
}

std::vector<std::type_index> SignalContext::GetAllSubclassesOf(std::type_index baseType) {
    return SignalRegistry::subclassesOf(baseType);
}

}  // namespace SimpleSignals
