/*
 * Plays a deck of Klondike on model piles to find out whether one fixed way of playing finishes
 * it. checkDeckSolvable deals with setup, then asks findNextMove for one move at a time until the
 * game is complete, no move is left or maxMoves is reached. Each step takes the first move found,
 * in a set order, and never goes back on a choice, so false means that this play got stuck, not
 * that the deck can't be won. The piles hold pointers into simCards, which owns the cards.
 */
#include "games/klondike/GameSimModelKlondike.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "games/klondike/SolitaireSolver.h"

namespace klondike {

namespace {

using cards::SimCard;
using cards::SimCardStack;
using Rule = SimCardStack::Rule;

}  // namespace

GameSimModelKlondike::GameSimModelKlondike() {
    for (auto& pile : simFoundation) {
        pile.rule = Rule::SuitInOrderAK;
        pile.allowAnyRoot = false;
        pile.cards.reserve(simCards.size());
    }
    for (auto& pile : simTable) {
        pile.rule = Rule::AlternatingColors;
        pile.allowAnyRoot = false;
        pile.cards.reserve(simCards.size());
    }
    for (SimCardStack* pile : {&simDraw, &simWaste}) {
        pile->rule = Rule::Random;
        pile->allowAnyRoot = true;
        pile->cards.reserve(simCards.size());
    }
}

bool GameSimModelKlondike::checkDeckSolvable(int drawCardsNew, const cards::CardDeck& deck, int& moveCount,
                                             int& solved) {
    setup(drawCardsNew, deck);
    moveCount = 0;
    solved = 0;
    do {
        // Counts attempts, including the last one that finds nothing: a game stuck after 10 moves
        // reports 11.
        ++moveCount;
        if (findNextMove() == MoveType::None) break;
        if (checkGameComplete()) {
            engine::Log::info("COMPLETE after " + std::to_string(moveCount) + " moves");
            // Reported as the full deck, not counted: the completion test is given no foundations,
            // so cards may still lie on the table.
            solved = static_cast<int>(simCards.size());
            // The limit in the loop condition matters because a card brought back from a
            // foundation can go up again later, and such a cycle might otherwise never end.
            return true;
        }
    } while (moveCount < maxMoves);
    solved = cardsOnFoundations();
    engine::Log::info("FAILED after " + std::to_string(moveCount) + "/" + std::to_string(maxMoves) +
                      " moves, " + std::to_string(solved) + " solved");
    return false;
}

void GameSimModelKlondike::setup(int drawCardsNew, const cards::CardDeck& deck) {
    clearStacks();
    const size_t count = std::min(deck.cards.size(), simCards.size());
    for (size_t k = 0; k < count; ++k) {
        // A null entry leaves its model card out of every pile, and the deal goes on with fewer
        // cards.
        if (!deck.cards[k]) continue;
        simCards[k].copy(*deck.cards[k]);
        simDraw.addCard(&simCards[k], true);
    }
    // At least one card a draw: with zero, simNextWasteDrawMove would loop forever on a stock that
    // never shrinks.
    drawCards = std::max(1, drawCardsNew);
    // Round i turns up the card of pile i and lays one face down on each later pile. Pile 2 thus
    // gets face-down cards in rounds 0 and 1 and its open card in round 2.
    for (size_t i = 0; i < simTable.size(); ++i) {
        if (SimCard* card = simDraw.topCard(true)) {
            card->faceUp = true;
            simTable[i].addCard(card, true);
        }
        for (size_t j = i + 1; j < simTable.size(); ++j) {
            if (SimCard* card = simDraw.topCard(true)) {
                card->faceUp = false;
                simTable[j].addCard(card, true);
            }
        }
    }
}

void GameSimModelKlondike::clearStacks() {
    for (auto& pile : simFoundation) pile.removeAll();
    for (auto& pile : simTable) pile.removeAll();
    simDraw.removeAll();
    simWaste.removeAll();
}

// Table moves come first, then the waste and stock, and taking a card back from a foundation is
// the last resort.
GameSimModelKlondike::MoveType GameSimModelKlondike::findNextMove() {
    MoveType move = simTableMove(false);
    if (move == MoveType::None) move = simWasteToRedraw();
    if (move == MoveType::None) move = simFoundationBackToTable();
    return move;
}

GameSimModelKlondike::MoveType GameSimModelKlondike::simTableMove(bool skipFoundation) {
    for (int i = 0; i < static_cast<int>(simTable.size()); ++i) {
        SimCardStack& pile = simTable[static_cast<size_t>(i)];
        if (!skipFoundation) {
            SimCard* top = pile.topCard(false);
            // The foundation gets the card while the pile still holds it; the next line takes it
            // off the pile, and the flip opens the card below.
            if (simToFoundation(top, true) >= 0) {
                pile.topCard(true);
                pile.flipTop();
                return MoveType::TableToFoundation;
            }
        }
        // Walks down from the top card through the open ones. After the increment, k is the number
        // of cards that would move and also the position of the card under them: for the third
        // card from the top of six, k becomes 3 and split leaves three behind.
        for (int k = 0; k < pile.numCards();) {
            SimCard* card = pile.peekCard(k);
            if (!card->faceUp) break;
            const int target = simToTable(card, false);
            ++k;
            if (target < 0 || target == i) continue;
            SimCard* under = pile.peekCard(k);
            SimCardStack& to = simTable[static_cast<size_t>(target)];
            // A King already at the bottom gains nothing on an empty pile; otherwise the move
            // must uncover a card or free one for a foundation.
            const bool worth =
                under ? !under->faceUp || simToFoundation(under, false) >= 0 : to.numCards() > 0;
            // Without this test a red seven could pass back and forth between two open black
            // eights until the move limit.
            if (!worth) continue;
            pile.split(pile.numCards() - k, &to, true);
            pile.flipTop();
            return MoveType::TableToTable;
        }
    }
    return MoveType::None;
}

GameSimModelKlondike::MoveType GameSimModelKlondike::simWasteMove() {
    SimCard* top = simWaste.topCard(false);
    if (!top) return MoveType::None;
    if (simToFoundation(top, true) >= 0) {
        simWaste.topCard(true);
        return MoveType::WasteToFoundation;
    }
    if (simToTable(top, true) >= 0) {
        simWaste.topCard(true);
        return MoveType::WasteToTable;
    }
    return MoveType::None;
}

bool GameSimModelKlondike::simDrawToWaste() {
    for (int i = 0; i < drawCards; ++i) {
        SimCard* card = simDraw.topCard(true);
        // The stock may run out partway: with three to draw and two left, both stay on the waste
        // and the result is false.
        if (!card) return false;
        card->faceUp = true;
        simWaste.addCard(card, false);
    }
    return true;
}

// Tries just the top waste card after each draw. It ends because every round either finds a move
// or shortens the stock.
GameSimModelKlondike::MoveType GameSimModelKlondike::simNextWasteDrawMove() {
    for (;;) {
        const MoveType move = simWasteMove();
        if (move != MoveType::None) return move;
        if (simDraw.numCards() == 0) return MoveType::None;
        simDrawToWaste();
    }
}

GameSimModelKlondike::MoveType GameSimModelKlondike::simWasteToRedraw() {
    const MoveType move = simNextWasteDrawMove();
    if (move != MoveType::None) return move;
    // Taking the waste from its top puts the card drawn first back on top of the stock, so the
    // order repeats. The second pass also reaches cards that already lay on the waste when the
    // call began.
    while (SimCard* card = simWaste.topCard(true)) {
        card->faceUp = false;
        simDraw.addCard(card, false);
    }
    return simNextWasteDrawMove();
}

GameSimModelKlondike::MoveType GameSimModelKlondike::simFoundationBackToTable() {
    for (int i = 0; i < static_cast<int>(simFoundation.size());) {
        SimCardStack& foundation = simFoundation[static_cast<size_t>(i)];
        SimCard* card = foundation.topCard(false);
        if (!card || simToTable(card, false) < 0) {
            ++i;
            continue;
        }
        foundation.topCard(true);
        simToTable(card, true);
        // Foundations are skipped here, or the card just brought down could go straight back up.
        // The follow-up move is the one reported, so one counted move may shift several cards.
        MoveType move = simTableMove(true);
        if (move == MoveType::None) move = simWasteToRedraw();
        if (move != MoveType::None) return move;
        // The card stays down, and the scan starts over with one card fewer on the foundations.
        i = 0;
    }
    return MoveType::None;
}

// Returns the index of the first pile that takes the card, or -1 for none or for a null card. Even
// when it adds the card it doesn't remove it from its old pile; the caller must.
int GameSimModelKlondike::firstAccepting(SimCardStack* piles, int count, SimCard* card, bool performAction) {
    if (!card) return -1;
    for (int i = 0; i < count; ++i) {
        if (!piles[i].canAdd(card)) continue;
        if (performAction) piles[i].addCard(card, false);
        return i;
    }
    return -1;
}

int GameSimModelKlondike::simToFoundation(SimCard* card, bool performAction) {
    return firstAccepting(simFoundation.data(), static_cast<int>(simFoundation.size()), card, performAction);
}

int GameSimModelKlondike::simToTable(SimCard* card, bool performAction) {
    return firstAccepting(simTable.data(), static_cast<int>(simTable.size()), card, performAction);
}

bool GameSimModelKlondike::checkGameComplete() const {
    // The table's own test, on the model's piles.
    SolitaireSolver<const SimCardStack> solver;
    for (size_t i = 0; i < simTable.size(); ++i) solver.tableStacks[i] = &simTable[i];
    solver.drawStack = &simDraw;
    solver.wasteStack = &simWaste;
    return solver.checkGameComplete();
}

int GameSimModelKlondike::cardsOnFoundations() const {
    int count = 0;
    for (const auto& pile : simFoundation) count += pile.numCards();
    return count;
}

}  // namespace klondike
