#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace cards {
class CardStack;
}  // namespace cards

namespace flenz21 {

// The two questions the end of the deck asks: is everything played, and is nothing playable.
class Flenz21SolitaireSolver {
public:
    engine::Ref<cards::CardStack> drawStack;
    engine::Ref<cards::CardStack> wasteStack;

    // The table piles are not kept: no question needs them.
    void setupStacks(const std::vector<engine::Ref<cards::CardStack>>& tableStacks,
                     engine::Ref<cards::CardStack> draw, engine::Ref<cards::CardStack> waste);

    // The draw pile and the waste are both empty.
    bool checkGameComplete() const;
    // The draw pile is empty and the waste has no playable top card (it is empty or skipped).
    bool checkGameOutOfMoves() const;
    bool checkDeadDeck(int /*drawCardCount*/) const { return false; }
    bool checkGameLocked() const { return false; }
};

}  // namespace flenz21
