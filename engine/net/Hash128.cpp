#include "engine/net/Hash128.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

std::array<uint8_t, 32> Hash128::sha256(std::string_view bytes) {
    std::array<uint8_t, 32> digest{};
    unsigned int length = 0;
    // EVP_Digest only fails when libcrypto cannot allocate or lacks the algorithm; a zero digest
    // would then name every download alike, so that is an error, not a value.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size())
        throw std::runtime_error("SHA-256 digest failed in libcrypto");
    return digest;
}

Hash128 Hash128::ofContent(std::string_view bytes) {
    std::array<uint8_t, 32> digest = sha256(bytes);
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
