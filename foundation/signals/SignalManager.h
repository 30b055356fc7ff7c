#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/signals/ListenerTable.h"
#include "foundation/signals/Signal.h"
#include "foundation/signals/SignalContext.h"

namespace SimpleSignals {

// The home of the registered signals: it binds the marked methods of listener objects to them,
// fires them by class, and holds back unbinding while any dispatch runs, so that no list is
// changed under a running dispatch. Lives on the "SignalManager" child of the global context.
class SignalManager : public engine::Component {
public:
    // One binding made for a listener object.
    struct SignalListener {
        ISignal* Signal;
        SimpleSignals::Listener Listener;
    };

    SignalManager();

    SimpleSignals::SignalContext* getSignalContext() const { return signalContext_.get(); }
    void setSignalContext(std::unique_ptr<SimpleSignals::SignalContext> context) {
        signalContext_ = std::move(context);
    }

    // Without a context, a base context filled with every signal class of the program.
    void RegisterSignalTypes(std::unique_ptr<SimpleSignals::SignalContext> signalContext);

    // A missing or destroyed manager is an argument error.
    static SignalManager& BindSignals(const engine::Ref<SignalManager>& signalManager,
                                      engine::Object& listenerObject);
    void BindSignals(engine::Object& listenerObject);
    // Queued while a dispatch runs; nothing without a manager.
    static void UnbindSignals(const engine::Ref<SignalManager>& signalManager,
                              engine::Object& listenerObject);
    void UnbindSignals(engine::Object& listenerObject);
    void RemoveListeners(engine::Object& listenerObject);

    template <class T>
    T* GetSignal() const {
        return signalContext_ ? signalContext_->GetSignal<T>() : nullptr;
    }

    template <class T>
    void Invoke(const ArgumentList& args);

    bool isInvoking() const { return isInvoking_ > 0; }
    // The bindings made for an object, in binding order; empty when it has none.
    const std::vector<SignalListener>& bindingsOf(engine::Object& listenerObject) const;

private:
    const ListenerTable* methodsOf(const engine::Object& listenerObject);
    void unbind(const engine::Ref<engine::Object>& listenerObject);
    void removeListeners(const engine::Ref<engine::Object>& listenerObject);
    void reportMissing(std::type_index signalType) const;
    [[noreturn]] static void rethrowCast(const CastError& e);
    void dispatchEnded();

    std::unique_ptr<SimpleSignals::SignalContext> signalContext_;
    std::unordered_map<engine::Ref<engine::Object>, std::vector<SignalListener>> signalListenersByObject;
    std::unordered_map<std::type_index, const ListenerTable*> methodInfoCache;
    std::vector<engine::Ref<engine::Object>> objectsToUnbind;
    // Nested dispatches are counted: a listener may fire another signal.
    int isInvoking_ = 0;
};

template <class T>
void SignalManager::Invoke(const ArgumentList& args) {
    static_assert(std::is_base_of_v<Signal<>, T>, "only signal classes can be fired");
    // Checked before the count is raised: a context without T calls nobody and leaves no
    // dispatch counted as running.
    T* signal = GetSignal<T>();
    if (!signal) {
        reportMissing(typeid(T));
        return;
    }
    ++isInvoking_;
    try {
        if (signal->ParameterCount() > 0) {
            try {
                static_cast<Signal<>&>(*signal).Invoke(std::optional<ArgumentList>(args));
            } catch (const CastError& e) {
                rethrowCast(e);
            }
        } else {
            static_cast<Signal<>&>(*signal).Invoke();
        }
    } catch (...) {
        // Objects queued for unbinding wait for the next outermost dispatch that ends normally.
        --isInvoking_;
        throw;
    }
    --isInvoking_;
    dispatchEnded();
}

}  // namespace SimpleSignals
