/*
 * Keeps custom events in memory in call order, copying each name because the caller's view may not
 * outlive the call.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/metrics/EngineAnalytics.h"

namespace platform {

// The engine's analytics for tests: records every custom event.
class RecordingEngineAnalytics : public EngineAnalytics {
public:
    struct Event {
        std::string name;
        MetricProperties parameters;
    };

    void customEvent(std::string_view name, MetricProperties parameters = {}) override {
        events_.push_back({std::string(name), std::move(parameters)});
    }

    // A live view: a later event may move the elements, so don't keep references to them.
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
};

}  // namespace platform
