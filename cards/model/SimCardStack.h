#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "cards/model/BlackjackTotal.h"
#include "cards/model/PileRules.h"
#include "cards/model/SimCard.h"
#include "cards/model/StackRule.h"

namespace cards {

// A model-only pile of SimCards under the on-screen pile's placement rules. It holds its cards,
// never owns them (but for copyStack's): whoever plays on the piles owns the cards and outlives
// them. A null card is never held.
class SimCardStack {
public:
    using Rule = StackRule;

    Rule rule = Rule::SuitInOrderAK;
    // True for a new pile, unlike the on-screen pile.
    bool allowAnyRoot = true;
    // Index 0 the bottom, last the top.
    std::vector<SimCard*> cards;

    SimCardStack() { cards.reserve(4); }

    // The on-screen pile's rule, root switch and cards as copies of their own, which this pile
    // keeps (and a copy of it shares) until the next copyStack. Any pile of cards that show a face
    // over a model will do, so the model names no pile of the table; a destroyed card is passed
    // over.
    template <class Pile>
    requires requires(const Pile& pile) {
        pile.rule;
        pile.allowAnyRoot;
        pile.cards.begin()->get();
    }
    void copyStack(const Pile& stack) {
        rule = stack.rule;
        allowAnyRoot = stack.allowAnyRoot;
        cards.clear();
        copies_.clear();
        cards.reserve(std::max<size_t>(4, stack.cards.size()));
        for (const auto& shown : stack.cards) {
            if (!shown.get()) continue;
            auto& copy = copies_.emplace_back(std::make_shared<SimCard>());
            copy->copy(*shown.get());
            cards.push_back(copy.get());
        }
    }

    int numCards() const { return static_cast<int>(cards.size()); }
    int numCardsDown() const;
    // The placement rules every pile plays by (PileRules); a null card is refused.
    bool canAdd(const SimCard* card) const {
        if (!card) return false;
        const SimCard* top = cards.empty() ? nullptr : cards.back();
        return PileRules::accepts(
            {.rule = rule,
             .allowAnyRoot = allowAnyRoot,
             .top = top,
             .topFaceUp = top && top->faceUp,
             .lowestSum = PileRules::readsTotal(rule) ? BlackjackTotal(cards).lowestSum() : 0},
            *card);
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
    // The cards copyStack made.
    std::vector<std::shared_ptr<SimCard>> copies_;
};

}  // namespace cards
