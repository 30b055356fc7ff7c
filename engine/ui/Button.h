#pragma once

#include "engine/ui/Listeners.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Calls its listeners when clicked while interactable.
class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Listeners<>& onClick() { return onClick_; }
    // A click from code, through exactly the checks and listeners of a pointer click.
    void click();
    // Between its press and its release.
    bool pressed() const { return pressed_; }

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onPointerClick(PointerEventData& data) override;

protected:
    void onDisable() override { pressed_ = false; }
    bool isPressed() const override { return pressed_; }

private:
    Listeners<> onClick_;
    bool pressed_ = false;
};

}  // namespace engine
