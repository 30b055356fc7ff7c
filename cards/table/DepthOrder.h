#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace cards {

// The drawing order of things on the table, far to near: the sorters' one rule.
//
// Items of one group (the cards of one pile) keep their group order (their landing position);
// otherwise the farther item is drawn first, depths within the tolerance of each other counting
// as one layer, and within a layer the current sibling order stands. A pairwise comparison with a
// depth tolerance is no ordering (a ~ b and b ~ c do not give a ~ c, and a pile's order can
// contradict the depths), so a sort on it may give any order or worse; this order is a proper
// key that keeps every one of those relations the input allows.
class DepthOrder {
public:
    // Depths that differ by at most this much count as one layer.
    static constexpr float depthTolerance = 0.1f;

    struct Item {
        // Items with the same group are ordered by position; 0 is a group too (cards in no pile).
        uintptr_t group = 0;
        int position = 0;
        // World z: larger is farther from the viewer.
        float depth = 0.0f;
        int sibling = 0;
    };

    // The item indexes in drawing order. Ties left after every rule keep the input order.
    static std::vector<int> sort(std::span<const Item> items);
    // No groups: by depth layer, then sibling order.
    static std::vector<int> sortByDepth(std::span<const Item> items);
};

}  // namespace cards
