/*
 * Joins a target and a method into one comparable value and describes the target for error
 * messages. The reference keeps its id after the target dies, so equality still works then.
 */
#include "foundation/signals/Listener.h"

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "foundation/signals/SignalRegistry.h"

namespace SimpleSignals {

Listener::Listener(engine::Object* target, std::shared_ptr<const Delegate> method, std::string methodName)
    : target_(target),
      targetIsComponent_(dynamic_cast<engine::Component*>(target) != nullptr),
      method_(std::move(method)),
      methodName_(std::move(methodName)) {}

std::string Listener::targetText() const {
    if (!hasTarget()) return {};
    engine::Object* o = target_.get();
    // An id without an object means the target was destroyed.
    if (!o) return "null";
    std::string name;
    if (auto* c = dynamic_cast<engine::Component*>(o))
        name = c->name();
    else if (auto* s = dynamic_cast<engine::SceneObject*>(o))
        name = s->name();
    return name + " (" + SignalRegistry::nameOf(typeid(*o)) + ")";
}

bool Listener::operator==(const Listener& other) const {
    return target_.id() == other.target_.id() && method_->sameMethod(*other.method_);
}

}  // namespace SimpleSignals
