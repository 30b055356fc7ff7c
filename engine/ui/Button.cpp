/*
 * Runs the click listeners while the control is interactable; pointer clicks and clicks from code
 * share click().
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    if (!isInteractable()) return;
    onClick_.invoke("click of '" + name() + "'");
}

void Button::onPointerDown(PointerEventData&) { pressed_ = isInteractable(); }

void Button::onPointerUp(PointerEventData&) { pressed_ = false; }

void Button::onPointerClick(PointerEventData&) { click(); }

}  // namespace engine
