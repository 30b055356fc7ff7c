#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/signals/Delegate.h"
#include "foundation/signals/ISignal.h"
#include "foundation/signals/SignalErrors.h"
#include "foundation/signals/SignalListenerItem.h"
#include "foundation/signals/SignalRegistry.h"

namespace SimpleSignals {

// Untyped values for a signal's parameters; an empty std::any (or one holding nullptr) is a
// missing value. Where a list is optional, std::nullopt means "no list at all".
using ArgumentList = std::vector<std::any>;

// Whether a parameter type can take a missing value (and what it then receives: T{}).
template <class T>
struct CanHoldNone : std::bool_constant<std::is_pointer_v<T> || std::is_null_pointer_v<T>> {};
template <class U>
struct CanHoldNone<std::optional<U>> : std::true_type {};
template <class U>
struct CanHoldNone<std::shared_ptr<U>> : std::true_type {};
template <class U>
struct CanHoldNone<engine::Ref<U>> : std::true_type {};
template <class F>
struct CanHoldNone<std::function<F>> : std::true_type {};

inline bool isMissing(const std::any& value) {
    return !value.has_value() || value.type() == typeid(std::nullptr_t);
}

template <class... Args>
class Signal;

// The parameterless signal, and the base of every signal class and form. Listeners are called in
// the order they were added; removals found during a dispatch (destroyed targets, Once items) are
// collected and done when the walk is over, so the walked list never changes under the walk.
template <>
class Signal<> : public ISignal {
public:
    using SignalDelegate = TypedDelegate<>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() override = default;

    // The same method of the same target cannot be listed twice, under either listener type.
    void AddListener(const Listener& listener, ListenerType listenerType) override;
    // Nothing happens when the listener is not listed.
    void RemoveListener(const Listener& listener) override;
    int ParameterCount() const override { return 0; }
    // The values are not read: a parameterless dispatch.
    virtual void Invoke(const std::optional<ArgumentList>& args);
    ListenerSignature GetListenerType() const override { return typeid(SignalDelegate); }

    void Invoke() { dispatch<>(); }

    const std::vector<SignalListenerItem>& listenerItems() const { return listeners; }

protected:
    virtual void InternalAdd(const Listener& listener, ListenerType listenerType);
    // Appends after checking that the listener carries `signature`.
    void addChecked(const Listener& listener, ListenerType listenerType, ListenerSignature signature,
                    const std::string& site);
    // The namespace-qualified name of this object's own class.
    std::string fullName() const { return SignalRegistry::nameOf(typeid(*this)); }

    template <class... A>
    void dispatch(const A&... args);

private:
    // True when the item is to be called; queues destroyed targets and Once items for removal.
    bool ValidateSignalListener(const SignalListenerItem& item);
    void RemoveDiscardedSignalListenerItems();
    void changed() { ++version_; }

    std::vector<SignalListenerItem> listeners;
    std::vector<SignalListenerItem> listenersToRemove;
    // Raised by every change of `listeners`, so a dispatch notices a change made under it.
    uint64_t version_ = 0;
};

template <class... A>
void Signal<>::dispatch(const A&... args) {
    const uint64_t version = version_;
    for (size_t i = 0;; ++i) {
        if (version_ != version) throw InvalidOperationError();
        if (i >= listeners.size()) break;
        const SignalListenerItem& item = listeners[i];
        if (!ValidateSignalListener(item)) continue;
        if (item.SignalDelegate.method().signature() != typeid(TypedDelegate<A...>))
            throw CastError(SignalRegistry::nameOf<Signal<>>());
        // Held here: the listener may remove itself, and its item with it.
        const std::shared_ptr<const Delegate> method = item.SignalDelegate.methodHandle();
        const engine::Ref<engine::Object> target = item.SignalDelegate.target();
        try {
            static_cast<const TypedDelegate<A...>&>(*method).call(target.get(), args...);
        } catch (CastError& e) {
            if (e.site().empty())
                if (auto declaring = method->declaringType()) e.setSite(SignalRegistry::nameOf(*declaring));
            throw;
        }
    }
    RemoveDiscardedSignalListenerItems();
}

// The generic forms, with one to four parameters.
template <class... Args>
class Signal : public Signal<> {
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4, "signals take one to four parameters");

public:
    using SignalDelegate = TypedDelegate<Args...>;

    int ParameterCount() const override { return static_cast<int>(sizeof...(Args)); }
    ListenerSignature GetListenerType() const override { return typeid(SignalDelegate); }
    // Without a list every parameter gets its default value.
    void Invoke(const std::optional<ArgumentList>& args) override;
    void Invoke(const Args&... params) { dispatch<Args...>(params...); }

protected:
    void InternalAdd(const Listener& listener, ListenerType listenerType) override {
        addChecked(listener, listenerType, typeid(SignalDelegate), formName());
    }

private:
    static std::string formName() { return SignalRegistry::nameOf<Signal>(); }

    // Element `i` of the list as a T. The one-parameter form has its own checks before this;
    // the wider forms learn here, element by element, that the list is short or a value missing.
    template <class T>
    T convert(const ArgumentList& list, size_t i) const {
        if constexpr (sizeof...(Args) > 1) {
            if (i >= list.size())
                throw ArgumentError("Incorrect number of arguments provided to Invoke<" + fullName() +
                                    ">().\nExpected " + std::to_string(sizeof...(Args)) + " arguments but " +
                                    std::to_string(list.size()) + " arguments were provided.");
            if (isMissing(list[i]) && !CanHoldNone<T>::value)
                throw ArgumentError(
                    "You provided a NULL argument for a prameter than cannot be null.\nCheck your Invoke<" +
                    fullName() +
                    ">() arguments and make sure you're not passing NULL for a parameter with a value type.");
        }
        const std::any& value = list[i];
        if (isMissing(value)) return T{};
        if (value.type() != typeid(T)) throw CastError(formName());
        return std::any_cast<T>(value);
    }

    template <size_t... I>
    void invokeWith(const ArgumentList& list, std::index_sequence<I...>) {
        // Braces convert in order, so the first bad element decides the error.
        std::tuple<Args...> values{convert<Args>(list, I)...};
        std::apply([this](const Args&... v) { dispatch<Args...>(v...); }, values);
    }
};

template <class... Args>
void Signal<Args...>::Invoke(const std::optional<ArgumentList>& args) {
    if (!args) {
        dispatch<Args...>(Args{}...);
        return;
    }
    const ArgumentList& list = *args;
    if constexpr (sizeof...(Args) == 1) {
        using T = std::tuple_element_t<0, std::tuple<Args...>>;
        if (list.empty()) throw IndexError();
        if (isMissing(list[0]) && !CanHoldNone<T>::value) throw NullValueError();
    }
    invokeWith(list, std::index_sequence_for<Args...>{});
}

}  // namespace SimpleSignals
