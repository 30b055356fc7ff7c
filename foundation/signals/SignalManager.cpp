/*
 * Connects the marked methods of listener objects to the signals of a context and remembers each
 * connection by object. Binding reads the object's listener table, adds a listener to each
 * matching signal and records the pair; unbinding replays those records. A signal context must be
 * registered before binding. Unbinding requested through the static call during an invoke is
 * queued and done by dispatchEnded.
 */
#include "foundation/signals/SignalManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Log.h"
#include "foundation/signals/IListenerObject.h"
#include "foundation/signals/SignalErrors.h"
#include "foundation/signals/SignalRegistry.h"

namespace SimpleSignals {

namespace {
// Stands for any class without a listener table, so methodsOf never returns null.
const ListenerTable noMethods;
const std::vector<SignalManager::SignalListener> noBindings;
}  // namespace

SignalManager::SignalManager() { objectsToUnbind.reserve(1); }

// A given context chooses its own signals in OnRegister; with null, a plain context takes every
// signal class in the registry outside the bus's own namespace.
void SignalManager::RegisterSignalTypes(std::unique_ptr<SimpleSignals::SignalContext> signalContext) {
    if (signalContext) {
        signalContext_ = std::move(signalContext);
        signalContext_->OnRegister();
    } else {
        signalContext_ = std::make_unique<SimpleSignals::SignalContext>();
        signalContext_->Register();
    }
}

SignalManager& SignalManager::BindSignals(const engine::Ref<SignalManager>& signalManager,
                                          engine::Object& listenerObject) {
    SignalManager* manager = signalManager.get();
    if (!manager) throw ArgumentError("Attempting to bind signals to a null signalManager");
    manager->BindSignals(listenerObject);
    return *manager;
}

// Cached by the object's dynamic type, so GetListenerTable is asked only of the first object of a
// class. The cache keeps a bare pointer, so the table must be shared by the whole class and stay
// alive, as a function-local static does.
const ListenerTable* SignalManager::methodsOf(const engine::Object& listenerObject) {
    const std::type_index type(typeid(listenerObject));
    auto cached = methodInfoCache.find(type);
    if (cached != methodInfoCache.end()) return cached->second;
    const auto* owner = dynamic_cast<const IListenerObject*>(&listenerObject);
    const ListenerTable* table = owner ? &owner->GetListenerTable() : &noMethods;
    methodInfoCache.emplace(type, table);
    return table;
}

// Bindings are made one by one and not rolled back: when a marker throws, those made before it
// stay listed and recorded.
void SignalManager::BindSignals(engine::Object& listenerObject) {
    const ListenerTable* table = methodsOf(listenerObject);
    for (const auto& method : table->methods()) {
        for (const auto& declared : method.markers) {
            const ListenTo marker = declared.make();
            ISignal* signal =
                signalContext_ && marker.SignalType ? signalContext_->GetSignal(*marker.SignalType) : nullptr;
            // Reached when there is no context or it lacks the signal; the remaining markers are
            // still bound.
            if (!signal) {
                engine::Log::error(
                    "Could not map " +
                    (marker.SignalType ? SignalRegistry::nameOf(*marker.SignalType) : std::string()) +
                    " from " + SignalRegistry::nameOf(typeid(listenerObject)) +
                    " to any Signal in the SignalContext");
                continue;
            }
            // Signatures must match exactly, as the signal later calls the delegate with its own
            // parameter types.
            if (method.delegate->signature() != signal->GetListenerType())
                throw ArgumentError(
                    "Cannot bind to the target method because its signature is not compatible with that of "
                    "the "
                    "delegate type.");
            Listener listener(&listenerObject, method.delegate, method.name);
            signal->AddListener(listener, marker.ListenerType);
            // Recorded only after AddListener succeeds, so a rejected duplicate leaves no second
            // record.
            signalListenersByObject[engine::Ref<engine::Object>(listenerObject)].push_back(
                {signal, listener});
        }
    }
}

void SignalManager::UnbindSignals(const engine::Ref<SignalManager>& signalManager,
                                  engine::Object& listenerObject) {
    SignalManager* manager = signalManager.get();
    if (!manager) return;
    // Removing a listener under a running dispatch would change the list version and make that
    // dispatch throw, so the object waits in the queue.
    if (manager->isInvoking()) {
        manager->objectsToUnbind.emplace_back(listenerObject);
        return;
    }
    manager->UnbindSignals(listenerObject);
}

void SignalManager::UnbindSignals(engine::Object& listenerObject) {
    unbind(engine::Ref<engine::Object>(listenerObject));
}

void SignalManager::RemoveListeners(engine::Object& listenerObject) {
    removeListeners(engine::Ref<engine::Object>(listenerObject));
}

// By id, so that an object destroyed while it waited in objectsToUnbind is still unbound.
void SignalManager::unbind(const engine::Ref<engine::Object>& listenerObject) {
    removeListeners(listenerObject);
    signalListenersByObject.erase(listenerObject);
}

// Clears the list but keeps the object's map entry, which unbind then erases. An object that was
// never bound is ignored.
void SignalManager::removeListeners(const engine::Ref<engine::Object>& listenerObject) {
    auto it = signalListenersByObject.find(listenerObject);
    if (it == signalListenersByObject.end()) return;
    // A listener the signal has already dropped, such as a Once item after its call, is skipped
    // quietly by RemoveListener.
    for (const auto& binding : it->second) binding.Signal->RemoveListener(binding.Listener);
    it->second.clear();
}

const std::vector<SignalManager::SignalListener>& SignalManager::bindingsOf(
    engine::Object& listenerObject) const {
    auto it = signalListenersByObject.find(engine::Ref<engine::Object>(listenerObject));
    return it == signalListenersByObject.end() ? noBindings : it->second;
}

void SignalManager::reportMissing(std::type_index signalType) const {
    engine::Log::error("Attempted to invoke " + SignalRegistry::nameOf(signalType) +
                       ", which the registered SignalContext does not hold");
}

// Replaces the low-level cast message with one naming the class in e.site(), and gives the manager
// as the site of the new error.
void SignalManager::rethrowCast(const CastError& e) {
    throw CastError(
        SignalRegistry::nameOf<SignalManager>(),
        "The type of an Invoke() argument did not match the type defined in the Signal.\nPlease check your "
        "Invoke() argument to see that they match the ones defined by " +
            e.site());
}

void SignalManager::dispatchEnded() {
    // Waits until no invoke is running: with isInvoking_ still at 1 after a nested invoke ends,
    // the queue is left for the outer one.
    if (isInvoking_ > 0 || objectsToUnbind.empty()) return;
    // An object queued twice is harmless, since its second unbind finds no entry.
    for (const auto& o : objectsToUnbind) unbind(o);
    objectsToUnbind.clear();
}

}  // namespace SimpleSignals
