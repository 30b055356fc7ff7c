#pragma once

#include <charconv>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// One value of a match's rule table: a number or a text, kept as the match file gave it so
// that every player of the match reads the same value. Games parse texts with the engine's
// invariant Culture; numbers are doubles.
class RuleValue {
public:
    RuleValue() : value_(0.0) {}
    static RuleValue number(double n) { return RuleValue(n); }
    static RuleValue text(std::string t) { return RuleValue(std::move(t)); }

    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    // 0 for a text; the text is empty for a number.
    double asNumber() const { return isNumber() ? std::get<double>(value_) : 0.0; }
    const std::string& asText() const {
        static const std::string none;
        return isText() ? std::get<std::string>(value_) : none;
    }

    // A text as it is; a number in the shortest form that reads back as the same double
    // ("300", "0.1", "1e+21"), which is the same on every machine.
    std::string toText() const {
        if (isText()) return asText();
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, asNumber());
        return ec == std::errc() ? std::string(buffer, end) : std::string();
    }

    bool operator==(const RuleValue&) const = default;

private:
    explicit RuleValue(double n) : value_(n) {}
    explicit RuleValue(std::string t) : value_(std::move(t)) {}

    std::variant<double, std::string> value_;
};

}  // namespace platform
