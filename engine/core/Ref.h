#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to a scene object or component. It tests false once the target is
// destroyed (or unloaded with its scene); equality and hashing go by the target's unique
// id, never by its address.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            life_ = static_cast<const Object*>(target)->life_;
            ptr_ = target;
        }
    }
    Ref(T& target) : Ref(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    // Null when the target is gone.
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // 0 for an empty Ref; a destroyed target keeps its id.
    uint64_t id() const { return life_ ? life_->id : 0; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return id() == other.id();
    }
    // A destroyed target compares equal to null, like a missing one.
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<uint64_t>{}(r.id()); }
};
