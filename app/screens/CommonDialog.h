#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/signals/IListenerObject.h"

namespace engine {
class CanvasGroup;
}

namespace app {

// The motion and state that the signal-driven pause, settings and end-game dialogs share.
// Shown: visible, interactable and blocking input, with the alpha reaching 1 at the end of the
// show; hidden: the reverse, with the alpha reaching 0. Unlike the alert dialog it never
// deactivates its object, so its listeners and motions keep running while it is hidden. Each
// dialog class declares its own listener methods; on its first frame the dialog binds them to
// the signal bus and hides itself at once.
class CommonDialog : public engine::Component, public SimpleSignals::IListenerObject {
public:
    // Without one only the panel's scale moves.
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    // The panel that scales while the dialog opens and closes.
    engine::Ref<engine::SceneObject> DialogTransform;
    float animSpeed = 0.25f;  // seconds
    float scale = 0.9f;       // the panel's scale at the invisible end of the motion
    bool isVisible = false;

    // Animated: fades and scales in, alongside any motion already running. At once: stops
    // every motion of the dialog and turns it opaque, leaving the panel's scale as it is.
    void Show(bool animated);
    // Animated: fades and shrinks out, then puts the panel's scale back to 1. At once: stops
    // every motion and turns it transparent.
    void Hide(bool animated);
    // Changes when Show or Hide is called, not when its motion ends.
    bool IsVisible() const { return isVisible; }

protected:
    void onFirstFrame() override;

private:
    void setTouchable(bool touchable);
    // Alpha `alpha` and the panel's scale at `fraction` of the way from hidden to shown.
    void pose(float alpha, float fraction);
};

}  // namespace app
