#pragma once

#include <string>
#include <vector>

#include "platform/backend/Backend.h"

namespace platform {

// The back-end for tests: it records every call and answers as told. It keeps the back-end's
// rules (answers on a later frame, nothing delivered before initialisation), so tests of the
// system see what a real back-end would receive.
class RecordingBackend : public Backend {
public:
    struct Event {
        std::string name;
        std::vector<BackendParameter> parameters;
        // False when it was dropped because the back-end was not yet initialised.
        bool delivered = false;
    };
    struct UserProperty {
        std::string name;
        std::string value;
        bool delivered = false;
    };

    RecordingBackend();
    ~RecordingBackend() override;

    void setLogLevel(BackendLogLevel level) override { logLevels_.push_back(level); }
    void checkDependencies(DependencyDone done) override;
    bool initialised() const override { return initialised_; }
    void logEvent(std::string_view name, std::vector<BackendParameter> parameters = {}) override;
    void logAppOpen() override;
    void setUserProperty(std::string_view name, std::string_view value) override;
    RemoteConfig& remoteConfig() override { return remoteConfig_; }

    // Answers.
    void setDependencyOutcome(DependencyStatus status) { outcome_ = status; }
    // What the next fetches bring back; by default an empty successful fetch.
    void setFetchValues(ConfigValues values) { fetch_ = {true, std::move(values), {}}; }
    void setFetchFailure(std::string reason) { fetch_ = FetchedConfig::failure(std::move(reason)); }

    // Records.
    const std::vector<BackendLogLevel>& logLevels() const { return logLevels_; }
    int dependencyChecks() const { return checks_; }
    const std::vector<Event>& events() const { return events_; }
    // Names of the delivered events only, in order.
    std::vector<std::string> deliveredEventNames() const;
    const std::vector<UserProperty>& userProperties() const { return properties_; }

private:
    RemoteConfig remoteConfig_;
    DependencyStatus outcome_ = DependencyStatus::Available;
    FetchedConfig fetch_{true, {}, {}};
    std::vector<BackendLogLevel> logLevels_;
    int checks_ = 0;
    bool initialised_ = false;
    std::vector<Event> events_;
    std::vector<UserProperty> properties_;
};

}  // namespace platform
