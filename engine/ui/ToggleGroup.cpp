/*
 * Keeps a list of toggles without duplicates and switches the others off on request. The active
 * toggle is looked up in the list each time, not stored.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::add(Toggle& toggle) {
    Ref<Toggle> ref(toggle);
    if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::remove(Toggle& toggle) {
    Ref<Toggle> ref(toggle);
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), ref), toggles_.end());
}

void ToggleGroup::turnOthersOff(Toggle& on, bool notify) {
    // Works on a copy, because set may lead to code that adds or removes toggles, which would
    // invalidate iterators into toggles_.
    auto toggles = toggles_;
    for (auto& t : toggles)
        if (t && t.get() != &on && t->isOn()) t->set(false, notify);
}

bool ToggleGroup::anyTogglesOn() const { return activeToggle() != nullptr; }

Toggle* ToggleGroup::activeToggle() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

}  // namespace engine
