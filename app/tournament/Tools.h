#pragma once

#include <climits>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "app/tournament/MultiplayerModel.h"
#include "engine/base/Random.h"
#include "foundation/util/Tools.h"

namespace app {

// The game code's Tools: every foundation operation, plus the list shuffles. The shuffles cannot
// live in foundation::Tools: in a match they must draw from the tournament bridge's shared
// sequence, and the foundation stands below the app shell, so it may not reach the bridge.
class Tools : public foundation::Tools {
public:
    // Forward Fisher-Yates from the front, in place, on any list with size() and operator[]. A
    // list of n elements takes exactly n - 1 draws with the bounds n, n - 1, ..., 2; the draw that
    // settles position i picks one of the elements from i onward, and 0 leaves it where it is.
    // Every player of a match who starts from the same list gets the same order, as long as
    // nothing else draws from the shared sequence during the match.
    // std::length_error for a list too long to index with an int.

    // MultiplayerModel::Random::Range: the shared sequence in a match, the engine's generator solo.
    template <class List>
    static void ShuffleList(List& list) {
        shuffle(list, [](int n) { return MultiplayerModel::Random::Range(0, n); });
    }
    // MultiplayerModel::Random::SeededRange: reproducible right after Random::SetSeed.
    template <class List>
    static void ShuffleListSeeded(List& list) {
        shuffle(list, [](int n) { return MultiplayerModel::Random::SeededRange(0, n); });
    }
    // The engine generator's own integer range.
    template <class List>
    static void ShuffleListSolo(List& list) {
        shuffle(list, [](int n) { return engine::Random::shared().range(0, n); });
    }

private:
    // `draw(n)` gives an integer k with 0 <= k < n.
    template <class List, class Draw>
    static void shuffle(List& list, Draw draw) {
        if (list.size() > static_cast<std::size_t>(INT_MAX))
            throw std::length_error("Tools: a list to shuffle holds more than 2147483647 elements");
        int n = static_cast<int>(list.size());
        for (std::size_t i = 0; n > 1; ++i, --n) {
            const int k = draw(n);
            if (k == 0) continue;
            using std::swap;
            swap(list[i], list[i + static_cast<std::size_t>(k)]);
        }
    }
};

}  // namespace app
