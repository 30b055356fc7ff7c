#pragma once

#include "cards/model/Card.h"

namespace cards {

class CardDeck;

// Decks that are not standard 52-card decks, built on CardDeck's own fillers so that `decks`
// stays 0 and a shuffle(0, ...) keeps them.
// `runs` times the 13 cards Ace to King of one suit, appended (Spider's 78 cards are six runs
// of Spades).
void addSuitRuns(CardDeck& deck, Card::Suit suit, int runs);

}  // namespace cards
