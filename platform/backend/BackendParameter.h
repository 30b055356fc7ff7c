#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// One typed parameter of a back-end analytics event. The back-end takes only these three types;
// the order of an event's parameters is kept.
struct BackendParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;

    static BackendParameter integer(std::string name, int64_t v) { return {std::move(name), v}; }
    static BackendParameter real(std::string name, double v) { return {std::move(name), v}; }
    static BackendParameter text(std::string name, std::string v) { return {std::move(name), std::move(v)}; }

    bool operator==(const BackendParameter&) const = default;
};

}  // namespace platform
