/*
 * Answers questions about a Spider table by reading the piles handed over in setupStacks, without
 * changing a card. The completion test walks a pile from its top card down, while the automatic
 * finish reduces each pile to the values of its two ends and lets pickAutoMove choose on those
 * numbers alone. nextAutoMove takes each pile for one run without testing it, so its answer has
 * meaning only once checkGameCanAutoSolve holds.
 */
#include "games/spider/SpiderSolitaireSolver.h"

#include "cards/model/Card.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"

namespace spider {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;

namespace {

constexpr int runLength = 13;
constexpr int king = static_cast<int>(Card::Value::King);

// A missing card or model counts as 0, which never fits a place in a run, since isStackComplete
// expects 1 to 13.
int valueOf(const PlayingCard* card) { return card && card->model ? static_cast<int>(card->model->val) : 0; }

}  // namespace

AutoMove pickAutoMove(const std::vector<RunEnds>& piles) {
    AutoMove move;
    for (int i = 0; i < static_cast<int>(piles.size()); ++i) {
        const RunEnds& pile = piles[static_cast<size_t>(i)];
        // A pile with a King at the bottom has no higher card to go onto, so it can receive a pile
        // but is never moved itself.
        if (pile.empty || pile.bottom >= king) continue;
        if (move.from < 0 || pile.bottom < piles[static_cast<size_t>(move.from)].bottom) move.from = i;
    }
    if (move.from < 0) return move;
    // With bottom and top values 13/6, 5/1 and 13/9, pile 1 has the lowest bottom, 5, so 6 is
    // wanted; pile 0 ends in 6 and the step is 1 to 0.
    const int wanted = piles[static_cast<size_t>(move.from)].bottom + 1;
    for (int i = 0; i < static_cast<int>(piles.size()); ++i) {
        const RunEnds& pile = piles[static_cast<size_t>(i)];
        if (!pile.empty && pile.top == wanted) {
            move.to = i;
            break;
        }
    }
    // Without a target the source is dropped too, so a failed search returns the same -1 and -1 as
    // an empty table.
    if (move.to < 0) move.from = -1;
    return move;
}

void SpiderSolitaireSolver::setupStacks(std::vector<engine::Ref<CardStack>> newTableStacks,
                                        std::vector<engine::Ref<CardStack>> newDrawStacks) {
    tableStacks = std::move(newTableStacks);
    drawStacks = std::move(newDrawStacks);
}

bool SpiderSolitaireSolver::isStackComplete(const CardStack* stack) const {
    if (!stack || stack->numCards() < runLength) return false;
    const PlayingCard* top = stack->peekCard(0);
    if (!top || !top->model) return false;
    for (int offset = 0; offset < runLength; ++offset) {
        // Offset 0 is the pile's top card and must be the Ace; offset 12 must be the King.
        const PlayingCard* card = stack->peekCard(offset);
        if (!card || !card->model || !card->faceUp) return false;
        if (card->model->suit != top->model->suit || valueOf(card) != offset + 1) return false;
    }
    return true;
}

int SpiderSolitaireSolver::checkStackComplete() const {
    for (int i = 0; i < static_cast<int>(tableStacks.size()); ++i)
        if (isStackComplete(tableStacks[static_cast<size_t>(i)].get())) return i;
    return -1;
}

bool SpiderSolitaireSolver::checkGameComplete() const {
    for (const auto* piles : {&drawStacks, &tableStacks})
        for (const auto& pile : *piles)
            if (pile && pile->numCards() > 0) return false;
    return true;
}

bool SpiderSolitaireSolver::checkGameCanAutoSolve() const {
    for (const auto& pile : drawStacks)
        if (pile && pile->numCards() > 0) return false;
    for (const auto& pile : tableStacks) {
        if (!pile) continue;
        for (const auto& card : pile->cards)
            if (!card || !card->faceUp || !card->moveable) return false;
    }
    return true;
}

AutoMove SpiderSolitaireSolver::nextAutoMove() const {
    std::vector<RunEnds> ends;
    ends.reserve(tableStacks.size());
    for (const auto& pile : tableStacks) {
        RunEnds run;
        // A missing or empty pile still gets an entry, marked empty, so that an index in ends is
        // also the index in tableStacks.
        if (pile && pile->numCards() > 0) {
            run.empty = false;
            run.bottom = valueOf(pile->cards.front().get());
            run.top = valueOf(pile->cards.back().get());
        }
        ends.push_back(run);
    }
    return pickAutoMove(ends);
}

}  // namespace spider
