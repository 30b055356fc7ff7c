#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// SHA-256 (FIPS 180-4), incremental. Content digests of downloads and bundles are built on it.
class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    void update(std::string_view bytes);
    // Finishes the digest; the object must not be updated afterwards.
    Digest finish();

    static Digest of(std::string_view bytes);

private:
    void compress(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;
    uint64_t totalBytes_ = 0;
};

}  // namespace engine
