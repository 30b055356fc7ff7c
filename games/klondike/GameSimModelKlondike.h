#pragma once

#include <array>

#include "cards/model/CardDeck.h"
#include "cards/model/SimCard.h"
#include "cards/model/SimCardStack.h"

namespace klondike {

// Klondike played out greedily in memory, to judge a shuffled deck before it is dealt. The
// model is made once and rebuilt by every setup: its 52 cards and its piles are reused, so a
// play-out makes no objects. The match thresholds were tuned against this exact play-out (its
// move order, its cap, the cards it leaves down), so it must not be "improved".
class GameSimModelKlondike {
public:
    enum class MoveType : int32_t {
        None = 0,
        Draw = 1,
        WasteToTable = 2,
        WasteToFoundation = 3,
        TableToFoundation = 4,
        TableToTable = 5,
    };

    // The searches one play-out may make.
    static constexpr int maxMoves = 512;

    // At least 1 once set up: a draw of no cards would never reach the stock's end.
    int drawCards = 1;
    // An empty foundation takes only an Ace, an empty table pile only a King.
    std::array<cards::SimCardStack, 4> simFoundation;
    std::array<cards::SimCardStack, 7> simTable;
    // The stock and the waste take any card.
    cards::SimCardStack simDraw;
    cards::SimCardStack simWaste;
    std::array<cards::SimCard, 52> simCards;

    GameSimModelKlondike();
    GameSimModelKlondike(const GameSimModelKlondike&) = delete;
    GameSimModelKlondike& operator=(const GameSimModelKlondike&) = delete;

    // Plays the deck out for at most maxMoves searches. moveCount counts the searches, the last
    // one that found nothing included; solved is 52 for a completed play-out, else the cards on
    // the foundations. True when the model game reached its completion state.
    bool checkDeckSolvable(int drawCardsNew, const cards::CardDeck& deck, int& moveCount, int& solved);
    // Empties the piles, copies the deck into the model's cards (its first 52; its last card
    // becomes the stock's top) and deals the opening exactly as the table's deal does.
    void setup(int drawCardsNew, const cards::CardDeck& deck);
    void clearStacks();
    MoveType findNextMove();
    MoveType simTableMove(bool skipFoundation);
    MoveType simWasteMove();
    // False as soon as the stock runs out.
    bool simDrawToWaste();
    MoveType simNextWasteDrawMove();
    MoveType simWasteToRedraw();
    MoveType simFoundationBackToTable();
    // The first foundation (table pile) that accepts the card, or -1 (also for no card); with
    // performAction the card is added there.
    int simToFoundation(cards::SimCard* card, bool performAction);
    int simToTable(cards::SimCard* card, bool performAction);
    // The stock is empty, and the waste and every table pile are face up and never rise from
    // bottom to top: what is left can be played home in value order. The foundations are not
    // looked at.
    bool checkGameComplete() const;

    int cardsOnFoundations() const;

private:
    static int firstAccepting(cards::SimCardStack* piles, int count, cards::SimCard* card,
                              bool performAction);
};

}  // namespace klondike
