/*
 * Passes a component's requests on to its object and its scene. The scene runs the hooks, while
 * the flags kept here tell it what is due. object_ starts out null and the plain accessors do not
 * check it, so they need an attached component.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/DrawnChanges.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

Scene& Component::scene() const { return object_->scene(); }

const std::string& Component::name() const { return object_->name(); }

// Scene::runHooks reads the flag after the call and drops the component from its list once the
// walk is over.
void Component::onFrame() { frameHook_ = false; }

void Component::onLateFrame() { lateFrameHook_ = false; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    DrawnChanges::note();
    // enabled_ is stored even when no hook is due yet; Scene reads it when the object becomes
    // active.
    if (!object_ || !created_ || !object_->activeInHierarchy() || destroying_) return;
    if (enabled)
        scene().enable(*this);
    else
        scene().disable(*this);
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates with malloc, hence std::free. If it fails, the mangled name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

namespace {
std::string describe(const void* owner) {
    const auto* c = static_cast<const Component*>(owner);
    return c->typeName() + " on '" + c->name() + "'";
}
}  // namespace

SequenceHandle Component::startSequence(Sequence sequence) {
    // Only the object must be active: a disabled component can still start sequences.
    if (!object_ || !object_->activeInHierarchy() || destroying_ || !alive()) {
        Log::warning("Sequence not started: '" + (object_ ? object_->name() : std::string("?")) +
                     "' is inactive");
        return {};
    }
    return scene().sequences().start(std::move(sequence), this, &describe);
}

void Component::stopSequence(SequenceHandle handle) {
    if (object_) scene().sequences().stop(handle);
}

void Component::stopAllSequences() {
    if (object_) scene().sequences().stopAllOf(this);
}

}  // namespace engine
