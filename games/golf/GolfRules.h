#pragma once

#include <optional>
#include <span>

#include "cards/model/Card.h"

namespace golf {

// The one rule of play of Golf and TriPeaks: a card goes onto the waste's top card when its
// rank is one above or one below, King and Ace next to each other both ways; suits and colors
// do not matter.
constexpr bool valuesPair(cards::Card::Value a, cards::Card::Value b) {
    const int x = static_cast<int>(a);
    const int y = static_cast<int>(b);
    if (x < 1 || x > 13 || y < 1 || y > 13) return false;
    const int gap = x > y ? x - y : y - x;
    return gap == 1 || gap == 12;
}

// What the no-moves test sees of the table once the stock is empty: the waste's top card, the
// card under it, the free cell's card and the values of the table cards that may be played.
struct PlayState {
    std::optional<cards::Card::Value> wasteTop;
    std::optional<cards::Card::Value> underTop;
    std::optional<cards::Card::Value> freeCard;
};

// No card can be played any more, now or after a park or a return. With the free cell empty,
// parking the waste's top brings up the card under it; with the cell taken, its card can come
// back as the target.
inline bool outOfMoves(int stockCards, const PlayState& state, std::span<const cards::Card::Value> playable) {
    if (stockCards > 0) return false;
    if (!state.wasteTop && !state.freeCard) return true;
    const auto other = state.freeCard ? state.freeCard : state.underTop;
    for (const cards::Card::Value value : playable) {
        if (state.wasteTop && valuesPair(value, *state.wasteTop)) return false;
        if (other && valuesPair(value, *other)) return false;
    }
    return true;
}

}  // namespace golf
