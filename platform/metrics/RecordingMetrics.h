#pragma once

#include <string>
#include <vector>

#include "platform/metrics/Metrics.h"

namespace platform {

// The product-analytics client for tests: records every call. It keeps the keys it was given in
// memory so tests can check which product's key reached it.
class RecordingMetrics : public Metrics {
public:
    struct Event {
        std::string name;
        MetricProperties properties;
        bool initialised = false;  // whether the client had a key when it arrived
    };

    void setLoggingEnabled(bool enabled) override { loggingCalls_.push_back(enabled); }
    void init(std::string_view apiKey) override;
    bool initialised() const override { return initialised_; }
    void track(std::string_view event, MetricProperties properties = {}) override;
    void setUserProperty(std::string_view name, MetricValue value) override;

    const std::vector<bool>& loggingCalls() const { return loggingCalls_; }
    const std::vector<std::string>& initKeys() const { return initKeys_; }
    const std::vector<Event>& events() const { return events_; }
    std::vector<std::string> eventNames() const;
    const MetricProperties& userProperties() const { return userProperties_; }

private:
    std::vector<bool> loggingCalls_;
    std::vector<std::string> initKeys_;
    bool initialised_ = false;
    std::vector<Event> events_;
    MetricProperties userProperties_;
};

}  // namespace platform
