#pragma once

#include <filesystem>

#include "platform/metrics/Metrics.h"
#include "platform/os/JsonLinesFile.h"

namespace platform {

// Product analytics on a desktop: every event and user property becomes one JSON line,
//   {"time":"…Z","event":"game Start","properties":[{"name":"mode","type":"text","value":"draw3"}]}
//   {"time":"…Z","userProperty":"haptics","type":"bool","value":true}
// The API key is not kept at all: only whether the client was given one.
class LocalMetrics : public Metrics {
public:
    // An empty path: events are accepted and written nowhere.
    explicit LocalMetrics(std::filesystem::path eventsFile);

    void setLoggingEnabled(bool enabled) override { logging_ = enabled; }
    void init(std::string_view apiKey) override;
    bool initialised() const override { return initialised_; }
    void track(std::string_view event, MetricProperties properties = {}) override;
    void setUserProperty(std::string_view name, MetricValue value) override;

    const JsonLinesFile& eventsFile() const { return events_; }

private:
    JsonLinesFile events_;
    bool logging_ = true;
    bool initialised_ = false;
};

}  // namespace platform
