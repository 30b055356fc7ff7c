#pragma once

#include <filesystem>

#include "platform/metrics/EngineAnalytics.h"
#include "platform/os/JsonLinesFile.h"

namespace platform {

// The engine's analytics on a desktop: one JSON line a custom event,
//   {"time":"…Z","event":"view Home","parameters":[{"name":"slot","type":"int64","value":3}]}
class LocalEngineAnalytics : public EngineAnalytics {
public:
    // An empty path: events are accepted and written nowhere.
    explicit LocalEngineAnalytics(std::filesystem::path eventsFile);

    void customEvent(std::string_view name, MetricProperties parameters = {}) override;

    const JsonLinesFile& eventsFile() const { return events_; }

private:
    JsonLinesFile events_;
};

}  // namespace platform
