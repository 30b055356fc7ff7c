/*
 * Scores the newest card of a pegging count by walking back from it through the ranks played. Both
 * functions only read the span and keep no state, so neither depends on the other.
 */
#include "games/cribbage/CribbagePegging.h"

#include <algorithm>
#include <array>

namespace cribbage {

int peggingPairLength(std::span<const cards::Card::Value> played) {
    if (played.size() < 2) return 0;
    const cards::Card::Value last = played.back();
    int equal = 0;
    for (auto it = played.rbegin() + 1; it != played.rend() && *it == last; ++it) ++equal;
    return equal;
}

int peggingRunLength(std::span<const cards::Card::Value> played) {
    if (played.size() < 3) return 0;
    // Ranks seen walking back; a repeat ends every longer run.
    std::array<bool, 14> seen{};
    int lowest = 14;
    int highest = 0;
    int best = 0;
    int collected = 0;
    // The walk goes on past a gap, as an older card may fill it: in 5, 4, 3, 6 the last three span
    // 3 instead of 2, but all four span 3 as well, which gives 4.
    for (auto it = played.rbegin(); it != played.rend(); ++it) {
        const int rank = static_cast<int>(*it);
        if (rank < 1 || rank > 13 || seen[static_cast<std::size_t>(rank)]) break;
        seen[static_cast<std::size_t>(rank)] = true;
        ++collected;
        lowest = std::min(lowest, rank);
        highest = std::max(highest, rank);
        // Distinct ranks spanning exactly their count are consecutive.
        if (collected >= 3 && highest - lowest == collected - 1) best = collected;
    }
    return best;
}

}  // namespace cribbage
