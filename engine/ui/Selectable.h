#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of the controls the player works (buttons, sliders, toggles, text fields).
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Its own switch, active and enabled, and every canvas group above it interactable.
    bool isInteractable() const;

private:
    bool interactable_ = true;
};

}  // namespace engine
