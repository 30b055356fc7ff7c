/*
 * Sends each event to three receivers: the metrics client, the engine's analytics and the
 * back-end. The track overloads first pass startEvent, which drops events while tracking is off
 * and attempts initialisation when it has not yet succeeded. They then gather their arguments into
 * one property list, and send converts it to each receiver's own value types. User properties take
 * a shorter path, straight to the metrics client and the back-end, without that gate.
 */
#include "app/services/Analytics.h"

#include <charconv>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/services/BackendInit.h"
#include "platform/metrics/EngineAnalytics.h"
#include "platform/metrics/Metrics.h"

namespace app {

namespace {

// Widens the 32-bit types to the 64-bit ones that metrics values use; the other alternatives pass
// through unchanged. The conversions are explicit so that each value lands in the intended
// alternative.
platform::MetricValue metricValue(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> platform::MetricValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>)
                return static_cast<int64_t>(v);
            else if constexpr (std::is_same_v<T, float>)
                return static_cast<double>(v);
            else
                return v;
        },
        value);
}

platform::MetricProperties metricProperties(const AnalyticsProperties& props) {
    platform::MetricProperties out;
    for (const auto& [name, value] : props) out.push_back({name, metricValue(value)});
    return out;
}

// Puts the platform entry, when enabled, ahead of the caller's entries. The vector is taken by
// value so that labels and values can be moved out of it.
AnalyticsProperties pairs(std::vector<AnalyticsProperties::Entry> entries) {
    AnalyticsProperties props;
    if (Analytics::trackPlatform) props.add("platform", Analytics::trackingPlatform);
    for (auto& [label, value] : entries) props.add(std::move(label), std::move(value));
    return props;
}

}  // namespace

Analytics& Analytics::Instance() {
    static Analytics instance;
    return instance;
}

void Analytics::setMetricsKeySource(std::function<std::string()> source) {
    metricsKeySource_ = std::move(source);
}

void Analytics::Init() {
    // Only a completed initialisation stops later calls; until then each one repeats the steps
    // below.
    if (trackingInitiated) return;
    if (platform::Metrics::installed()) platform::Metrics::current().setLoggingEnabled(false);
    trackingEnabled = true;
    trackingPlatform = "Android";
    std::string key = metricsKeySource_ ? metricsKeySource_() : std::string();
    // Without a key or an installed client trackingInitiated stays false, so the next event asks
    // the key source again. A key that becomes available late is therefore still picked up.
    if (!key.empty() && platform::Metrics::installed()) {
        platform::Metrics::current().init(key);
        trackingInitiated = true;
    }
}

// Must run before the properties are built, because Init sets trackingPlatform and the first event
// would otherwise carry the earlier value. True means that tracking is on, not that initialisation
// succeeded.
bool Analytics::startEvent() {
    if (!trackingEnabled) return false;
    if (!trackingInitiated) Init();
    return true;
}

void Analytics::track(std::string_view evt) {
    if (!startEvent()) return;
    // The false flag sends the back-end an empty parameter list, while the other two receivers
    // still get the platform entry if it is enabled.
    send(evt, pairs({}), false);
}

void Analytics::track(std::string_view evt, const AnalyticsProperties& props) {
    if (!startEvent()) return;
    // Copied because the caller's list is const and the platform entry may have to be added; here
    // it goes in after the caller's own entries.
    AnalyticsProperties all = props;
    if (trackPlatform) all.add("platform", trackingPlatform);
    send(evt, std::move(all), true);
}

void Analytics::track(std::string_view evt, std::string label, AnalyticsValue val) {
    if (!startEvent()) return;
    send(evt, pairs({{std::move(label), std::move(val)}}), true);
}

void Analytics::track(std::string_view evt, std::string label1, AnalyticsValue val1, std::string label2,
                      AnalyticsValue val2) {
    if (!startEvent()) return;
    send(evt, pairs({{std::move(label1), std::move(val1)}, {std::move(label2), std::move(val2)}}), true);
}

