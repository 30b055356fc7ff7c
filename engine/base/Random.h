#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// The engine's pseudo-random generator. Every formula is ours, so a seeded sequence is the same
// on every compiler and standard library: shared match seeds and replays depend on that.
// Not for anything secret.
class Random {
public:
    // The generator's whole state; restoring it replays the sequence from that point.
    struct State {
        std::array<uint32_t, 4> words{};
        bool operator==(const State&) const = default;
    };

    static constexpr uint64_t defaultSeed = 0x5EED'CA4D'5EED'CA4DULL;

    Random();
    explicit Random(uint64_t seed);

    void setSeed(uint64_t seed);

    // Raw 32 random bits.
    uint32_t nextUInt();
    // Uniform in [0, 1); never 1.
    float value();
    // Uniform in [min, max); returns min when max <= min. Exact for every int span.
    int range(int min, int max);
    // min + (max - min) * value(). Float rounding can land on max for some spans.
    float range(float min, float max);

    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();

    State state() const { return state_; }
    // Throws std::invalid_argument for the all-zero state, which the generator can never leave.
    void setState(const State& state);

    // The engine's generator: one per process, used from the main thread only.
    static Random& shared();
    static void seedShared(uint64_t seed);

private:
    State state_;
};

}  // namespace engine
