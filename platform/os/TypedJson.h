#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

namespace platform {

// {"name": ..., "type": "bool"|"int64"|"double"|"text", "value": ...}: the analytics stand-ins
// write every typed parameter this way, so a reader never guesses a number's type.
template <class... Types>
nlohmann::ordered_json typedJson(const std::string& name, const std::variant<Types...>& value) {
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

}  // namespace platform
