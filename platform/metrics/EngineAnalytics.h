#pragma once

#include <memory>
#include <string_view>

#include "platform/metrics/MetricProperty.h"

namespace platform {

// The engine's own analytics: custom events with a parameter dictionary. Main thread only.
class EngineAnalytics {
public:
    virtual ~EngineAnalytics() = default;

    // Parameters in the caller's order; a name given twice is the caller's mistake and is kept.
    virtual void customEvent(std::string_view name, MetricProperties parameters = {}) = 0;

    // The analytics the system uses; install() replaces it (nullptr removes it).
    static void install(std::shared_ptr<EngineAnalytics> analytics);
    // Throws std::logic_error when none is installed.
    static EngineAnalytics& current();
    static bool installed();
};

}  // namespace platform
