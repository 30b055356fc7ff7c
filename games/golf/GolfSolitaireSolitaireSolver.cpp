/*
 * Decides whether a game is won or stuck by reading the piles without moving a card. setupStacks
 * must hand over the piles and the play rule first; both tests then look at the piles as they
 * stand at the call. The stuck test boils the table down to card values and leaves the verdict to
 * outOfMoves.
 */
#include "games/golf/GolfSolitaireSolitaireSolver.h"

#include <optional>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "games/golf/GolfRules.h"

namespace golf {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;

namespace {

std::optional<Card::Value> valueOf(const PlayingCard* card) {
    if (!card || !card->model) return std::nullopt;
    return card->model->val;
}

}  // namespace

void GolfSolitaireSolitaireSolver::setupStacks(std::vector<engine::Ref<CardStack>> table,
                                               engine::Ref<CardStack> draw, engine::Ref<CardStack> waste,
                                               engine::Ref<CardStack> free, Playable rule) {
    tableStacks = std::move(table);
    drawStack = draw;
    wasteStack = waste;
    freeStack = free;
    playable_ = std::move(rule);
}

bool GolfSolitaireSolitaireSolver::checkGameComplete() const {
    // A missing stack counts as cleared, and so does an empty list.
    for (const auto& stack : tableStacks)
        if (stack && stack->numCards() > 0) return false;
    return true;
}

bool GolfSolitaireSolitaireSolver::checkGameOutOfMoves() const {
    PlayState state;
    if (wasteStack) {
        // The card under the waste top is passed too, since it is the one exposed when the top is
        // parked.
        state.wasteTop = valueOf(wasteStack->peekCard(0));
        state.underTop = valueOf(wasteStack->peekCard(1));
    }
    if (freeStack) state.freeCard = valueOf(freeStack->peekCard(0));
    std::vector<Card::Value> tops;
    for (size_t i = 0; i < tableStacks.size(); ++i) {
        const PlayingCard* top = tableStacks[i] ? tableStacks[i]->peekCard(0) : nullptr;
        if (!top || !top->model) continue;
        // Without a rule, a top card counts as playable whatever its column.
        if (!playable_ || playable_(static_cast<int>(i), *top)) tops.push_back(top->model->val);
    }
    return outOfMoves(drawStack ? drawStack->numCards() : 0, state, tops);
}

}  // namespace golf
