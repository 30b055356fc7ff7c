/*
 * Keeps the listener list that every signal form shares. Adding checks for duplicates and for the
 * delegate signature; a dispatch asks ValidateSignalListener about each item, which queues
 * removals, and RemoveDiscardedSignalListenerItems carries them out after the walk. Each change to
 * the list raises the version that a running dispatch compares.
 */
#include "foundation/signals/Signal.h"

#include <algorithm>

namespace SimpleSignals {

void Signal<>::AddListener(const Listener& listener, ListenerType listenerType) {
    // The listener type is not compared, so a method listed as Every cannot be added again as
    // Once.
    for (const auto& item : listeners)
        if (item.SignalDelegate == listener)
            throw SignalError("Attempted to add a duplicate " + listener.methodName() + " listener for " +
                              listener.targetText());
    InternalAdd(listener, listenerType);
}

void Signal<>::RemoveListener(const Listener& listener) {
    auto found = std::find_if(listeners.begin(), listeners.end(), [&](const SignalListenerItem& item) {
        return item.SignalDelegate == listener;
    });
    if (found == listeners.end()) return;
    listeners.erase(std::find(listeners.begin(), listeners.end(), *found));
    changed();
}

void Signal<>::Invoke(const std::optional<ArgumentList>&) { Invoke(); }

void Signal<>::InternalAdd(const Listener& listener, ListenerType listenerType) {
    addChecked(listener, listenerType, typeid(SignalDelegate), SignalRegistry::nameOf<Signal<>>());
}

void Signal<>::addChecked(const Listener& listener, ListenerType listenerType, ListenerSignature signature,
                          const std::string& site) {
    // Refused before the list is touched, so a failed add leaves the version unchanged.
    if (listener.method().signature() != signature) throw CastError(site);
    listeners.push_back({listener, listenerType});
    changed();
}

bool Signal<>::ValidateSignalListener(const SignalListenerItem& item) {
    const Listener& listener = item.SignalDelegate;
    bool destroyed = false;
    if (listener.hasTarget()) {
        // Tested before the liveness check, so a target that is not a component raises the error
        // even when destroyed.
        if (!listener.targetIsComponent()) throw CastError(SignalRegistry::nameOf<Signal<>>());
        if (!listener.target()) {
            listenersToRemove.push_back(item);
            destroyed = true;
        }
    }
    // A destroyed Once item is queued twice; the second removal finds nothing.
    if (item.ListenerType == ListenerType::Once) listenersToRemove.push_back(item);
    return !destroyed;
}

void Signal<>::RemoveDiscardedSignalListenerItems() {
    for (const auto& item : listenersToRemove) {
        // Searched by value, because each erase shifts the positions of later items.
        auto it = std::find(listeners.begin(), listeners.end(), item);
        if (it != listeners.end()) {
            listeners.erase(it);
            changed();
        }
    }
    listenersToRemove.clear();
}

}  // namespace SimpleSignals
