#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace app {

// The panel behind the pause dialogs and end-game confirmations. Its buttons are ordinary
// scene buttons wired by the scene; the dialog adds the fade-and-scale motion and starts the
// auto-press fuses of its fused buttons while it is shown. Hidden: inactive, shown false.
class AlertDialog : public engine::Component {
public:
    // Taken on creation from the dialog's own object; without one only the scale moves.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The window that scales in and out.
    engine::Ref<engine::SceneObject> dialogTransform;
    bool shown = false;
    float animSpeed = 0.25f;  // seconds
    float scale = 0.9f;       // the window's scale at the hidden end of the motion

    // Always activates the dialog; only the first show of a hidden dialog moves it and starts
    // its fuses.
    void show(bool animated);
    void hide(bool animated);
    // A delay of 0 lets each fuse take its own default delay.
    void startFuses(float delay = 0.0f);
    void stopFuses();

protected:
    void onCreate() override;

private:
    // Alpha `alpha` and the window's scale at `fraction` of the way from hidden to shown.
    void pose(float alpha, float fraction);
};

}  // namespace app
