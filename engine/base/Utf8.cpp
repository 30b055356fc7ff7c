/*
 * Converts between UTF-8 bytes and code points. decode calls next until the index reaches the end,
 * which terminates because next moves forward at least one byte even on failure; encode calls
 * append for each code point.
 */
#include "engine/base/Utf8.h"

namespace engine {

// The index must be below s.size() on entry, since the lead byte is read unchecked.
std::optional<char32_t> Utf8::next(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end counts as malformed: with size 5, a three-byte lead at 3 gives
    // 3 + 2 >= 5. A plain ASCII byte cannot trip the length test.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return std::nullopt;
    }
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return std::nullopt;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Indexed by extra. C0 80 decodes to 0, below the two-byte minimum 0x80, so the overlong form
    // is refused.
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return std::nullopt;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

std::u32string Utf8::decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size())
        if (auto cp = next(s, i)) out.push_back(*cp);
    return out;
}

void Utf8::append(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) append(c, out);
    return out;
}

}  // namespace engine
