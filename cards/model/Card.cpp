/*
 * Turns a card's value and suit into the numbers, letters and comparisons the games use. The
 * scales differ mainly in the ace, which is 1 in blackjack, 14 in poker and 0 in Quintan, so
 * results from different scales must not be mixed. Values outside the enumeration are tolerated:
 * the conversions work on plain numbers and the text functions return an empty string.
 */
#include "cards/model/Card.h"

#include <climits>
#include <cstdint>

namespace cards {

namespace {

// The sum arrives in 64 bits and is clamped before the cast, so a number near the int limit stays
// at the limit instead of overflowing.
Card::Value valueOf(int64_t number) {
    return static_cast<Card::Value>(static_cast<int32_t>(std::clamp<int64_t>(number, INT32_MIN, INT32_MAX)));
}

int number(Card::Value val) { return static_cast<int>(val); }

}  // namespace

Card::SuitColor Card::suitColor() const {
    return suit == Suit::Clubs || suit == Suit::Spades ? SuitColor::Black : SuitColor::Red;
}

int Card::BlackjackValue() const {
    if (val == Value::Ace) return 1;
    if (val >= Value::Ten && val <= Value::King) return 10;
    return number(val);
}

int Card::GetPokerValue(Value val) { return val == Value::Ace ? 14 : number(val); }

int Card::GetQuintanValue(Value val) {
    if (val == Value::Ace) return 0;
    // A Nine also gives 0, the ace's number, and GetValueForQuintan(0) returns the Ace, so the
    // round trip does not hold for nines.
    return static_cast<int>(std::max<int64_t>(int64_t{number(val)} - 9, INT_MIN));
}

Card::Value Card::GetValueForQuintan(int q) {
    switch (q) {
        case 0:
            return Value::Ace;
        case 1:
            return Value::Ten;
        case 2:
            return Value::Jack;
        case 3:
            return Value::Queen;
        case 4:
            return Value::King;
        default:
            // Undoes the subtraction of GetQuintanValue: -7 gives 2, a Two, and -9 gives 0, the
            // Joker.
            return valueOf(int64_t{q} + 9);
    }
}

std::string Card::ToString(Value val) {
    switch (val) {
        case Value::Ace:
            return "A";
        case Value::Ten:
            return "10";
        case Value::Jack:
            return "J";
        case Value::Queen:
            return "Q";
        case Value::King:
            return "K";
        default:
            if (val >= Value::Two && val <= Value::Nine)
                return std::string(1, static_cast<char>('0' + number(val)));
            return "";
    }
}

Card::Value Card::StringToVal(char c) {
    if (c >= '2' && c <= '9') return static_cast<Value>(c - '0');
    switch (c) {
        case 'T':
        case 't':
            return Value::Ten;
        case 'J':
        case 'j':
            return Value::Jack;
        case 'Q':
        case 'q':
            return Value::Queen;
        case 'K':
        case 'k':
            return Value::King;
        case 'X':
        case 'x':
            return Value::Joker;
        // The '1' that begins the text of a ten also lands here and reads as an Ace.
        default:
            return Value::Ace;
    }
}

Card::Suit Card::StringToSuit(char c) {
    switch (c) {
        case 'C':
        case 'c':
            return Suit::Clubs;
        case 'D':
        case 'd':
            return Suit::Diamonds;
        case 'H':
        case 'h':
            return Suit::Hearts;
        default:
            return Suit::Spades;
    }
}

int Card::CompareByValue(const Card& a, const Card& b) {
    if (&a == &b) return 0;
    // Equal values fall to 1 whichever card comes first: two sevens give 1 in both orders.
    return a.PokerValue() < b.PokerValue() ? -1 : 1;
}

int Card::CompareValue(Value a, Value b) {
    const int pa = GetPokerValue(a);
    const int pb = GetPokerValue(b);
    return pa > pb ? 1 : (pa < pb ? -1 : 0);
}

int Card::CompareValueStrict(const Card& a, const Card& b) {
    if (&a == &b) return 0;
    // Compares raw value numbers, so an Ace against a King gives -1 here (1 < 13), while
    // CompareByValue gives 1 (14 > 13).
    return a.val < b.val ? -1 : 1;
}

std::string Card::SuitString() const {
    switch (suit) {
        case Suit::Clubs:
            return "C";
        case Suit::Diamonds:
            return "D";
        case Suit::Hearts:
            return "H";
        case Suit::Spades:
            return "S";
    }
    // Reached only when the suit holds a number cast from outside the four enumerators.
    return "";
}

}  // namespace cards