void Analytics::track(std::string_view evt, std::string label1, AnalyticsValue val1, std::string label2,
                      AnalyticsValue val2, std::string label3, AnalyticsValue val3) {
    if (!startEvent()) return;
    send(evt,
         pairs({{std::move(label1), std::move(val1)},
                {std::move(label2), std::move(val2)},
                {std::move(label3), std::move(val3)}}),
         true);
}

void Analytics::send(std::string_view evt, AnalyticsProperties props, bool withProperties) {
    // Sent to the client whether or not it has a key: it takes events uninitialised.
    if (platform::Metrics::installed()) platform::Metrics::current().track(evt, metricProperties(props));
    // Each receiver is checked separately, so one that is not installed does not keep the event
    // from the others.
    if (platform::EngineAnalytics::installed())
        platform::EngineAnalytics::current().customEvent(evt, metricProperties(props));
    if (withProperties)
        SendArrayToBackend(evt, props);
    else
        BackendInit::Track(evt, {});
}

void Analytics::SendArrayToBackend(std::string_view evt, const AnalyticsProperties& props) {
    // Each get_if matches only the exact type held, so at most one branch adds a parameter. An
    // int32_t of 7 becomes an integer parameter and a float of 0.5 a real one; an event with two
    // numbers and a boolean yields two parameters.
    std::vector<platform::BackendParameter> plist;
    for (const auto& [name, value] : props) {
        if (auto* d = std::get_if<double>(&value))
            plist.push_back(platform::BackendParameter::real(name, *d));
        else if (auto* f = std::get_if<float>(&value))
            plist.push_back(platform::BackendParameter::real(name, *f));
        else if (auto* l = std::get_if<int64_t>(&value))
            plist.push_back(platform::BackendParameter::integer(name, *l));
        else if (auto* i = std::get_if<int32_t>(&value))
            plist.push_back(platform::BackendParameter::integer(name, *i));
        else if (auto* s = std::get_if<std::string>(&value))
            plist.push_back(platform::BackendParameter::text(name, *s));
        // The back-end has no boolean parameter: booleans are left out.
    }
    BackendInit::Track(evt, std::move(plist));
}

void Analytics::setUserProperty(std::string_view label, bool value) {
    if (platform::Metrics::installed()) platform::Metrics::current().setUserProperty(label, value);
    // The back-end takes user properties as text, so true is sent as "True", while the metrics
    // client keeps the boolean.
    BackendInit::SetUserProperty(label, value ? "True" : "False");
}

void Analytics::setUserProperty(std::string_view label, int32_t value) {
    // Widened explicitly to the integer type that metrics values hold.
    if (platform::Metrics::installed()) platform::Metrics::current().setUserProperty(label, int64_t{value});
    BackendInit::SetUserProperty(label, std::to_string(value));
}

void Analytics::setUserProperty(std::string_view label, float value) {
    if (platform::Metrics::installed())
        platform::Metrics::current().setUserProperty(label, static_cast<double>(value));
    // The shortest text that reads back as the same float.
    char text[32];
    // Formatting the float itself gives "0.1" for 0.1f; widening it to double first would expose
    // digits such as 0.10000000149. The shortest form of a float fits well within 32 characters.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    BackendInit::SetUserProperty(label, std::string_view(text, static_cast<size_t>(end - text)));
}

void Analytics::setUserProperty(std::string_view label, std::string_view value) {
    if (platform::Metrics::installed())
        platform::Metrics::current().setUserProperty(label, std::string(value));
    BackendInit::SetUserProperty(label, value);
}

// The singleton itself stays; only the shared settings return to their defaults. With
// trackingInitiated false, the next event runs Init again, and with no key source set it finds an
// empty key.
void Analytics::resetClassState() {
    trackingInitiated = false;
    trackingEnabled = true;
    trackingPlatform = "debug";
    trackPlatform = false;
    metricsKeySource_ = nullptr;
}

}  // namespace app
