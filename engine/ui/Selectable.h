#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class Graphic;

// The tints a control gives its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    // Seconds to cross-fade from one state's tint to the next (unscaled time).
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
};

// Base of the controls the player works (buttons, sliders, toggles, text fields).
class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Its own switch, active and enabled, and every canvas group above it interactable.
    bool isInteractable() const;

    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors) { colors_ = colors; }
    // The graphic that shows the state; by default the first Graphic on this object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);

    State currentState() const;

protected:
    // Subclasses that track a press report it here.
    virtual bool isPressed() const { return false; }
    void onEnable() override;
    void onLateFrame() override;

private:
    Color stateColor(State state) const;
    void lookAround() const;

    bool interactable_ = true;
    ColorBlock colors_;
    Ref<Graphic> target_;
    Color from_ = Color::white();
    Color to_ = Color::white();
    float fade_ = 1.0f;  // 0..1 through the current cross-fade
    // As found at DrawnChanges::count() == lookedChanges_.
    mutable uint64_t lookedChanges_ = ~uint64_t{0};
    mutable bool groupsInteractable_ = true;
    mutable Ref<Graphic> firstGraphic_;
};

}  // namespace engine
