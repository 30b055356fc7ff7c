#pragma once

#include <memory>
#include <string_view>

#include "platform/metrics/MetricProperty.h"

namespace platform {

// The product-analytics client, keyed per product. Main thread only.
class Metrics {
public:
    virtual ~Metrics() = default;

    // The client's own diagnostic lines in the engine's log.
    virtual void setLoggingEnabled(bool enabled) = 0;
    // An empty key leaves the client uninitialised; events are still taken. The key is kept
    // only in memory, never logged or written.
    virtual void init(std::string_view apiKey) = 0;
    virtual bool initialised() const = 0;
    virtual void track(std::string_view event, MetricProperties properties = {}) = 0;
    virtual void setUserProperty(std::string_view name, MetricValue value) = 0;

    // The client the system uses; install() replaces it (nullptr removes it).
    static void install(std::shared_ptr<Metrics> metrics);
    // Throws std::logic_error when none is installed.
    static Metrics& current();
    static bool installed();
};

}  // namespace platform
