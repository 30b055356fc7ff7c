#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/signals/Delegate.h"

namespace SimpleSignals {

// A bound method: a target (a scene component, or none) and a method. Two listeners are equal
// when they have the same target, by its unique id, and the same method; a new object made
// where a destroyed one lived is therefore never taken for it.
class Listener {
public:
    // `target` may be null: a method without a target.
    Listener(engine::Object* target, std::shared_ptr<const Delegate> method, std::string methodName);

    template <class T, class C, class... P>
    requires std::is_base_of_v<engine::Object, T> && std::is_base_of_v<C, T>
    static Listener of(T& target, void (C::*method)(P...), std::string methodName) {
        return Listener(&target, delegateOf(method), std::move(methodName));
    }
    template <class... P>
    static Listener of(void (*function)(P...), std::string methodName) {
        return Listener(nullptr, delegateOf(function), std::move(methodName));
    }

    bool hasTarget() const { return target_.id() != 0; }
    // False once the target is destroyed.
    const engine::Ref<engine::Object>& target() const { return target_; }
    // Fixed when the listener is made, so a destroyed target can still be told apart.
    bool targetIsComponent() const { return targetIsComponent_; }
    const Delegate& method() const { return *method_; }
    const std::shared_ptr<const Delegate>& methodHandle() const { return method_; }
    const std::string& methodName() const { return methodName_; }
    // "name (Class)" for a live target, "null" for a destroyed one, empty without one.
    std::string targetText() const;

    bool operator==(const Listener& other) const;

private:
    engine::Ref<engine::Object> target_;
    bool targetIsComponent_ = false;
    std::shared_ptr<const Delegate> method_;
    std::string methodName_;
};

}  // namespace SimpleSignals
