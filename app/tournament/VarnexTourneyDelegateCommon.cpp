/*
 * Keeps one delegate component and one match delegate across scene loads, and hands that delegate
 * to the platform when one is installed.
 */
#include "app/tournament/VarnexTourneyDelegateCommon.h"

#include "app/tournament/VarnexMatchDelegate.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "platform/tourney/TourneyPlatform.h"

namespace app {

void VarnexTourneyDelegateCommon::onCreate() {
    // Both must hold: once the kept component is gone, a leftover `instance` does not stop the
    // next component from replacing it.
    if (kept_ && instance) {
        scene().destroy(sceneObject());
        return;
    }
    kept_ = this;
    sceneObject().keepAcrossLoads();
    instance = std::make_shared<VarnexMatchDelegate>(engine::Engine::current().scenes());
    if (platform::TourneyPlatform::installed())
        platform::TourneyPlatform::current().registerMatchDelegate(instance);
    else
        engine::Log::warning(
            "VarnexTourneyDelegateCommon: no tournament platform to register the match delegate with");
}

}  // namespace app
