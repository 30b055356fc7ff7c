/*
 * Turns each custom event into one JSON object, name first and then the typed parameters, and
 * hands it to the record file.
 */
#include "platform/metrics/LocalEngineAnalytics.h"

namespace platform {

LocalEngineAnalytics::LocalEngineAnalytics(std::filesystem::path eventsFile)
    : events_(std::move(eventsFile)) {}

void LocalEngineAnalytics::customEvent(std::string_view name, MetricProperties parameters) {
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["parameters"] = toJson(parameters);
    events_.append(line);
}

}  // namespace platform
