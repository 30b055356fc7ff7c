#pragma once

#include <cstdint>

#include "engine/base/Random.h"

namespace platform {

// The random sequence that every player of a match shares: the engine's generator (our own
// formulas, the same on every build) seeded by the match seed, drawn from nowhere else.
class SharedRandom {
public:
    // The seed of the sequence drawn while no match is being played.
    static constexpr uint64_t noMatchSeed = 0;

    explicit SharedRandom(uint64_t seed = noMatchSeed);

    // Starts the sequence of `seed` from its beginning.
    void reseed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // Uniform in [0, 1); never 1.
    float value();
    // Uniform in [min, max); never max. min when max <= min.
    int range(int min, int max);
    // min + (max - min) * value().
    float range(float min, float max);

private:
    uint64_t seed_ = noMatchSeed;
    engine::Random generator_;
};

}  // namespace platform
