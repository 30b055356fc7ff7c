/*
 * Checks SHA-256 digests of known inputs, then the 128-bit hash cut from them and its text form.
 * The digest tests come first in meaning: the 32 digits expected of the short hash are the leading
 * half of the digest listed for the same input, and parsing is checked against a hash computed
 * from content.
 */
#include "engine/net/Hash128.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace engine {
namespace {

// Writes the high four bits of a byte before the low four, so 0xba becomes "ba" and 32 bytes give
// 64 digits, in the order the expected digests are written.
std::string hex(const std::array<uint8_t, 32>& d) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : d) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

TEST(Sha256Test, MatchesPublishedVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // 55, 56 and 64 bytes: the padding boundaries
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    // A failure names the input by its length, since one input is a million characters long.
    for (const auto& c : cases)
        EXPECT_EQ(hex(Hash128::sha256(c.input)), c.digest) << c.input.size() << " bytes";
}

TEST(Hash128Test, IsTheFirstHalfOfSha256AsLowercaseHex) {
    EXPECT_EQ(Hash128::ofContent("abc").toHex(), "ba7816bf8f01cfea414140de5dae2223");
    EXPECT_EQ(Hash128::zero().toHex(), std::string(32, '0'));
    EXPECT_TRUE(Hash128::zero().isZero());
    EXPECT_FALSE(Hash128::ofContent("").isZero());
}

TEST(Hash128Test, ParsesExactlyThirtyTwoHexDigits) {
    auto upper = Hash128::fromHex("BA7816BF8F01CFEA414140DE5DAE2223");
    ASSERT_TRUE(upper);
    EXPECT_EQ(*upper, Hash128::ofContent("abc"));
    // One digit short, one too many, a letter past f, and a leading space that keeps the length at
    // 32, so a length check alone would let the last two through.
    for (const char* bad : {"", "ba7816bf8f01cfea414140de5dae222", "ba7816bf8f01cfea414140de5dae22230",
                            "ga7816bf8f01cfea414140de5dae2223", " a7816bf8f01cfea414140de5dae2223"})
        EXPECT_FALSE(Hash128::fromHex(bad)) << bad;
}

}  // namespace
}  // namespace engine
