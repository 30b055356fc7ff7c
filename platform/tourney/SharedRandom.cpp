/*
 * Hands every draw to one generator, so players stay in step only if they make the same calls in
 * the same order.
 */
#include "platform/tourney/SharedRandom.h"

namespace platform {

SharedRandom::SharedRandom(uint64_t seed) { reseed(seed); }

void SharedRandom::reseed(uint64_t seed) {
    seed_ = seed;
    generator_.setSeed(seed);
}

float SharedRandom::value() { return generator_.value(); }

int SharedRandom::range(int min, int max) { return generator_.range(min, max); }

float SharedRandom::range(float min, float max) { return generator_.range(min, max); }

}  // namespace platform
