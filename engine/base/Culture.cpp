#include "engine/base/Culture.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace engine {

namespace {

std::string groupThousands(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// `scientific` is std::to_chars' shortest scientific text of a finite value, e.g. "-4.5e-01".
std::string fixedFromScientific(std::string_view scientific, bool negative, int places, bool thousands) {
    if (places < 0) places = 0;

    size_t ePos = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, ePos);
    int exponent = 0;
    std::string_view expText = scientific.substr(ePos + 1);
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;

    // Digits before the decimal point; pad so there is at least one, and one digit past the
    // last kept place to decide the rounding.
    long long point = static_cast<long long>(exponent) + 1;
    if (point < 1) {
        digits.insert(0, static_cast<size_t>(1 - point), '0');
        point = 1;
    }
    const auto keep = static_cast<size_t>(point + places);
    if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');

    // The text is the shortest that reads back as the value, so a first dropped digit of 5 or
    // more is a half or above: round the magnitude up.
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        size_t i = keep;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++point;
        } else {
            ++digits[i - 1];
        }
    }

    std::string_view integer(digits.data(), static_cast<size_t>(point));
    while (integer.size() > 1 && integer.front() == '0') integer.remove_prefix(1);
    std::string_view fraction(digits.data() + point, digits.size() - static_cast<size_t>(point));

    std::string out;
    if (negative && digits.find_first_not_of('0') != std::string::npos) out += '-';
    out += thousands ? groupThousands(integer) : std::string(integer);
    if (places > 0) {
        out += '.';
        out += fraction;
    }
    return out;
}

template <typename T>
std::string formatFloating(T value, int places, bool thousands) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return fixedFromScientific(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)),
                               std::signbit(value), places, thousands);
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the accepted grammar before std::from_chars sees the text: from_chars would read
// "inf", "nan" and a partial prefix of junk. Returns the text without a leading '+', which
// from_chars does not accept, and reports whether the value may be below 1 in magnitude (used to
// tell underflow from overflow).
struct Checked {
    bool ok = false;
    std::string_view text;
    bool belowOne = false;
};

Checked checkFloating(std::string_view text) {
    text = trim(text);
    Checked checked;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t signEnd = i;

    // Decimal magnitude of the value: the count of digits before the point, less the leading
    // zeros, plus the exponent. Saturated, since only its sign matters.
    long long magnitude = 0;
    bool sawPoint = false, sawDigit = false, sawNonZero = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) {
            sawDigit = true;
            if (c != '0') sawNonZero = true;
            if (!sawPoint && sawNonZero)
                ++magnitude;
            else if (sawPoint && !sawNonZero)
                --magnitude;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit) return checked;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        long long exponent = 0;
        bool sawExponentDigit = false;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            sawExponentDigit = true;
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (!sawExponentDigit) return checked;
        magnitude += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) return checked;

    checked.ok = true;
    checked.text = text[0] == '+' ? text.substr(signEnd) : text;
    checked.belowOne = magnitude <= 0;
    return checked;
}

template <typename T>
std::optional<T> parseFloating(std::string_view input) {
    Checked checked = checkFloating(input);
    if (!checked.ok) return std::nullopt;
    const char* end = checked.text.data() + checked.text.size();
    T value{};
    auto result = std::from_chars(checked.text.data(), end, value, std::chars_format::general);
    if (result.ptr != end) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        if (!checked.belowOne) return std::nullopt;
        return checked.text[0] == '-' ? -T(0) : T(0);
    }
    if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> parseInteger(std::string_view input) {
    std::string_view text = trim(input);
    bool hasSign = !text.empty() && (text[0] == '+' || text[0] == '-');
    std::string_view digits = hasSign ? text.substr(1) : text;
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!isDigit(c)) return std::nullopt;
    // from_chars reads a '-' itself but not a '+'.
    if (text[0] == '+') text = digits;
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

std::string Culture::formatInt(long long value) {
    // Negate in unsigned arithmetic: -LLONG_MIN does not fit in a long long.
    auto magnitude = static_cast<unsigned long long>(value);
    if (value < 0) magnitude = 0ULL - magnitude;
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string out = value < 0 ? "-" : "";
    out += groupThousands(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    return out;
}

std::string Culture::formatFixed(double value, int places, bool thousands) {
    return formatFloating(value, places, thousands);
}

std::string Culture::formatFixed(float value, int places, bool thousands) {
    return formatFloating(value, places, thousands);
}

std::optional<double> Culture::parseDouble(std::string_view text) { return parseFloating<double>(text); }

std::optional<float> Culture::parseFloat(std::string_view text) { return parseFloating<float>(text); }

std::optional<long long> Culture::parseInt64(std::string_view text) { return parseInteger<long long>(text); }

std::optional<int> Culture::parseInt(std::string_view text) { return parseInteger<int>(text); }

}  // namespace engine
