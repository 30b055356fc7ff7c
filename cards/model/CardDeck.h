#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cards/model/Card.h"

namespace cards {

// The ordered list of cards a game deals from. In a match every player must get the same deal,
// so the shuffle draws from the match's shared random sequence, and nothing else in the game
// scene draws from it.
class CardDeck {
public:
    // Where the shuffles draw: `range(n)` an index in [0, n) from the match's shared sequence
    // (the engine's generator outside a match); `setSeed` and `seededRange` the engine's
    // generator alone, never the shared sequence.
    struct RandomSource {
        std::function<int(int n)> range;
        std::function<void(int seed)> setSeed;
        std::function<int(int n)> seededRange;
    };

    // Index 0 first. The deck owns the list; the cards are shared with whoever deals them.
    std::vector<std::shared_ptr<Card>> cards;
    // The standard decks the list was last built from by shuffle; 1 after addQuintanDeck.
    int decks = 0;
    // The index of the next card deal returns.
    int dealt = 0;

    explicit CardDeck(RandomSource random);

    // With decks above 0 and unlike the field, the list is rebuilt from that many standard
    // decks; otherwise it keeps its order, so a reshuffle starts from the previous shuffle. Then
    // `dealt` is 0 and the list is shuffled: from the shared source for a negative forcedSeed,
    // else from the engine's generator seeded with it.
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

private:
    // Forward Fisher-Yates: for i = 0 .. n - 2, k = draw(n - i) and, when k is not 0, the
    // cards at i and i + k change places. n - 1 draws, a draw also when it turns out 0.
    void shuffleWith(const std::function<int(int n)>& draw);

    RandomSource random_;
};

}  // namespace cards
