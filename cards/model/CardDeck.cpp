/*
 * Builds, shuffles and deals a list of shared cards. Dealing removes nothing: `dealt` moves along
 * the list, and shuffle or shuffleInOrder sets it back to 0. Since a shuffle rearranges the list
 * as it stands, the build order and earlier shuffles are part of what decides a deal.
 */
#include "cards/model/CardDeck.h"

#include <utility>

#include "app/tournament/MultiplayerModel.h"
#include "app/tournament/Tools.h"

namespace cards {

namespace {

// The build order of every standard deck; changing it changes the deal a given seed produces.
constexpr Card::Suit suits[] = {Card::Suit::Clubs, Card::Suit::Diamonds, Card::Suit::Hearts,
                                Card::Suit::Spades};

}  // namespace

void CardDeck::shuffle(int newDecks, int forcedSeed) {
    if (newDecks > 0 && newDecks != decks) {
        decks = newDecks;
        cards.clear();
        for (int i = 0; i < newDecks; ++i) addDeck();
    }
    dealt = 0;
    if (forcedSeed < 0) {
        app::Tools::ShuffleList(cards);
    } else {
        // The seed fixes the draws, not the starting order, so the same seed repeats a deal only
        // from an identically ordered list.
        app::MultiplayerModel::Random::SetSeed(forcedSeed);
        app::Tools::ShuffleListSeeded(cards);
    }
}

std::shared_ptr<Card> CardDeck::deal() {
    std::shared_ptr<Card> card = cardAt(dealt);
    if (card) ++dealt;
    return card;
}

std::shared_ptr<Card> CardDeck::cardAt(int index) const {
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index.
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
    // `dealt` is not touched here; the shuffle that follows resets it.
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
    // Swaps the pointers, not the card contents, so anyone already holding a card keeps the same
    // one.
    std::swap(cards[static_cast<size_t>(a)], cards[static_cast<size_t>(b)]);
}

}  // namespace cards
