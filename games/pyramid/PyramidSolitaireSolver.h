#pragma once

#include <vector>

namespace pyramid {

// The controller's one question of the table: is the pyramid cleared. Pyramid has no dead-deal
// check, no test for a table without moves and no automatic finish: those answer false, and a
// stuck game runs to time-up or a manual end. `Stack` is a pile type with numCards.
template <class Stack>
class PyramidSolitaireSolver {
public:
    std::vector<Stack*> tableStacks;
    std::vector<Stack*> foundationStacks;
    Stack* drawStack = nullptr;
    Stack* wasteStack = nullptr;

    void setupStacks(std::vector<Stack*> table, std::vector<Stack*> foundations, Stack* draw, Stack* waste) {
        tableStacks = std::move(table);
        foundationStacks = std::move(foundations);
        drawStack = draw;
        wasteStack = waste;
    }

    // Every pyramid pile empty; null piles are passed over.
    bool checkGameComplete() const {
        for (const Stack* pile : tableStacks)
            if (pile && pile->numCards() > 0) return false;
        return true;
    }
    bool checkDeadDeck(int /*drawCardCount*/) const { return false; }
    bool checkGameLocked() const { return false; }
    bool checkGameCanAutoSolve() const { return false; }
};

}  // namespace pyramid
