/*
 * Converts typed properties to JSON; a list becomes an array rather than an object, so order and
 * repeated names survive.
 */
#include "platform/metrics/MetricProperty.h"

#include "platform/os/TypedJson.h"

namespace platform {

nlohmann::ordered_json MetricProperty::toJson() const { return typedJson(name, value); }

nlohmann::ordered_json toJson(const MetricProperties& properties) {
    auto out = nlohmann::ordered_json::array();
    for (const auto& p : properties) out.push_back(p.toJson());
    return out;
}

}  // namespace platform
