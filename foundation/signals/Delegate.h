#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"
#include "foundation/signals/SignalErrors.h"

namespace SimpleSignals {

// The method a listener calls: a member function of the target's class, or a function without
// a target. Two delegates are the same method when they wrap the same function; the target is
// the listener's business, so one delegate serves every object of the class.
class Delegate {
public:
    virtual ~Delegate() = default;
    // The type of the typed delegate (TypedDelegate<Args...>) this one is.
    virtual std::type_index signature() const = 0;
    virtual bool sameMethod(const Delegate& other) const = 0;
    // The class that declares the method; none for a function without a target.
    virtual std::optional<std::type_index> declaringType() const = 0;
};

// A delegate called with the parameters of one signal form.
template <class... Args>
class TypedDelegate : public Delegate {
public:
    std::type_index signature() const final { return typeid(TypedDelegate); }
    // `target` is null for a function without a target.
    virtual void call(engine::Object* target, const Args&... args) const = 0;
};

namespace detail {

template <class C, class M, class... Args>
class MemberDelegate final : public TypedDelegate<Args...> {
public:
    explicit MemberDelegate(M method) : method_(method) {}
    void call(engine::Object* target, const Args&... args) const override {
        auto* self = dynamic_cast<C*>(target);
        if (!self) throw CastError();
        (self->*method_)(args...);
    }
    bool sameMethod(const Delegate& other) const override {
        const auto* o = dynamic_cast<const MemberDelegate*>(&other);
        return o && o->method_ == method_;
    }
    std::optional<std::type_index> declaringType() const override { return std::type_index(typeid(C)); }

private:
    M method_;
};

template <class F, class... Args>
class FunctionDelegate final : public TypedDelegate<Args...> {
public:
    explicit FunctionDelegate(F function) : function_(function) {}
    void call(engine::Object*, const Args&... args) const override { function_(args...); }
    bool sameMethod(const Delegate& other) const override {
        const auto* o = dynamic_cast<const FunctionDelegate*>(&other);
        return o && o->function_ == function_;
    }
    std::optional<std::type_index> declaringType() const override { return std::nullopt; }

private:
    F function_;
};

}  // namespace detail

// Parameters are matched by their plain types: a method taking `const std::string&` listens to a
// signal of std::string.
template <class C, class... P>
std::shared_ptr<const Delegate> delegateOf(void (C::*method)(P...)) {
    return std::make_shared<detail::MemberDelegate<C, void (C::*)(P...), std::remove_cvref_t<P>...>>(method);
}

template <class... P>
std::shared_ptr<const Delegate> delegateOf(void (*function)(P...)) {
    return std::make_shared<detail::FunctionDelegate<void (*)(P...), std::remove_cvref_t<P>...>>(function);
}

}  // namespace SimpleSignals
