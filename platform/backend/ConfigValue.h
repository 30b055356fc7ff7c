#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace platform {

// A remote-configuration value as it was set: a default from the app or a value from the
// fetched file. Reads convert it to the type asked for (RemoteValue).
using ConfigValue = std::variant<bool, int64_t, double, std::string>;
// Keys are case-sensitive.
using ConfigValues = std::map<std::string, ConfigValue>;

}  // namespace platform
