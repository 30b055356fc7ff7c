#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace cards {

// One playing card: a value and a suit. Cards are shared by reference (a deck, the on-screen card
// and a sorted copy list may hold the same object), and two comparisons tell objects apart.
class Card {
public:
    // The numbers are part of the contract: values are compared and computed with arithmetic.
    enum class Value : int32_t {
        Joker = 0,
        Ace = 1,
        Two = 2,
        Three = 3,
        Four = 4,
        Five = 5,
        Six = 6,
        Seven = 7,
        Eight = 8,
        Nine = 9,
        Ten = 10,
        Jack = 11,
        Queen = 12,
        King = 13,
    };
    enum class Suit : int32_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };
    enum class SuitColor : int32_t { Red = 0, Black = 1 };

    Value val = Value::Joker;
    Suit suit = Suit::Clubs;

    Card() = default;
    Card(Value newVal, Suit newSuit) : val(newVal), suit(newSuit) {}
    Card(const Card&) = default;
    Card& operator=(const Card&) = default;
    virtual ~Card() = default;

    // A suit outside the four gives Red.
    SuitColor suitColor() const;
    // Ace 1, ten to king 10, otherwise the value number (Joker 0).
    int BlackjackValue() const;
    int CribbageValue() const { return BlackjackValue(); }
    // Ace 14, otherwise the value number.
    int PokerValue() const { return GetPokerValue(val); }
    // Ace 0, otherwise the value number - 9 (Ten 1 ... King 4).
    int QuintanValue() const { return GetQuintanValue(val); }

    static int GetPokerValue(Value val);
    // A Joker gives -9.
    static int GetQuintanValue(Value val);
    // 0 Ace, 1 to 4 Ten to King; any other number n maps to n + 9 (5 gives 14, which names no
    // value), held at the int range.
    static Value GetValueForQuintan(int q);

    // "A", "2" ... "10", "J", "Q", "K"; "" for a value outside Ace..King, so a Joker has no text.
    static std::string ToString(Value val);
    // One character; ten is "T", so "10" cannot be parsed. Anything unknown is an Ace.
    static Value StringToVal(char c);
    // "C", "D", "H" in either case; anything else is Spades.
    static Suit StringToSuit(char c);

    // These three keep the system's results for its callers. The two card comparisons never call
    // two different cards equal, so they are not orderings a sort may use: sort with
    // sortByValue, sortByValueStrict or sortByValueInverted instead.
    // 0 for the same object; otherwise -1 when a's poker value is lower, else 1.
    static int CompareByValue(const Card& a, const Card& b);
    // The ace above the king: 1, -1 or 0.
    static int CompareValue(Value a, Value b);
    // 0 for the same object; otherwise -1 when a's value number is lower (ace low), else 1.
    static int CompareValueStrict(const Card& a, const Card& b);

    // Stable sorts on the comparisons' keys, so cards of equal value keep the order they had.
    // `cardOf` gives the card of a list element (the identity for a list of cards).
    // Ascending by poker value, the ace last: the order of CompareByValue.
    template <class List, class CardOf = std::identity>
    static void sortByValue(List& list, CardOf cardOf = {}) {
        sortByKey(list, cardOf, [](const Card& c) { return c.PokerValue(); });
    }
    // Ascending by value number, the ace first: the order of CompareValueStrict.
    template <class List, class CardOf = std::identity>
    static void sortByValueStrict(List& list, CardOf cardOf = {}) {
        sortByKey(list, cardOf, [](const Card& c) { return static_cast<int>(c.val); });
    }
    // Descending by poker value, the ace first: CompareByValue negated.
    template <class List, class CardOf = std::identity>
    static void sortByValueInverted(List& list, CardOf cardOf = {}) {
        sortByKey(list, cardOf, [](const Card& c) { return -c.PokerValue(); });
    }

    // The value text only, without the suit letter.
    virtual std::string ToString() const { return ToString(val); }
    // "C", "D", "H", "S"; "" for a suit outside the four.
    std::string SuitString() const;
    // Same value and same suit.
    bool Equals(const Card& other) const { return val == other.val && suit == other.suit; }
    // Same value, suit ignored.
    bool PairsWith(const Card& other) const { return val == other.val; }

private:
    template <class List, class CardOf, class Key>
    static void sortByKey(List& list, CardOf cardOf, Key key) {
        std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
            return key(deref(std::invoke(cardOf, a))) < key(deref(std::invoke(cardOf, b)));
        });
    }
    static const Card& deref(const Card& card) { return card; }
    template <class Pointer>
    requires requires(const Pointer& p) { *p; }
    static const Card& deref(const Pointer& pointer) { return *pointer; }
};

}  // namespace cards
