#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/BackendParameter.h"
#include "platform/backend/DependencyStatus.h"
#include "platform/backend/RemoteConfig.h"

namespace platform {

enum class BackendLogLevel { Debug, Info, Warning, Error };

// The mobile back-end: its dependency check, analytics and remote configuration.
// Main thread only; every asynchronous answer arrives on a later frame, on the main thread.
class Backend {
public:
    using DependencyDone = std::function<void(DependencyStatus)>;
    static constexpr const char* appOpenEvent = "app_open";

    virtual ~Backend() = default;

    virtual void setLogLevel(BackendLogLevel level) = 0;
    // The back-end counts as initialised from the moment a check completes with Available.
    virtual void checkDependencies(DependencyDone done) = 0;
    virtual bool initialised() const = 0;

    // Analytics. Before the back-end is initialised these are dropped: nothing logged before
    // the dependency check reaches the back-end, even once it is ready.
    virtual void logEvent(std::string_view name, std::vector<BackendParameter> parameters = {}) = 0;
    virtual void logAppOpen() = 0;
    virtual void setUserProperty(std::string_view name, std::string_view value) = 0;

    virtual RemoteConfig& remoteConfig() = 0;

    // The back-end the system uses; install() replaces it (nullptr removes it).
    static void install(std::shared_ptr<Backend> backend);
    // Throws std::logic_error when none is installed.
    static Backend& current();
    static bool installed();
};

}  // namespace platform
