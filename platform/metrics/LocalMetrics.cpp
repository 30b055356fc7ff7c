/*
 * Writes events and user properties as JSON lines to one shared record file. init() only sets a
 * flag; track() and setUserProperty() write whether or not it was called.
 */
#include "platform/metrics/LocalMetrics.h"

#include "engine/base/Log.h"

namespace platform {

LocalMetrics::LocalMetrics(std::filesystem::path eventsFile) : events_(std::move(eventsFile)) {}

void LocalMetrics::init(std::string_view apiKey) {
    if (apiKey.empty()) {
        if (logging_)
            engine::Log::warning("Product analytics: no API key given; the client stays uninitialised");
        // Returning here leaves the flag alone, so an earlier init() with a key stays in force.
        return;
    }
    initialised_ = true;
    if (logging_) engine::Log::info("Product analytics: initialised");
}

void LocalMetrics::track(std::string_view event, MetricProperties properties) {
    nlohmann::ordered_json line;
    line["event"] = std::string(event);
    line["properties"] = toJson(properties);
    events_.append(line);
    if (logging_) engine::Log::info("Product analytics: event '" + std::string(event) + "'");
}

void LocalMetrics::setUserProperty(std::string_view name, MetricValue value) {
    // Built through MetricProperty so that type and value are encoded as in event properties.
    auto j = MetricProperty{std::string(name), std::move(value)}.toJson();
    nlohmann::ordered_json line;
    line["userProperty"] = j["name"];
    line["type"] = j["type"];
    line["value"] = j["value"];
    events_.append(line);
}

}  // namespace platform
