#pragma once

#include <memory>
#include <vector>

#include "cards/model/Card.h"

namespace cards {

// The ordered list of cards a game deals from. In a match every player must get the same deal,
// so the shuffle draws from the match's shared random sequence, and nothing else in the game
// scene draws from it.
class CardDeck {
public:
    // Index 0 first. The deck owns the list; the cards are shared with whoever deals them.
    std::vector<std::shared_ptr<Card>> cards;
    // The standard decks the list was last built from by shuffle; 1 after addQuintanDeck.
    int decks = 0;
    // The index of the next card deal returns.
    int dealt = 0;

    // With decks above 0 and unlike the field, the list is rebuilt from that many standard
    // decks; otherwise it keeps its order, so a reshuffle starts from the previous shuffle. Then
    // `dealt` is 0 and the list is shuffled by the tournament bridge's forward shuffle: with a
    // negative forcedSeed on its shared random source (the match's shared sequence in a
    // tournament), else on the engine's generator seeded with forcedSeed, which leaves the
    // shared sequence untouched.
    void shuffle(int newDecks, int forcedSeed);
    // Null, with dealt unchanged, once every card has been dealt.
    std::shared_ptr<Card> deal();
    // Null for an index outside the list.
    std::shared_ptr<Card> cardAt(int index) const;
    int numCards() const { return static_cast<int>(cards.size()); }
    // Ace to King of the suit, appended.
    void addSuit(Card::Suit suit);
    // 52 cards, Clubs, Diamonds, Hearts, Spades, each Ace to King, appended.
    void addDeck();
    // The 22 cards of the Quintan game in place of the list: the jokers of Hearts and Spades,
    // then Ten, Jack, Queen, King, Ace of each suit. `decks` becomes 1, so shuffle(1, ...) keeps
    // them.
    void addQuintanDeck();
    // One standard deck in build order, dealt from the start.
    void shuffleInOrder();
    // Nothing unless both indexes are in the list.
    void swapCards(int a, int b);
    void exchange(int, int) {}
    void forcePerfect() {}
    void forceStreakWildFive() {}
    void forceStreak() {}
};

}  // namespace cards
