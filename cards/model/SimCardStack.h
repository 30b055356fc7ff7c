#pragma once

#include <cstdint>
#include <vector>

#include "cards/model/SimCard.h"
#include "cards/model/StackRule.h"

namespace cards {

// A model-only pile of SimCards under the on-screen pile's placement rules. It holds its cards,
// never owns them: whoever plays on the piles owns the cards and outlives them. A null card is
// never held.
class SimCardStack {
public:
    using Rule = StackRule;

    Rule rule = Rule::SuitInOrderAK;
    // True for a new pile, unlike the on-screen pile.
    bool allowAnyRoot = true;
    // Index 0 the bottom, last the top.
    std::vector<SimCard*> cards;

    SimCardStack() { cards.reserve(4); }

    int numCards() const { return static_cast<int>(cards.size()); }
    int numCardsDown() const;
    // The on-screen pile's test for the rules Klondike plays by, with two deliberate differences:
    // a face-down top card does not make an AlternatingColors pile refuse, and a Poker pile
    // refuses. A null card is refused. Inline: the play-out asks it of every pile for every card
    // it looks at.
    bool canAdd(const SimCard* card) const {
        if (!card) return false;
        const SimCard* top = cards.empty() ? nullptr : cards.back();
        switch (rule) {
            case Rule::SuitInOrderAK:
                if (!top) return card->val == Card::Value::Ace || allowAnyRoot;
                return step(*card, *top) == 1 && card->suit == top->suit;
            case Rule::SuitInOrderKA:
                if (!top) return card->val == Card::Value::King || allowAnyRoot;
                return step(*card, *top) == -1 && card->suit == top->suit;
            case Rule::AlternatingColors:
                if (!top) return card->val == Card::Value::King || allowAnyRoot;
                // The value first, the cheaper test that nearly always decides.
                return step(*card, *top) == -1 && card->suitColor() != top->suitColor();
            case Rule::OnlyOne:
                return !top;
            case Rule::Random:
                return true;
            default:
                return false;
        }
    }
    // Null for an empty pile; with `removeCard` the card also leaves the pile.
    SimCard* topCard(bool removeCard);
    // Null for an index outside the pile.
    SimCard* getCard(int index) const;
    // The card `offset` places below the top (0 the top); null for an offset outside the pile.
    SimCard* peekCard(int offset) const;
    bool isBot(const SimCard* card) const { return !cards.empty() && cards.front() == card; }
    bool isTop(const SimCard* card) const { return !cards.empty() && cards.back() == card; }
    // From the bottom; -1 when absent.
    int getIndex(const SimCard* card) const;
    // Unless `forced`, false when canAdd refuses; a card already here is not added twice. False
    // for a null card, forced or not.
    bool addCard(SimCard* card, bool forced);
    // Appends every card of `stack` unless its bottom card is already here; false when it is empty.
    bool addStack(const SimCardStack& stack);
    bool removeCard(const SimCard* card);
    void removeAll() { cards.clear(); }
    // True when any card of `stack` lay here.
    bool removeStack(const SimCardStack& stack);
    // The cards from `index` to the top go onto `stack` (when given) with forced adds, and leave
    // this pile when `removeCards`. False for a negative index.
    bool split(int index, SimCardStack* stack, bool removeCards);
    // Turns the top card up when it is face down.
    void flipTop();

private:
    // How far the card's value lies above the other's; wide, as a value may be any int.
    static int64_t step(const Card& card, const Card& other) {
        return int64_t{static_cast<int32_t>(card.val)} - int64_t{static_cast<int32_t>(other.val)};
    }
};

}  // namespace cards
