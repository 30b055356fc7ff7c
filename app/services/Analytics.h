#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/services/AnalyticsProperties.h"

namespace app {

// The one entry point for analytics events: each event goes with its properties to the product
// analytics (platform::Metrics), the engine's analytics (platform::EngineAnalytics) and the
// mobile back-end (through BackendInit::Track). The mobile back-end takes only number and text
// properties and hears nothing before it is initialised. A back-end that is not installed is
// skipped. Main thread only.
class Analytics {
public:
    // The product-analytics client has been initialised with a key.
    static inline bool trackingInitiated = false;
    // Master switch; Init sets it again.
    static inline bool trackingEnabled = true;
    static inline std::string trackingPlatform = "debug";
    // When set, every event carries "platform" = trackingPlatform.
    static inline bool trackPlatform = false;

    // Unused; kept for callers that expect an instance.
    static Analytics& Instance();

    // Where Init gets the product's analytics key: the start-up points it at the service
    // settings. The key is handed to the client only, never logged or written.
    static void setMetricsKeySource(std::function<std::string()> source);

    // Initialises the product-analytics client once. Without a key the client stays
    // uninitialised and Init runs again at the next event.
    static void Init();

    // Each form does nothing while tracking is off. The pair forms throw std::invalid_argument
    // when a label is given twice, before anything is sent.
    static void track(std::string_view evt);
    static void track(std::string_view evt, const AnalyticsProperties& props);
    static void track(std::string_view evt, std::string label, AnalyticsValue val);
    static void track(std::string_view evt, std::string label1, AnalyticsValue val1, std::string label2,
                      AnalyticsValue val2);
    static void track(std::string_view evt, std::string label1, AnalyticsValue val1, std::string label2,
                      AnalyticsValue val2, std::string label3, AnalyticsValue val3);

    // The mobile back-end's share of an event: numbers and text only, in the properties' order.
    static void SendArrayToBackend(std::string_view evt, const AnalyticsProperties& props);

    // Typed on the product-analytics client; as text on the mobile back-end.
    static void setUserProperty(std::string_view label, bool value);
    static void setUserProperty(std::string_view label, int32_t value);
    static void setUserProperty(std::string_view label, float value);
    static void setUserProperty(std::string_view label, std::string_view value);
    // Text, not the bool that a bare pointer would otherwise pick.
    static void setUserProperty(std::string_view label, const char* value) {
        setUserProperty(label, std::string_view(value));
    }

    // Back to the state before first use, for tests, which make many first uses in one process.
    static void resetClassState();

private:
    // False while tracking is off; otherwise initialises the client when it still has no key.
    static bool startEvent();
    static void send(std::string_view evt, AnalyticsProperties props, bool withProperties);

    static inline std::function<std::string()> metricsKeySource_;
};

}  // namespace app
