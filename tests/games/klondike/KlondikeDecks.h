#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "cards/model/CardDeck.h"

namespace klondike::test {

// A card from its text: value letter ("A", "2" ... "9", "T", "J", "Q", "K") and suit letter.
inline cards::Card cardOf(const std::string& text) {
    return cards::Card(cards::Card::StringToVal(text[0]), cards::Card::StringToSuit(text[1]));
}

inline std::string textOf(const cards::Card& card) {
    const std::string value = card.val == cards::Card::Value::Ten ? "T" : cards::Card::ToString(card.val);
    return value + card.SuitString();
}

// A deck with the given cards at the given indexes and every other card of one standard deck, in
// build order, at the free indexes. The deck counts as built, so a shuffle keeps its cards.
//
// Where the deal puts deck indexes: the table tops are 51, 44, 38, 33, 29, 26 and 24 (piles 0 to
// 6), the stock is 0 to 23 with 23 on top, and draws of three turn up 21, 18, 15, 12, 9, 6, 3, 0.
inline cards::CardDeck deckWith(const std::map<int, std::string>& placed) {
    cards::CardDeck built;
    built.shuffleInOrder();
    std::set<std::string> used;
    for (const auto& entry : placed)
        if (!used.insert(entry.second).second || entry.first < 0 || entry.first >= 52)
            throw std::invalid_argument("deckWith: " + entry.second + " placed twice or outside the deck");
    cards::CardDeck deck;
    deck.decks = 1;
    deck.cards.resize(52);
    for (const auto& [index, text] : placed)
        deck.cards[static_cast<size_t>(index)] = std::make_shared<cards::Card>(cardOf(text));
    size_t next = 0;
    for (const auto& card : built.cards) {
        if (used.count(textOf(*card))) continue;
        while (deck.cards[next]) ++next;
        deck.cards[next] = card;
    }
    return deck;
}

// The seven table tops, all red, so that none fits on another and none goes home.
inline std::map<int, std::string> redTops() {
    return {{51, "KH"}, {44, "QH"}, {38, "JH"}, {33, "TH"}, {29, "9H"}, {26, "8H"}, {24, "7H"}};
}

// Red table tops, and draws of three that turn up only red cards that fit nowhere: nothing can
// move. Draws of one would reach the Ace of Clubs at index 1.
inline std::map<int, std::string> deadPlacement() {
    std::map<int, std::string> placed = redTops();
    placed.insert(
        {{21, "6H"}, {18, "5H"}, {15, "4H"}, {12, "3H"}, {9, "2H"}, {6, "KD"}, {3, "QD"}, {0, "JD"}});
    return placed;
}
inline cards::CardDeck deadDeck() { return deckWith(deadPlacement()); }

// The dead deck's table, but the first draw of three turns up the Ace, Two and Three of Hearts
// one after the other; nothing else ever moves. Its play-out: 3 moves, then a search that finds
// nothing.
inline cards::CardDeck threeHeartsDeck() {
    std::map<int, std::string> placed = redTops();
    placed.insert({{21, "AH"},
                   {22, "2H"},
                   {23, "3H"},
                   {18, "KD"},
                   {15, "QD"},
                   {12, "JD"},
                   {9, "TD"},
                   {6, "9D"},
                   {3, "8D"},
                   {0, "7D"}});
    return deckWith(placed);
}

inline std::string order(const cards::CardDeck& deck) {
    std::string out;
    for (const auto& card : deck.cards) out += (out.empty() ? "" : " ") + textOf(*card);
    return out;
}

}  // namespace klondike::test
