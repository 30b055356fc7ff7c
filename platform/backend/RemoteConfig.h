#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Clock.h"
#include "platform/backend/ConfigValue.h"
#include "platform/backend/RemoteConfigFile.h"
#include "platform/backend/RemoteValue.h"

namespace platform {

// Remote configuration: defaults set by the app, values fetched on request and made active only
// when the app says so, so values never change under a running screen. Main thread only.
class RemoteConfig {
public:
    struct FetchResult {
        bool success = false;
        std::string reason;
    };
    using Loader = std::function<FetchedConfig()>;
    using FetchDone = std::function<void(FetchResult)>;

    // `loader` stands for the server; it is asked when a fetch completes.
    explicit RemoteConfig(Loader loader);
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Replaces the defaults.
    void setDefaults(ConfigValues defaults);
    const ConfigValues& defaults() const { return defaults_; }

    // Completes on a later frame, on the main thread. With a cache age above zero, values
    // fetched successfully less than that long ago are kept and the server is not asked.
    // On success the values wait for activate(); on failure nothing fetched earlier is lost.
    void fetch(std::chrono::seconds cacheAge, FetchDone done);
    bool fetchPending() const { return pending_ > 0; }
    // How many times the server was asked.
    int serverRequests() const { return serverRequests_; }

    // Makes the last fetched values the active ones; false when there was nothing new.
    bool activate();

    // Active fetched value, else default, else a static value.
    RemoteValue getValue(std::string_view key) const;
    // When the last successful fetch completed; none before the first.
    std::optional<engine::WallClock::TimePoint> lastFetchTime() const { return lastFetch_; }

private:
    void complete(std::chrono::seconds cacheAge, const FetchDone& done);

    Loader loader_;
    ConfigValues defaults_;
    ConfigValues active_;
    std::optional<ConfigValues> fetched_;
    std::optional<engine::WallClock::TimePoint> lastFetch_;
    int pending_ = 0;
    int serverRequests_ = 0;
};

}  // namespace platform
