/*
 * Judges a FreeCell position from the piles as they lie. setupStacks has to supply the piles
 * first, since with empty lists all three checks return true. The checks only read the piles and
 * keep no result, so each call reflects the table at that moment. The locked and dead-deck checks
 * leave the question of what fits where to fitsAny, which asks canAdd of each pile.
 */
#include "games/freecell/FreecellSolitaireSolver.h"

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"

namespace Freecell {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;

void FreecellSolitaireSolver::setupStacks(std::vector<engine::Ref<CardStack>> newFoundationStacks,
                                          std::vector<engine::Ref<CardStack>> newTableStacks,
                                          std::vector<engine::Ref<CardStack>> newFreeStacks) {
    foundationStacks = std::move(newFoundationStacks);
    tableStacks = std::move(newTableStacks);
    freeStacks = std::move(newFreeStacks);
}

bool FreecellSolitaireSolver::fitsAny(const PlayingCard* card,
                                      const std::vector<engine::Ref<CardStack>>& piles,
                                      const CardStack* except) const {
    // A column passes itself as except, so its own top card is not counted as having a move back
    // onto the same column.
    for (const auto& pile : piles)
        if (pile && pile.get() != except && pile->canAdd(card)) return true;
    return false;
}

bool FreecellSolitaireSolver::checkGameComplete() const {
    for (const auto& pile : tableStacks) {
        if (!pile) continue;
        // Each column starts again from King: 9, 9, 4 passes, while 4, 9 fails at the 9. An empty
        // column passes.
        int ceiling = static_cast<int>(Card::Value::King);
        for (const auto& card : pile->cards) {
            if (!card || !card->model) continue;
            const int value = static_cast<int>(card->model->val);
            if (value > ceiling) return false;
            ceiling = value;
        }
    }
    return true;
}

bool FreecellSolitaireSolver::checkGameLocked() const {
    for (const auto& cell : freeStacks) {
        if (!cell) continue;
        const PlayingCard* card = cell->peekCard(0);
        // An empty cell can take a card, so the game is not locked whatever the other piles show.
        if (!card) return false;
        if (fitsAny(card, foundationStacks, nullptr) || fitsAny(card, tableStacks, nullptr)) return false;
    }
    for (const auto& column : tableStacks) {
        if (!column) continue;
        const PlayingCard* top = column->peekCard(0);
        if (!top) return false;
        if (fitsAny(top, foundationStacks, nullptr)) return false;
        // Moving the top of a movable run onto another column only splits the run.
        const PlayingCard* beneath = column->peekCard(1);
        // A top card with nothing beneath it counts as a move too, because it would empty its
        // column.
        if (fitsAny(top, tableStacks, column.get()) && (!beneath || !beneath->moveable)) return false;
    }
    return true;
}

bool FreecellSolitaireSolver::checkDeadDeck(int) const {
    for (const auto& column : tableStacks) {
        const PlayingCard* top = column ? column->peekCard(0) : nullptr;
        // An empty column is passed over here, whereas in checkGameLocked it settles the answer at
        // once.
        if (!top || !top->faceUp || !top->model) continue;
        if (top->model->val == Card::Value::Ace) return false;
        if (fitsAny(top, tableStacks, column.get())) return false;
    }
    return true;
}

}  // namespace Freecell
