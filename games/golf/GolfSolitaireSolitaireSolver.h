#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace cards {
class CardStack;
class PlayingCard;
}  // namespace cards

namespace golf {

// The two end tests of Golf and TriPeaks: the table cleared, and no card left to play now or
// after a park or a return. Which table card may be played is the game's own rule, handed in
// as `playable` (the stack's index and its top card).
class GolfSolitaireSolitaireSolver {
public:
    using Playable = std::function<bool(int, const cards::PlayingCard&)>;

    std::vector<engine::Ref<cards::CardStack>> tableStacks;
    engine::Ref<cards::CardStack> drawStack;
    engine::Ref<cards::CardStack> wasteStack;
    engine::Ref<cards::CardStack> freeStack;

    void setupStacks(std::vector<engine::Ref<cards::CardStack>> table, engine::Ref<cards::CardStack> draw,
                     engine::Ref<cards::CardStack> waste, engine::Ref<cards::CardStack> free, Playable rule);

    bool checkGameComplete() const;
    bool checkGameOutOfMoves() const;
    bool checkDeadDeck(int /*drawCardCount*/) const { return false; }
    bool checkGameLocked() const { return false; }

private:
    Playable playable_;
};

}  // namespace golf
