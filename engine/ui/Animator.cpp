/*
 * Records named triggers and runs the callback registered for each one, logging whatever a
 * callback throws instead of letting it reach the caller.
 */
#include "engine/ui/Animator.h"

#include <exception>

#include "engine/base/Log.h"

namespace engine {

void Animator::setTrigger(const std::string& name) {
    // Both records are updated before the callback runs, so the callback already sees its own
    // trigger as set.
    set_.insert(name);
    history_.push_back(name);
    auto it = callbacks_.find(name);
    if (it == callbacks_.end()) return;
    auto callback = it->second;  // it may replace itself
    try {
        callback();
    } catch (...) {
        Log::exception(std::current_exception(), "trigger '" + name + "' of '" + this->name() + "'");
    }
}

void Animator::resetTrigger(const std::string& name) { set_.erase(name); }

void Animator::onTrigger(const std::string& name, std::function<void()> callback) {
    if (callback)
        callbacks_[name] = std::move(callback);
    else
        callbacks_.erase(name);
}

}  // namespace engine
