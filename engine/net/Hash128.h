#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit content hash: the first 128 bits of the content's SHA-256. It names one version of
// a download in the cache and one version of a bundle in a manifest. Its text form is 32
// lowercase hexadecimal digits; the zero hash means "no version recorded".
class Hash128 {
public:
    Hash128() = default;
    explicit Hash128(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

    static Hash128 zero() { return {}; }
    static Hash128 ofContent(std::string_view bytes);
    // The full SHA-256 digest (OpenSSL's libcrypto) that ofContent is cut from.
    static std::array<uint8_t, 32> sha256(std::string_view bytes);
    // Exactly 32 hexadecimal digits (either case); anything else gives nullopt.
    static std::optional<Hash128> fromHex(std::string_view text);

    std::string toHex() const;
    bool isZero() const { return bytes_ == std::array<uint8_t, 16>{}; }
    const std::array<uint8_t, 16>& bytes() const { return bytes_; }

    auto operator<=>(const Hash128&) const = default;

private:
    std::array<uint8_t, 16> bytes_{};
};

}  // namespace engine
