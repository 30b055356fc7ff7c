#pragma once

#include "cards/model/CardDeck.h"
#include "cards/model/SimCardStack.h"
#include "games/klondike/GameSimModelKlondike.h"
#include "games/klondike/SolitaireSolver.h"

namespace klondike {

class SolitaireGameSession;

// The test a shuffled deck passes before it is dealt: its greedy play-out must reach the
// session's least moves and least foundation cards, and its opening must not be dead. The
// opening is judged on the model's own deal, which lays the cards exactly as the table's deal
// does, so nothing on the table moves until the accepted deck is dealt. Made once per
// controller; the model is reused for every deck.
class KlondikeDealCheck {
public:
    enum class Verdict { Accepted, Rejected, Dead };

    // Thresholds no deck can meet (more than 52 cards home, more than the play-out's 512 moves)
    // would reshuffle for ever; after this many reshuffles the last deck is dealt.
    static constexpr int maxReshuffles = 1000;

    GameSimModelKlondike simulator;
    // On the model's piles.
    SolitaireSolver<cards::SimCardStack> solver;

    KlondikeDealCheck();
    KlondikeDealCheck(const KlondikeDealCheck&) = delete;
    KlondikeDealCheck& operator=(const KlondikeDealCheck&) = delete;

    // One deck: Rejected when the play-out falls short of either threshold, else Dead for a dead
    // opening, else Accepted. moves and solved are the play-out's counts.
    Verdict checkDeck(const cards::CardDeck& deck, int drawCards, int minDeckMoves, int minCardsSolved,
                      int& moves, int& solved);
    // Reshuffles the deck (deck.shuffle(1, -1): 51 draws of the shared random source each) until
    // it passes, at most maxReshuffles times, with the session's draw count and thresholds.
    // Returns the reshuffles made. The caller then puts the table's stock, face down, in the
    // deck's order (CardStack::sortToDeck) and deals it: the layout this check judged.
    int predealAndReshuffleOnDead(cards::CardDeck& deck, const SolitaireGameSession& session);
};

}  // namespace klondike
