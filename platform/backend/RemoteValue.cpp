/*
 * Converts a stored configuration value to whichever type the caller asks for. Each reader tries
 * bool, integer and double in turn and treats what remains as text, so the final std::get cannot
 * meet another type. Numbers that cannot be converted give zero rather than an error.
 */
#include "platform/backend/RemoteValue.h"

#include <charconv>
#include <cmath>

#include "engine/base/Culture.h"

namespace platform {

namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

int64_t truncated(double v) {
    // 2^63 is exactly representable; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // Tested before the cast, because converting an out-of-range double to an integer is
    // undefined. The lower bound is inclusive as -2^63 itself fits.
    if (!std::isfinite(v) || v >= limit || v < -limit) return 0;
    // Drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<int64_t>(v);
}

}  // namespace

const char* valueSourceName(ValueSource source) {
    switch (source) {
        case ValueSource::Static:
            return "static";
        case ValueSource::Default:
            return "default";
        case ValueSource::Remote:
            return "remote";
    }
    return "?";
}

bool RemoteValue::asBool() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    if (auto* i = std::get_if<int64_t>(&value_)) return *i != 0;
    if (auto* d = std::get_if<double>(&value_)) return *d != 0.0 && !std::isnan(*d);
    std::string t = lowered(std::get<std::string>(value_));
    // Any other text is false, so the text "2" is false while the integer 2 is true.
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

int64_t RemoteValue::asInt64() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
    if (auto* i = std::get_if<int64_t>(&value_)) return *i;
    if (auto* d = std::get_if<double>(&value_)) return truncated(*d);
    const std::string& t = std::get<std::string>(value_);
    // Tried before the double, which is exact for all whole numbers only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (auto i = engine::Culture::parseInt64(t)) return *i;
    if (auto d = engine::Culture::parseDouble(t)) return truncated(*d);
    return 0;
}

double RemoteValue::asDouble() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b ? 1.0 : 0.0;
    if (auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&value_)) return *d;
    return engine::Culture::parseDouble(std::get<std::string>(value_)).value_or(0.0);
}

std::string RemoteValue::asText() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&value_)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value_)) {
        char buf[64];
        // Writes the shortest text that reads back as the same double, such as 0.5, in any locale.
        // It adds no terminator, so res.ptr marks the end.
        auto res = std::to_chars(buf, buf + sizeof buf, *d);
        return std::string(buf, res.ptr);
    }
    return std::get<std::string>(value_);
}

}  // namespace platform
