#include "platform/metrics/MetricProperty.h"

namespace platform {

nlohmann::ordered_json MetricProperty::toJson() const {
    nlohmann::ordered_json j;
    j["name"] = name;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                j["type"] = "bool";
            else if constexpr (std::is_same_v<T, int64_t>)
                j["type"] = "int64";
            else if constexpr (std::is_same_v<T, double>)
                j["type"] = "double";
            else
                j["type"] = "text";
            j["value"] = v;
        },
        value);
    return j;
}

nlohmann::ordered_json toJson(const MetricProperties& properties) {
    auto out = nlohmann::ordered_json::array();
    for (const auto& p : properties) out.push_back(p.toJson());
    return out;
}

}  // namespace platform
