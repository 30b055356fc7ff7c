#include "engine/ui/Selectable.h"

#include "engine/base/Clock.h"
#include "engine/core/DrawnChanges.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::isInteractable() const {
    if (!interactable_ || !alive() || !isActiveAndEnabled()) return false;
    lookAround();
    return groupsInteractable_;
}

Graphic* Selectable::targetGraphic() const {
    if (auto* g = target_.get()) return g;
    lookAround();
    return firstGraphic_.get();
}

void Selectable::lookAround() const {
    // The groups above and the graphics beside change only by what notes a drawn change
    // (components come, go or switch, objects move in the tree, a group's switches), so the
    // state is polled every frame but looked up only after such a change.
    const uint64_t changes = DrawnChanges::count();
    if (lookedChanges_ == changes) return;
    lookedChanges_ = changes;
    groupsInteractable_ = CanvasGroup::interactableFor(sceneObject());
    firstGraphic_ = Ref<Graphic>(sceneObject().getComponent<Graphic>());
}

void Selectable::setTargetGraphic(Graphic* graphic) { target_ = Ref<Graphic>(graphic); }

Selectable::State Selectable::currentState() const {
    if (!isInteractable()) return State::Disabled;
    if (isPressed()) return State::Pressed;
    return State::Normal;
}

Color Selectable::stateColor(State state) const {
    Color c = colors_.normalColor;
    switch (state) {
        case State::Normal:
            c = colors_.normalColor;
            break;
        case State::Highlighted:
            c = colors_.highlightedColor;
            break;
        case State::Pressed:
            c = colors_.pressedColor;
            break;
        case State::Disabled:
            c = colors_.disabledColor;
            break;
    }
    return c * colors_.colorMultiplier;
}

void Selectable::onEnable() {
    // A control shows its state at once when it appears; fades are for changes while shown.
    to_ = from_ = stateColor(currentState());
    fade_ = 1.0f;
    if (auto* g = targetGraphic()) g->setTint(to_);
}

void Selectable::onLateFrame() {
    Graphic* g = targetGraphic();
    if (!g) return;
    Color wanted = stateColor(currentState());
    if (!(wanted == to_)) {
        from_ = g->tint();
        to_ = wanted;
        fade_ = 0.0f;
    }
    if (fade_ < 1.0f)
        fade_ = colors_.fadeDuration > 0.0f
                    ? fade_ + scene().clock().unscaledDeltaTime() / colors_.fadeDuration
                    : 1.0f;
    g->setTint(fade_ < 1.0f ? Color::lerpUnclamped(from_, to_, fade_) : to_);
}

}  // namespace engine
