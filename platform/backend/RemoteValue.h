#pragma once

#include <cstdint>
#include <string>

#include "platform/backend/ConfigValue.h"

namespace platform {

// Where a remote-configuration read got its value: the fetched and activated file, the app's
// defaults, or neither (a static value: false, 0, 0.0 or empty text).
enum class ValueSource { Static, Default, Remote };

const char* valueSourceName(ValueSource source);

// The answer to one remote-configuration read, convertible to each type. Conversions never
// throw: text that does not read as the type asked for gives that type's zero. Numbers in text
// are read invariantly ("0.5", never "0,5").
class RemoteValue {
public:
    RemoteValue() = default;
    RemoteValue(ConfigValue value, ValueSource source) : value_(std::move(value)), source_(source) {}

    ValueSource source() const { return source_; }
    const ConfigValue& raw() const { return value_; }

    // Text is true for "1", "true", "t", "yes", "y", "on" in any letter case; numbers for non-zero.
    bool asBool() const;
    // Decimals are cut toward zero; out-of-range and non-finite values give 0.
    int64_t asInt64() const;
    double asDouble() const;
    // Booleans as "true"/"false", numbers in their shortest exact decimal form.
    std::string asText() const;

private:
    ConfigValue value_ = std::string();
    ValueSource source_ = ValueSource::Static;
};

}  // namespace platform
