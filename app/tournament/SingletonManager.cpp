#include "app/tournament/SingletonManager.h"

#include "app/screens/TransitionView.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/device/Vibration.h"

namespace app {

void SingletonManager::onCreate() {
    if (!instance) {
        instance = this;
        sceneObject().keepAcrossLoads();
        return;
    }
    copy_ = true;
    InitializeTransitionView(popupCanvas.get());
    // Deferred: the scene being built may still be wiring this object. The copy's first-frame
    // step never runs (copy_), even if a frame starts before the end of this one.
    scene().destroy(sceneObject());
}

void SingletonManager::onFirstFrame() {
    if (copy_) return;
    auto& monitor = sceneObject().addComponent<foundation::DeviceMonitor>();
    monitor.updateDelay = deviceMonitorUpdateDelay;
    monitor.alwaysOn = deviceMonitorAlwaysOn;
    foundation::Vibration::Initialize();
    InitializeTransitionView(popupCanvas.get());
}

void SingletonManager::InitializeTransitionView(engine::Canvas* canvas) {
    if (!canvas) {
        engine::Log::warning("SingletonManager: no pop-up layer to put the curtain in");
        return;
    }
    engine::SceneObject& layer = canvas->sceneObject();
    if (auto* existing = layer.getComponentInChildren<TransitionView>(true)) {
        existing->sceneObject().setActive(true);
        existing->sceneObject().setAsLastSibling();
        return;
    }
    if (!transitionViewPerfab) {
        engine::Log::warning("SingletonManager: no curtain template for the pop-up layer");
        return;
    }
    // The template lays the curtain out over the whole layer; it is not moved to the layer's
    // world origin, which in an overlay canvas is a corner of the screen, not its middle.
    TransitionView& curtain = transitionViewPerfab(layer.scene(), &layer);
    curtain.sceneObject().setAsLastSibling();
}

}  // namespace app
