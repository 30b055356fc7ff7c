#include "cards/model/CardDeck.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace cards {

namespace {

constexpr Card::Suit suits[] = {Card::Suit::Clubs, Card::Suit::Diamonds, Card::Suit::Hearts,
                                Card::Suit::Spades};

}  // namespace

CardDeck::CardDeck(RandomSource random) : random_(std::move(random)) {}

void CardDeck::shuffle(int newDecks, int forcedSeed) {
    if (newDecks > 0 && newDecks != decks) {
        decks = newDecks;
        cards.clear();
        for (int i = 0; i < newDecks; ++i) addDeck();
    }
    dealt = 0;
    if (forcedSeed < 0) {
        shuffleWith(random_.range);
    } else {
        if (random_.setSeed) random_.setSeed(forcedSeed);
        shuffleWith(random_.seededRange);
    }
}

void CardDeck::shuffleWith(const std::function<int(int n)>& draw) {
    const int n = numCards();
    for (int i = 0; i + 1 < n; ++i) {
        const int bound = n - i;
        const int k = draw(bound);
        // The card at i + k must be in the list: a source that answers outside the bound
        // would exchange with memory past its end.
        if (k < 0 || k >= bound)
            throw std::out_of_range("CardDeck: a draw below " + std::to_string(bound) + " gave " +
                                    std::to_string(k));
        if (k != 0) std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(i + k)]);
    }
}

std::shared_ptr<Card> CardDeck::deal() {
    std::shared_ptr<Card> card = cardAt(dealt);
    if (card) ++dealt;
    return card;
}

std::shared_ptr<Card> CardDeck::cardAt(int index) const {
    if (index < 0 || index >= numCards()) return nullptr;
    return cards[static_cast<size_t>(index)];
}

void CardDeck::addSuit(Card::Suit suit) {
    for (int v = static_cast<int>(Card::Value::Ace); v <= static_cast<int>(Card::Value::King); ++v)
        cards.push_back(std::make_shared<Card>(static_cast<Card::Value>(v), suit));
}

void CardDeck::addDeck() {
    for (Card::Suit suit : suits) addSuit(suit);
}

void CardDeck::addQuintanDeck() {
    decks = 1;
    cards.clear();
    cards.push_back(std::make_shared<Card>(Card::Value::Joker, Card::Suit::Hearts));
    cards.push_back(std::make_shared<Card>(Card::Value::Joker, Card::Suit::Spades));
    for (Card::Suit suit : suits)
        for (Card::Value v :
             {Card::Value::Ten, Card::Value::Jack, Card::Value::Queen, Card::Value::King, Card::Value::Ace})
            cards.push_back(std::make_shared<Card>(v, suit));
}

void CardDeck::shuffleInOrder() {
    cards.clear();
    addDeck();
    dealt = 0;
}

void CardDeck::swapCards(int a, int b) {
    if (a < 0 || b < 0 || a >= numCards() || b >= numCards()) return;
    std::swap(cards[static_cast<size_t>(a)], cards[static_cast<size_t>(b)]);
}

}  // namespace cards
