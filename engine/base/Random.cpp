#include "engine/base/Random.h"

#include <cmath>
#include <stdexcept>

namespace engine {

// xoshiro128** (Blackman and Vigna), 128 bits of state, seeded through splitmix64 so that
// neighbouring seeds give unrelated streams and the state is never all zero.
namespace {

uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random() : Random(defaultSeed) {}

Random::Random(uint64_t seed) { setSeed(seed); }

void Random::setSeed(uint64_t seed) {
    // splitmix64 is a bijection of its counter, so two consecutive outputs are never both zero.
    uint64_t a = splitmix64(seed);
    uint64_t b = splitmix64(seed);
    state_.words = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                    static_cast<uint32_t>(b >> 32)};
}

uint32_t Random::nextUInt() {
    auto& s = state_.words;
    const uint32_t result = rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly, so the product is never rounded up to 1.
    return static_cast<float>(nextUInt() >> 8) * (1.0f / 16777216.0f);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // The span of any two ints fits in 32 unsigned bits; widen before subtracting.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Lemire's multiply-and-reject: the high word is the result, the low word tells whether this
    // draw falls in the short tail that would make some results more likely than others.
    uint64_t m = static_cast<uint64_t>(nextUInt()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(nextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        Vec3 p = insideUnitSphere();
        // Points near the centre lose direction precision when scaled up to the surface.
        float sqr = p.sqrMagnitude();
        if (sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

void Random::setState(const State& state) {
    if (state.words == std::array<uint32_t, 4>{})
        throw std::invalid_argument("Random state must not be all zero");
    state_ = state;
}

Random& Random::shared() {
    static Random generator;
    return generator;
}

void Random::seedShared(uint64_t seed) { shared().setSeed(seed); }

}  // namespace engine
