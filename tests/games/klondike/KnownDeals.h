#pragma once

#include <memory>
#include <vector>

#include "cards/model/Card.h"

// Decks whose visible deal is known, for the tests and the benchmarks of the Klondike table.
namespace klondike_testing {

using cards::Card;
using Suit = Card::Suit;
using Value = Card::Value;

// The deck whose visible deal lays `tables` (each bottom first: face-down cards, then the
// face-up top) with `stock` (bottom first) left in the stock. The stock's top card is the
// deck's last; the deal takes row i of pile j in the order i = 0..6, j = i..6.
inline std::vector<std::shared_ptr<Card>> deckFor(const std::vector<std::vector<Card>>& tables,
                                                  const std::vector<Card>& stock) {
    std::vector<std::shared_ptr<Card>> deck;
    for (const Card& c : stock) deck.push_back(std::make_shared<Card>(c));
    std::vector<Card> dealt;
    for (size_t i = 0; i < 7; ++i)
        for (size_t j = i; j < 7; ++j) dealt.push_back(tables[j][i]);
    for (auto it = dealt.rbegin(); it != dealt.rend(); ++it) deck.push_back(std::make_shared<Card>(*it));
    return deck;
}

// A deal won by playing every column home top first, then turning the whole stock over: the
// waste then falls from the Kings to the Eights and the game finishes by itself.
inline std::vector<std::shared_ptr<Card>> winningDeck() {
    auto run = [](Suit s, int from, int to) {  // bottom first: from down to `to`
        std::vector<Card> cards;
        for (int v = from; v >= to; --v) cards.emplace_back(static_cast<Value>(v), s);
        return cards;
    };
    std::vector<std::vector<Card>> tables = {
        {Card(Value::Seven, Suit::Spades)},
        {Card(Value::Six, Suit::Spades), Card(Value::Five, Suit::Spades)},
        {Card(Value::Seven, Suit::Hearts), Card(Value::Six, Suit::Hearts),
         Card(Value::Seven, Suit::Diamonds)},
        run(Suit::Spades, 4, 1),
        run(Suit::Hearts, 5, 1),
        run(Suit::Diamonds, 6, 1),
        run(Suit::Clubs, 7, 1),
    };
    std::vector<Card> stock;
    for (int v = 8; v <= 13; ++v)
        for (Suit s : {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs})
            stock.emplace_back(static_cast<Value>(v), s);
    return deckFor(tables, stock);
}

}  // namespace klondike_testing
