#include "engine/net/Hash128.h"

#include <algorithm>

#include "engine/net/Sha256.h"

namespace engine {

Hash128 Hash128::ofContent(std::string_view bytes) {
    Sha256::Digest digest = Sha256::of(bytes);
    std::array<uint8_t, 16> first{};
    std::copy_n(digest.begin(), first.size(), first.begin());
    return Hash128(first);
}

static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Hash128> Hash128::fromHex(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        int hi = hexValue(text[2 * i]);
        int lo = hexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = uint8_t(hi * 16 + lo);
    }
    return Hash128(bytes);
}

std::string Hash128::toHex() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (uint8_t b : bytes_) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

}  // namespace engine
