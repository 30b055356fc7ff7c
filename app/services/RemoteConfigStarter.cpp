/*
 * Appends a plain function pointer to BackendInit's callback list, whose run on a later frame
 * starts the fetch.
 */
#include "app/services/RemoteConfigStarter.h"

#include "app/services/BackendInit.h"
#include "app/services/RemoteConfigManager.h"

namespace app {

void RemoteConfigStarter::InitRemoteConfig() { RemoteConfigManager::InitRemoteConfig({}); }

void RemoteConfigStarter::onFirstFrame() { BackendInit::postInitCallbacks.emplace_back(&InitRemoteConfig); }

}  // namespace app
