/*
 * Judges from the draw and waste piles alone whether the game is finished or stuck; until
 * setupStacks has supplied both, each check answers false.
 */
#include "games/flenz21/Flenz21SolitaireSolver.h"

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"

namespace flenz21 {

void Flenz21SolitaireSolver::setupStacks(const std::vector<engine::Ref<cards::CardStack>>& /*tableStacks*/,
                                         engine::Ref<cards::CardStack> draw, engine::Ref<cards::CardStack> waste) {
    drawStack = draw;
    wasteStack = waste;
}

bool Flenz21SolitaireSolver::checkGameComplete() const {
    return drawStack && wasteStack && drawStack->numCards() == 0 && wasteStack->numCards() == 0;
}

bool Flenz21SolitaireSolver::checkGameOutOfMoves() const {
    if (!drawStack || !wasteStack || drawStack->numCards() > 0) return false;
    const cards::PlayingCard* top = wasteStack->topCard(false);
    // A missing top card counts as stuck too, so ask checkGameComplete first to tell the two
    // endings apart.
    return !top || !top->moveable;
}

}  // namespace flenz21
