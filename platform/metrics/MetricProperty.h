#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// A typed property of a product-analytics or engine-analytics event. Unlike the back-end,
// these keep booleans. A 32-bit int becomes int64 and a float becomes double.
using MetricValue = std::variant<bool, int64_t, double, std::string>;

struct MetricProperty {
    std::string name;
    MetricValue value;

    bool operator==(const MetricProperty&) const = default;

    // {"name":…, "type":"bool"|"int64"|"double"|"text", "value":…}. JSON has no NaN or infinity:
    // such a double is written as null, with its type kept.
    nlohmann::ordered_json toJson() const;
};

// In the order the caller gave them.
using MetricProperties = std::vector<MetricProperty>;

nlohmann::ordered_json toJson(const MetricProperties& properties);

}  // namespace platform
