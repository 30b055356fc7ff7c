#pragma once

#include <any>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/signals/SignalContext.h"
#include "foundation/signals/SignalErrors.h"
#include "foundation/signals/SignalManager.h"

namespace foundation {

// The signal bus as the rest of the system reaches it: register a signal context once per run,
// bind or unbind listener objects, fire signals by class. The first instance is kept across
// scene loads and carries the signal manager; a later one removes itself. When no scene has
// made one by the first registration, it is made then, so registering never lacks a parent.
class GlobalContext : public engine::Component {
public:
    static inline engine::Ref<GlobalContext> theInstance;

    // A destroyed manager counts as none.
    static bool IsSignalsRegistered() { return static_cast<bool>(signalManager_); }
    static SimpleSignals::SignalManager* getSignalManager() { return signalManager_.get(); }
    static void setSignalManager(SimpleSignals::SignalManager* manager) { signalManager_ = manager; }

    // Callers test IsSignalsRegistered first; a second registration would replace the manager.
    static void RegisterSignals(std::unique_ptr<SimpleSignals::SignalContext> signalContext);
    // Before registration the object is queued, and bound at registration in request order.
    static void BindSignals(engine::Object& o);
    static void UnbindSignals(engine::Object& o);

    template <class T, class... Values>
    static void Invoke(Values&&... values) {
        SimpleSignals::SignalManager* manager = signalManager_.get();
        if (!manager)
            throw SimpleSignals::ApplicationError(
                "Attempted to invoke a signal with no SignalManager initialized");
        manager->Invoke<T>(SimpleSignals::ArgumentList{std::any(std::forward<Values>(values))...});
    }

protected:
    void onCreate() override;

private:
    static GlobalContext& instance();

    static inline engine::Ref<SimpleSignals::SignalManager> signalManager_;
    // Listener objects that asked to be bound before registration; made at the first request.
    static inline std::optional<std::vector<engine::Ref<engine::Object>>> instanceList;
};

}  // namespace foundation
