/*
 * Hands the active product's details to the analytics, remote-configuration and ad classes, then
 * adds the start-up components to a scene object. configure has to run before addTo, which picks
 * the starter by the name stored there.
 */
#include "app/services/ServicesStartup.h"

#include <utility>

#include "app/services/Ads.h"
#include "app/services/Analytics.h"
#include "app/services/BackendInit.h"
#include "app/services/RemoteConfig21Flenz.h"
#include "app/services/RemoteConfigCommon.h"
#include "app/services/RemoteConfigCribbage.h"
#include "app/services/RemoteConfigManager.h"
#include "app/services/RemoteConfigPoker.h"
#include "app/services/RemoteConfigQuintan.h"
#include "engine/core/SceneObject.h"
#include "platform/os/ServiceSettings.h"

namespace app {

void ServicesStartup::configure(Product product) {
    // Copied rather than moved, because the key source below captures product.name as well.
    productName_ = product.name;
    // Read when the client is initialised, so settings installed later still count.
    Analytics::setMetricsKeySource(
        [name = product.name] { return platform::ServiceSettings::current().metricsKey(name); });
    RemoteConfigManager::setTitleOf(std::move(product.appTitle));
    Ads::setTourneyEnabled(std::move(product.tourneyEnabled));
}

BackendInit& ServicesStartup::addTo(engine::SceneObject& holder) {
    auto& init = holder.addComponent<BackendInit>();
    // Compared with catalogue names, not titles: "Flenz21", not "21 Flenz". A name without a
    // branch, such as "Spider", gets RemoteConfigCommon.
    if (productName_ == "Cribbage")
        holder.addComponent<RemoteConfigCribbage>();
    else if (productName_ == "Poker")
        holder.addComponent<RemoteConfigPoker>();
    else if (productName_ == "Flenz21")
        holder.addComponent<RemoteConfig21Flenz>();
    else if (productName_ == "Quintan")
        holder.addComponent<RemoteConfigQuintan>();
    else
        holder.addComponent<RemoteConfigCommon>();
    return init;
}

}  // namespace app
