/*
 * Builds the objects every scene starts with, in one batch. The pop-up layer comes first because
 * the start-up component needs its canvas, and it is returned for the caller's use.
 */
#include "app/tournament/AppStartup.h"

#include "app/screens/ScreenTemplates.h"
#include "app/services/ServicesStartup.h"
#include "app/tournament/SingletonManager.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace app {

engine::SceneObject& buildAppStartup(engine::Scene& scene) {
    // Stays open until the function returns, so everything created below belongs to the same
    // batch.
    engine::Scene::Batch batch(scene);
    engine::SceneObject& popup = buildPopupLayer(scene);
    auto& startup = scene.create("SingletonManager").addComponent<SingletonManager>();
    startup.popupCanvas = popup.getComponent<engine::Canvas>();
    startup.transitionViewPerfab = [](engine::Scene& s, engine::SceneObject* parent) -> TransitionView& {
        return buildTransitionView(s, parent);
    };
    scene.create("VarnexTourneyDelegate").addComponent<VarnexTourneyDelegateCommon>();
    ServicesStartup::addTo(scene.create("BackendInit"));
    return popup;
}

}  // namespace app
