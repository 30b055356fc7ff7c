#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Random.h"

namespace foundation {

// Picks items at random in proportion to their weights. Its generator is its own, seeded
// from the clock: its picks differ between players and runs, and it never draws from the
// shared match sequence.
template <class T>
class WeightedRandomBag {
public:
    struct Entry {
        double weight = 0.0;
        T item{};
        bool operator==(const Entry&) const = default;
    };

    WeightedRandomBag() : WeightedRandomBag(clockSeededDraw()) {}
    // `draw` gives uniform doubles in [0, 1); for callers that need the picks reproducible.
    explicit WeightedRandomBag(std::function<double()> draw) : rand_(std::move(draw)) {}

    // Any weight is taken, and an item may be added more than once.
    void AddEntry(T item, double weight) {
        accumulatedWeight_ += weight;
        entries_.push_back(Entry{weight, std::move(item)});
    }

    // A draw on the boundary of an entry's share picks that entry. Weight-0 entries are never
    // picked, except the first when every weight is 0. An empty bag, or a draw that rounding
    // leaves past the last share, gives T{} and removes nothing.
    T GetRandom(bool removeFromBag = false) {
        double r = rand_() * accumulatedWeight_;
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            r -= it->weight;
            if (!(r <= 0.0)) continue;
            Entry chosen = *it;
            if (removeFromBag) {
                accumulatedWeight_ -= chosen.weight;
                entries_.erase(std::find(entries_.begin(), entries_.end(), chosen));
            }
            return chosen.item;
        }
        return T{};
    }

    const std::vector<Entry>& entries() const { return entries_; }
    double accumulatedWeight() const { return accumulatedWeight_; }

private:
    static std::function<double()> clockSeededDraw() {
        const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        auto generator = std::make_shared<engine::Random>(static_cast<std::uint64_t>(now));
        return [generator] {
            // 53 random bits: the whole resolution of a double in [0, 1).
            const std::uint64_t high = generator->nextUInt() >> 5;
            const std::uint64_t low = generator->nextUInt() >> 6;
            return static_cast<double>((high << 26) | low) / 9007199254740992.0;
        };
    }

    std::vector<Entry> entries_;
    double accumulatedWeight_ = 0.0;
    std::function<double()> rand_;
};

}  // namespace foundation
