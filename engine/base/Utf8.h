#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 as the engine reads and writes it: strict decoding (no overlong forms, no surrogates,
// nothing past U+10FFFF), so text from outside cannot smuggle in a code point twice encoded.
class Utf8 {
public:
    // The code point that starts at `i`, moving `i` past it; empty for a malformed byte, moving
    // `i` past that one byte, so a caller can skip it or show a replacement and go on.
    static std::optional<char32_t> next(std::string_view s, size_t& i);
    // Every well-formed code point; malformed bytes are dropped.
    static std::u32string decode(std::string_view s);
    static void append(char32_t c, std::string& out);
    static std::string encode(std::u32string_view s);
};

}  // namespace engine
