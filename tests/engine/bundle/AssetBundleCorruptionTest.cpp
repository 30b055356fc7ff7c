/*
 * Feeds 10000 randomly damaged copies of a valid bundle to AssetBundle::parse and checks that a
 * copy is either refused with AssetBundleError or read with plausible content. One Mutator serves
 * the whole run and changes the bytes in place, one to three edits per copy. Its state carries
 * over between rounds, so repeating a failing mutation means replaying the earlier ones from the
 * same seed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleError.h"
#include "engine/bundle/BundleFormat.h"
#include "tests/engine/bundle/BundleSamples.h"

namespace engine {
namespace {

// A fixed-seed generator of our own, so the same mutations run on every build.
class Mutator {
public:
    explicit Mutator(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        state_ += 0x9e3779b97f4a7c15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. For n of 0 it returns 0 without drawing a number, which avoids a division
    // by zero on an emptied string.
    size_t below(size_t n) { return n ? size_t(next() % n) : 0; }

    void mutate(std::string& b) {
        switch (below(6)) {
            case 0:
                if (!b.empty()) b[below(b.size())] ^= char(1 << below(8));
                break;
            case 1:
                b.resize(below(b.size()));
                break;
            case 2:
                b.insert(below(b.size() + 1), 1, char(next()));
                break;
            case 3:
                if (!b.empty()) b.erase(below(b.size()), 1 + below(4));
                break;
            case 4: {
                // A length or offset field of the header or table set to something nearby or wild.
                const size_t fields = (b.size() - BundleFormat::headerSize) / 4;
                size_t at = below(2) ? 12 + 4 * below(2)
                                     : BundleFormat::headerSize + 4 * below(std::min<size_t>(fields, 20));
                if (at + 4 > b.size()) break;
                // Either any 32-bit value or one from -32 to 31. It is added byte by byte with no
                // carry, so -1 turns 05 00 00 00 into 04 ff ff ff.
                uint32_t v = below(2) ? uint32_t(next()) : uint32_t(int32_t(below(64)) - 32);
                for (int i = 0; i < 4; ++i) b[at + i] = char(uint8_t(b[at + i]) + ((v >> (8 * i)) & 0xff));
                break;
            }
            default:
                if (!b.empty()) b[below(b.size())] = char(next());
                break;
        }
    }

private:
    uint64_t state_;
};

// Every mutation is either rejected with our error or read completely; nothing else escapes, and
// the sanitizers watch for reads out of bounds and oversized allocations.
TEST(AssetBundleCorruptionTest, RandomMutationsAreRejectedOrReadWhole) {
    const std::string good = test::sampleBundle();
    Mutator m(20261227);
    int rejected = 0, accepted = 0;
    for (int i = 0; i < 10000; ++i) {
        std::string bytes = good;
        const size_t edits = 1 + m.below(3);
        for (size_t k = 0; k < edits; ++k) m.mutate(bytes);
        try {
            AssetBundle b = AssetBundle::parse(bytes);
            ++accepted;
            size_t total = 0;
            for (const auto& r : b.records()) total += r.name.size() + r.value.dump().size();
            for (const auto& p : b.pictures()) total += p.png.size();
            EXPECT_LE(total, bytes.size() * 2) << "mutation " << i;
            // The sample holds four records and one picture, so a copy that parses must still show
            // all five entries.
            EXPECT_EQ(b.records().size() + b.pictures().size(), 5u) << "mutation " << i;
        } catch (const AssetBundleError&) {
            ++rejected;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "mutation " << i << " escaped as " << e.what();
        }
    }
    EXPECT_GT(rejected, 9000);
    EXPECT_GT(accepted, 0) << "no mutation of record content survived; the test lost its reach";
}

}  // namespace
}  // namespace engine
