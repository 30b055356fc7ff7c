/*
 * Walks a pile from its top card down, comparing each card with the last one seen above it. A
 * break is final for the cards beneath, and a missing model below the top counts as one.
 */
#include "cards/table/MoveableRuns.h"

#include "cards/model/CardRuns.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"

namespace cards {

int markMoveableRun(CardStack& stack, StackRule rule) {
    int unlocked = 0;
    bool inRun = true;
    const PlayingCard* above = nullptr;
    for (int offset = 0; offset < stack.numCards(); ++offset) {
        PlayingCard* card = stack.peekCard(offset);
        if (!card) continue;
        if (above)
            inRun = inRun && card->model && above->model && continuesRun(rule, *card->model, *above->model);
        if (card->setMoveable(inRun, false)) ++unlocked;
        above = card;
    }
    return unlocked;
}

}  // namespace cards
