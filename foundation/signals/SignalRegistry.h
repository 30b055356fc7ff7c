#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "foundation/signals/ISignal.h"

namespace SimpleSignals {

// What the program knows about its signal classes, in place of reflection: which classes are
// signals, how to make one by its class alone, which derive from which, and every class's
// namespace-qualified name (the bus's messages name classes the way the system always has,
// "Tandrel.TimerCountdownSignal"). A signal class registers itself from its header, so every
// class the program contains is known before anything asks.
class SignalRegistry {
public:
    // Registers T when it is a signal class; returns whether it is one. Idempotent.
    template <class T>
    static bool add() {
        if constexpr (std::is_base_of_v<ISignal, T>) {
            std::function<std::unique_ptr<ISignal>()> make;
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                make = [] { return std::unique_ptr<ISignal>(std::make_unique<T>()); };
            auto isInstance = [](const ISignal& s) { return dynamic_cast<const T*>(&s) != nullptr; };
            addEntry(typeid(T), std::move(make), isInstance);
            return true;
        } else {
            return false;
        }
    }

    static bool isSignal(std::type_index type);
    // A new object of a registered, constructible signal class; null for any other class.
    static std::unique_ptr<ISignal> create(std::type_index type);
    // Every registered class that derives, directly or not, from `base`, in registration order.
    static std::vector<std::type_index> subclassesOf(std::type_index base);

    // Namespace-qualified with '.' between the parts, for any class, registered or not.
    static std::string nameOf(std::type_index type);
    template <class T>
    static std::string nameOf() {
        return nameOf(typeid(T));
    }
    // The part of nameOf before the class's own name; empty for the global namespace.
    static std::string namespaceOf(std::type_index type);

private:
    static void addEntry(std::type_index type, std::function<std::unique_ptr<ISignal>()> make,
                         bool (*isInstance)(const ISignal&));
};

}  // namespace SimpleSignals
