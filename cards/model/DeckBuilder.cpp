/*
 * Appends the same suit, Ace to King, `runs` times; zero or less adds nothing.
 */
#include "cards/model/DeckBuilder.h"

#include "cards/model/CardDeck.h"

namespace cards {

void addSuitRuns(CardDeck& deck, Card::Suit suit, int runs) {
    for (int i = 0; i < runs; ++i) deck.addSuit(suit);
}

}  // namespace cards
