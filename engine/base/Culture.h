#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Numbers as the player sees them ("1,234.50") and as outside input is read. Both are fixed
// and independent of the process locale: a German desktop must not turn "1.5" into 15.
class Culture {
public:
    // "1,234,567", "-1,234".
    static std::string formatInt(long long value);

    // Exactly `places` decimals (negative counts as 0), rounded half away from zero on the
    // shortest decimal text of the value, so 0.45f shows as "0.5" with one place even though the
    // binary value is a little below 0.45. A result that rounds to zero has no sign.
    // Non-finite values read "NaN", "Infinity", "-Infinity".
    static std::string formatFixed(double value, int places, bool thousands = true);
    static std::string formatFixed(float value, int places, bool thousands = true);

    // Strict, invariant parsing of outside input. Surrounding spaces, tabs, CR and LF are ignored;
    // an optional sign, digits with at most one '.', and for the floating forms an exponent.
    // No thousands separators, hex, "inf" or "nan"; a value too large for the type is rejected,
    // one too small to represent reads as zero.
    static std::optional<double> parseDouble(std::string_view text);
    static std::optional<float> parseFloat(std::string_view text);
    // Only an optional sign and digits.
    static std::optional<long long> parseInt64(std::string_view text);
    static std::optional<int> parseInt(std::string_view text);
};

}  // namespace engine
