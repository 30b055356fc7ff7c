#pragma once

#include <cstdint>
#include <iterator>

#include "cards/model/Card.h"
#include "cards/model/CardRuns.h"
#include "cards/model/StackRule.h"

namespace cards {

// Every pile's placement and lifting rules as pure functions over card values. The on-screen
// pile and the deal check's model pile both ask these, so the deal check plays by the rules the
// player plays by. Inline: the deal check's play-out asks them of every pile for every card it
// looks at.
namespace PileRules {

// A face-down top card is a refusal of its own: the on-screen pile logs it.
enum class Placement { Accepted, Refused, RefusedFaceDown };

// A pile as the placement test reads it.
struct Pile {
    StackRule rule = StackRule::SuitInOrderAK;
    // An empty pile takes any first card; the three ordering rules only.
    bool allowAnyRoot = false;
    // Null for an empty pile.
    const Card* top = nullptr;
    bool topFaceUp = true;
    // The pile's total with aces 1 and ten to king 10: the Blackjack rule's.
    int lowestSum = 0;
};

// Only the Blackjack rule reads the pile's total; a caller counts it only then.
inline bool readsTotal(StackRule rule) { return rule == StackRule::Blackjack; }

inline Placement placement(const Pile& pile, const Card& offered) {
    const auto verdict = [](bool accepted) { return accepted ? Placement::Accepted : Placement::Refused; };
    const Card* top = pile.top;
    // How far the offered value lies above the top's; wide, as a value may be any int.
    const auto step = [&] {
        return int64_t{static_cast<int32_t>(offered.val)} - static_cast<int32_t>(top->val);
    };
    switch (pile.rule) {
        case StackRule::SuitInOrderAK:
            if (!top) return verdict(offered.val == Card::Value::Ace || pile.allowAnyRoot);
            return verdict(offered.suit == top->suit && step() == 1);
        case StackRule::SuitInOrderKA:
            if (!top) return verdict(offered.val == Card::Value::King || pile.allowAnyRoot);
            return verdict(offered.suit == top->suit && step() == -1);
        case StackRule::AlternatingColors:
            if (!top) return verdict(offered.val == Card::Value::King || pile.allowAnyRoot);
            if (!pile.topFaceUp) return Placement::RefusedFaceDown;
            // The value first, the cheaper test that nearly always decides.
            return verdict(step() == -1 && offered.suitColor() != top->suitColor());
        case StackRule::OnlyOne:
            return verdict(!top);
        case StackRule::Random:
        case StackRule::Poker:
            return Placement::Accepted;
        case StackRule::Blackjack:
            return verdict(pile.lowestSum + offered.BlackjackValue() < 22);
        case StackRule::CribbageHand:
        case StackRule::QuintanHand:
            // Those games put their cards into hands with forced adds.
            break;
    }
    return Placement::Refused;
}

inline bool accepts(const Pile& pile, const Card& offered) {
    return placement(pile, offered) == Placement::Accepted;
}

// Which face-up cards of a pile a player may lift: any card of a hand; the top card or a card
// that carries a run down to the top on a column that builds runs; the top card elsewhere.
enum class Lift { TopCard, AnyCard, Run };

inline Lift liftOf(StackRule rule) {
    switch (rule) {
        case StackRule::CribbageHand:
        case StackRule::QuintanHand:
            return Lift::AnyCard;
        case StackRule::SuitInOrderKA:
        case StackRule::AlternatingColors:
            return Lift::Run;
        default:
            return Lift::TopCard;
    }
}

// Whether the cards from `first` (the lifted card) up to `last` (the top) form one run under
// `rule`: each continues the one beneath it (continuesRun). `modelOf` gives an element's card
// or null; a card without one breaks the run. Only the faces' values and suits are read.
template <class Iterator, class ModelOf>
bool carriesRun(StackRule rule, Iterator first, Iterator last, ModelOf modelOf) {
    if (first == last) return false;
    const Card* beneath = modelOf(*first);
    for (auto it = std::next(first); it != last; ++it) {
        const Card* above = modelOf(*it);
        if (!beneath || !above || !continuesRun(rule, *beneath, *above)) return false;
        beneath = above;
    }
    return beneath != nullptr;
}

}  // namespace PileRules

}  // namespace cards
