/*
 * Appends each call to an in-memory list, in call order, for tests to read back.
 */
#include "platform/metrics/RecordingMetrics.h"

namespace platform {

void RecordingMetrics::init(std::string_view apiKey) {
    // Empty keys are recorded too, though they don't set the flag.
    initKeys_.emplace_back(apiKey);
    if (!apiKey.empty()) initialised_ = true;
}

void RecordingMetrics::track(std::string_view event, MetricProperties properties) {
    // The flag is copied now, so a later init() doesn't alter earlier events.
    events_.push_back({std::string(event), std::move(properties), initialised_});
}

void RecordingMetrics::setUserProperty(std::string_view name, MetricValue value) {
    userProperties_.push_back({std::string(name), std::move(value)});
}

std::vector<std::string> RecordingMetrics::eventNames() const {
    std::vector<std::string> out;
    for (const auto& e : events_) out.push_back(e.name);
    return out;
}

}  // namespace platform
