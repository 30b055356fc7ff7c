/*
 * Puts local implementations behind the platform's service slots when a run starts and empties
 * those slots when it ends. The settings are loaded and installed first, because they decide which
 * event files are written and where the remote configuration is read from. The constructor and
 * destructor share no members: all state sits in the installed slots, which are cleared in reverse
 * order.
 */
#include "apps/cardgames/Services.h"

#include <memory>

#include "app/config/AppModel.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/store/DataFolders.h"
#include "platform/android/DesktopAndroidBridge.h"
#include "platform/backend/LocalBackend.h"
#include "platform/metrics/LocalEngineAnalytics.h"
#include "platform/metrics/LocalMetrics.h"
#include "platform/os/DesktopOs.h"
#include "platform/os/RecordingOs.h"
#include "platform/os/ServiceSettings.h"
#include "platform/social/LocalSocial.h"

namespace cardgames {

namespace {
platform::ServiceSettings loadSettings() {
    // Lookup and loading share one try, so a std::runtime_error from either ends in default
    // settings; other exception types pass on to the caller.
    try {
        return platform::ServiceSettings::load(engine::Resources::locate("config/services.json"));
    } catch (const std::runtime_error& e) {
        engine::Log::error(std::string("Service settings not loaded: ") + e.what());
        return {};
    }
}
}  // namespace

Services::Services(const engine::DataFolders& folders, bool headless) {
    platform::ServiceSettings::install(loadSettings());
    const auto& s = platform::ServiceSettings::current();
    // An event log that is switched off gets an empty path instead of a file under the state
    // folder.
    auto eventsFile = [&](bool on, const char* name) {
        return on ? folders.state / name : std::filesystem::path();
    };
    platform::Backend::install(std::make_shared<platform::LocalBackend>(platform::LocalBackend::Options{
        eventsFile(s.writeBackendEvents, "analytics-backend.jsonl"), s.remoteConfigFile}));
    platform::Metrics::install(std::make_shared<platform::LocalMetrics>(
        eventsFile(s.writeMetricsEvents, "analytics-metrics.jsonl")));
    platform::EngineAnalytics::install(std::make_shared<platform::LocalEngineAnalytics>(
        eventsFile(s.writeEngineEvents, "analytics-engine.jsonl")));
    // The id is read once here, so build overrides must be applied before this object is made, as
    // run() does.
    platform::Social::install(std::make_shared<platform::LocalSocial>(app::AppModel::SocialAppID()));
    platform::AndroidBridge::install(std::make_shared<platform::DesktopAndroidBridge>());
    // run() passes true for --screenshot as well as for --headless.
    if (headless)
        platform::OsService::install(std::make_shared<platform::RecordingOs>());
    else
        platform::OsService::install(std::make_shared<platform::DesktopOs>());
}

Services::~Services() {
    platform::OsService::install(nullptr);
    platform::AndroidBridge::install(nullptr);
    platform::Social::install(nullptr);
    platform::EngineAnalytics::install(nullptr);
    platform::Metrics::install(nullptr);
    platform::Backend::install(nullptr);
    // Settings go last, after the services built from them, and are replaced by a default value,
    // not null.
    platform::ServiceSettings::install({});
}

}  // namespace cardgames
