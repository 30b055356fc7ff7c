#include "app/services/BackendInit.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "platform/backend/Backend.h"
#include "platform/os/OsService.h"

namespace app {

namespace {

void quitApp() {
    if (platform::OsService::installed())
        platform::OsService::current().quit();
    else if (engine::Engine::exists())
        engine::Engine::current().requestQuit();
}

// The completion touches only class-wide state: the scene that asked may be gone by then.
void dependencyCheckDone(platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
        engine::Log::error(std::string("Could not resolve all Backend dependencies: ") +
                           platform::dependencyStatusName(status) + ".  QUITTING");
        quitApp();
    }
    // Marked ready even on failure, so the callbacks still run if the app has not closed yet.
    BackendInit::initialized = true;
    engine::Log::info("BackendInit initialization complete!");
    if (platform::Backend::installed()) platform::Backend::current().logAppOpen();
}

}  // namespace

void BackendInit::onCreate() {
    engine::Log::info("BackendInit start initialization.");
    auto& backend = platform::Backend::current();
    backend.setLogLevel(platform::BackendLogLevel::Debug);
    backend.checkDependencies(dependencyCheckDone);
}

void BackendInit::onFrame() {
    if (!initialized) return;
    // Taken out first, so a callback that registers another one leaves it for a later BackendInit.
    auto callbacks = std::move(postInitCallbacks);
    postInitCallbacks.clear();
    try {
        for (const auto& callback : callbacks)
            if (callback) callback();
    } catch (...) {
        // The callbacks after the failing one are dropped with it.
        engine::Log::exception(std::current_exception(), "a post-initialisation callback of BackendInit");
    }
    setEnabled(false);
}

void BackendInit::Track(std::string_view evt, std::vector<platform::BackendParameter> plist) {
    if (!initialized) {
        engine::Log::warning("Backend not initialized yet, cannot track event [" + std::string(evt) + "]");
        return;
    }
    if (platform::Backend::installed()) platform::Backend::current().logEvent(evt, std::move(plist));
}

void BackendInit::SetUserProperty(std::string_view name, std::string_view value) {
    if (!initialized) {
        engine::Log::warning("Backend not initialized yet, cannot setUserProperty [" + std::string(name) +
                             "]");
        return;
    }
    if (platform::Backend::installed()) platform::Backend::current().setUserProperty(name, value);
}

void BackendInit::resetClassState() {
    initialized = false;
    postInitCallbacks.clear();
}

}  // namespace app
