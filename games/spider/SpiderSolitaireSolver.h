#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace cards {
class CardStack;
}  // namespace cards

namespace spider {

// The two ends of a table pile that is one descending run: the values of its bottom and its top
// card. An empty pile has no run.
struct RunEnds {
    bool empty = true;
    int bottom = 0;
    int top = 0;
};

// One step of the automatic finish: the whole pile `from` goes onto the pile `to`.
struct AutoMove {
    int from = -1;
    int to = -1;
    bool found() const { return from >= 0 && to >= 0; }
};

// The step of the automatic finish on a table of runs: the pile with the lowest bottom value
// below the King (the earlier pile on equal values) goes onto the first pile whose top is one
// higher. When the cards left are whole runs (as many of each value), such a pile always
// exists; none is found only on a table that holds no such cards.
AutoMove pickAutoMove(const std::vector<RunEnds>& piles);

// The questions the Spider controller asks about its piles: which table pile holds a completed
// run at its top, whether table and stock are empty, and whether the rest of the game can be
// played out automatically. It reads the cards' face and moveable flags, which the controller
// keeps up to date; piles that are gone are passed over.
class SpiderSolitaireSolver {
public:
    std::vector<engine::Ref<cards::CardStack>> tableStacks;
    std::vector<engine::Ref<cards::CardStack>> drawStacks;

    void setupStacks(std::vector<engine::Ref<cards::CardStack>> newTableStacks,
                     std::vector<engine::Ref<cards::CardStack>> newDrawStacks);
    // The pile's top 13 cards, read from the top down, are face up, of the top card's suit, and
    // Ace, Two, ... King; whatever lies below them plays no part.
    bool isStackComplete(const cards::CardStack* stack) const;
    // The first table pile, in order, that isStackComplete; -1 when none.
    int checkStackComplete() const;
    // Every stock and table pile is empty.
    bool checkGameComplete() const;
    // The stock is empty and every table card is face up and moveable: each pile is one run.
    bool checkGameCanAutoSolve() const;
    // The next step of the automatic finish on the table as it lies (pickAutoMove).
    AutoMove nextAutoMove() const;
    bool checkDeadDeck(int /*drawCardCount*/) const { return false; }
    bool checkGameLocked() const { return false; }
};

}  // namespace spider
