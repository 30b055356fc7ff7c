#pragma once

#include <filesystem>

#include "platform/backend/Backend.h"
#include "platform/os/JsonLinesFile.h"

namespace platform {

// The back-end on a desktop. Analytics go to a JSON-lines file, one line an event:
//   {"time":"…Z","event":"game End","params":[{"name":"score","type":"int64","value":120}, …]}
//   {"time":"…Z","userProperty":"theme","value":"dark"}
// Remote configuration is fetched from a local JSON file (RemoteConfigFile), read anew at each
// fetch so it can be edited while the game runs.
class LocalBackend : public Backend {
public:
    struct Options {
        // Empty: events are accepted and written nowhere (the analytics toggle is off).
        std::filesystem::path eventsFile;
        std::filesystem::path remoteConfigFile;
        // What the dependency check answers; a failure lets the app's missing-back-end path run.
        DependencyStatus dependencyOutcome = DependencyStatus::Available;
    };

    explicit LocalBackend(Options options);
    ~LocalBackend() override;

    void setLogLevel(BackendLogLevel level) override { level_ = level; }
    BackendLogLevel logLevel() const { return level_; }
    void checkDependencies(DependencyDone done) override;
    bool initialised() const override { return initialised_; }

    void logEvent(std::string_view name, std::vector<BackendParameter> parameters = {}) override;
    void logAppOpen() override;
    void setUserProperty(std::string_view name, std::string_view value) override;

    RemoteConfig& remoteConfig() override { return remoteConfig_; }

    void setDependencyOutcome(DependencyStatus status) { options_.dependencyOutcome = status; }
    const JsonLinesFile& eventsFile() const { return events_; }

private:
    bool accept(std::string_view what, std::string_view name);

    Options options_;
    JsonLinesFile events_;
    RemoteConfig remoteConfig_;
    BackendLogLevel level_ = BackendLogLevel::Warning;
    bool initialised_ = false;
};

}  // namespace platform
