#include "cards/table/DepthOrder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace cards {

namespace {

// A depth that is no number would make every comparison false; it stands at the table's plane.
float depthOf(const DepthOrder::Item& item) { return std::isfinite(item.depth) ? item.depth : 0.0f; }

// Layer 0 is the farthest; a new layer starts where the next nearer depth is more than the
// tolerance nearer than the one before, so a layer is a chain of depths each within tolerance.
std::vector<int> depthLayers(std::span<const DepthOrder::Item> items) {
    std::vector<int> byDepth(items.size());
    std::iota(byDepth.begin(), byDepth.end(), 0);
    std::stable_sort(byDepth.begin(), byDepth.end(), [&](int a, int b) {
        return depthOf(items[static_cast<size_t>(a)]) > depthOf(items[static_cast<size_t>(b)]);
    });
    std::vector<int> layer(items.size(), 0);
    int current = 0;
    for (size_t k = 1; k < byDepth.size(); ++k) {
        const float farther = depthOf(items[static_cast<size_t>(byDepth[k - 1])]);
        const float nearer = depthOf(items[static_cast<size_t>(byDepth[k])]);
        if (farther - nearer > DepthOrder::depthTolerance) ++current;
        layer[static_cast<size_t>(byDepth[k])] = current;
    }
    return layer;
}

struct Key {
    int layer = 0;
    int sibling = 0;
    int rank = 0;
    auto tie() const { return std::tie(layer, sibling, rank); }
};

std::vector<int> sortByKeys(const std::vector<Key>& keys) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<size_t>(a)].tie() < keys[static_cast<size_t>(b)].tie();
    });
    return order;
}

}  // namespace

std::vector<int> DepthOrder::sort(std::span<const Item> items) {
    const std::vector<int> layer = depthLayers(items);
    std::map<uintptr_t, std::vector<int>> groups;
    for (size_t i = 0; i < items.size(); ++i) groups[items[i].group].push_back(static_cast<int>(i));

    std::vector<Key> keys(items.size());
    for (auto& [group, members] : groups) {
        std::stable_sort(members.begin(), members.end(), [&](int a, int b) {
            const Item& ia = items[static_cast<size_t>(a)];
            const Item& ib = items[static_cast<size_t>(b)];
            return std::tie(ia.position, layer[static_cast<size_t>(a)], ia.sibling) <
                   std::tie(ib.position, layer[static_cast<size_t>(b)], ib.sibling);
        });
        // Along the group's order the key may only grow: a card is never drawn under one that
        // lies below it in its pile, so it rises to that card's layer and sibling place.
        Key previous{-1, 0, 0};
        int rank = 0;
        for (int index : members) {
            Key key{layer[static_cast<size_t>(index)], items[static_cast<size_t>(index)].sibling, rank++};
            if (key.layer < previous.layer) key.layer = previous.layer;
            if (key.layer == previous.layer) key.sibling = std::max(key.sibling, previous.sibling);
            keys[static_cast<size_t>(index)] = key;
            previous = key;
        }
    }
    return sortByKeys(keys);
}

std::vector<int> DepthOrder::sortByDepth(std::span<const Item> items) {
    const std::vector<int> layer = depthLayers(items);
    std::vector<Key> keys(items.size());
    for (size_t i = 0; i < items.size(); ++i) keys[i] = Key{layer[i], items[i].sibling, 0};
    return sortByKeys(keys);
}

}  // namespace cards
