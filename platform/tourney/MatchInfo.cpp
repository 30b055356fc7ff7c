/*
 * Reads a decimal amount from left to right into whole hundredths with integer arithmetic alone,
 * so no rounding enters.
 */
#include "platform/tourney/MatchInfo.h"

#include <limits>

namespace platform {

std::optional<int64_t> MatchInfo::hundredthsOf(std::string_view text) {
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

    size_t i = 0;
    int64_t whole = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        int64_t digit = text[i] - '0';
        // Tested before multiplying, since signed overflow is undefined: after 922337203685477580
        // a digit 7 still fits, an 8 does not.
        if (whole > (most - digit) / 10) return std::nullopt;
        whole = whole * 10 + digit;
    }
    if (i == 0) return std::nullopt;

    int64_t cents = 0;
    if (i < text.size()) {
        if (text[i++] != '.') return std::nullopt;
        const size_t first = i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            if (i - first < 2) cents = cents * 10 + (text[i] - '0');
        }
        if (i == first || i != text.size()) return std::nullopt;
        // A lone digit after the point counts tenths: "1.5" gives 5, then 50.
        if (i - first == 1) cents *= 10;
    }
    if (whole > (most - cents) / 100) return std::nullopt;
    return whole * 100 + cents;
}

}  // namespace platform
