#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "foundation/signals/ISignal.h"
#include "foundation/signals/SignalRegistry.h"

namespace SimpleSignals {

// The one signal object of each registered signal class. A context class registers its signal
// classes in OnRegister.
class SignalContext {
public:
    SignalContext() = default;
    SignalContext(const SignalContext&) = delete;
    SignalContext& operator=(const SignalContext&) = delete;
    virtual ~SignalContext() = default;

    virtual void OnRegister() {}

    // A class registered before keeps its first object; a class that is not a signal is a cast error.
    void RegisterSignal(std::type_index signalType);
    template <class T>
    void RegisterSignal() {
        SignalRegistry::add<T>();
        RegisterSignal(std::type_index(typeid(T)));
    }

    // Null when the class is not registered.
    ISignal* GetSignal(std::type_index signalType) const;
    template <class T>
    T* GetSignal() const {
        return dynamic_cast<T*>(GetSignal(std::type_index(typeid(T))));
    }

    // Every signal class of the program outside the bus's own namespace, which holds the
    // generic forms.
    void Register();
    static std::vector<std::type_index> GetAllSubclassesOf(std::type_index baseType);

    const std::map<std::type_index, std::unique_ptr<ISignal>>& signalByType() const { return signalByType_; }

private:
    std::map<std::type_index, std::unique_ptr<ISignal>> signalByType_;
};

}  // namespace SimpleSignals
