#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// The liveness record shared by an object and every Ref to it. It outlives the object,
// so a Ref can tell "destroyed" apart from "alive" without touching freed memory.
struct Life {
    uint64_t id = 0;
    bool alive = true;
};

// Base of scene objects and components: a unique id for the life of the process.
// Ids are never reused, so a new object allocated where a destroyed one lived is never
// mistaken for it.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    uint64_t instanceId() const { return life_->id; }
    bool alive() const { return life_->alive; }

protected:
    Object();
    void markDestroyed() { life_->alive = false; }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<Life> life_;
};

}  // namespace engine
