#pragma once

#include <array>
#include <vector>

#include "cards/model/Card.h"
#include "engine/core/Ref.h"
#include "games/poker/PokerGameSession.h"

namespace cards {
class CardStack;
}  // namespace cards

namespace poker {

// Names the poker hands of the poker solitaire. getBestHand: the best five-card hand of one
// table stack with the shared cards. getOptimalHand: the best hand the stage allowed at all,
// the shared cards with at most two of the cards placed on the table stacks; the stage's label
// of the best possible hand and the test whether the player reached it.
//
// Each test runs on lists loaded once per evaluation and kept sorted ascending by poker value
// (the ace last), so a scan from the top meets the highest candidate first; equal values keep
// the order they were loaded in. The optimal search keeps two answers of its own that a full
// search would not give: its straight flush is the first pair of placed cards that makes one,
// not the highest, and its high card is the highest shared card, placed cards not looked at.
//
// The lists are made once and only refilled, so an evaluation allocates nothing beyond the
// optimal straight's saved cards. Not re-entrant: one evaluation at a time.
class PokerSolitaireSolver {
public:
    using HandType = PokerGameSession::HandType;
    using Value = cards::Card::Value;
    using CardList = std::vector<const cards::Card*>;

    std::vector<engine::Ref<cards::CardStack>> sharedStacks;
    // Every card under evaluation.
    CardList sortedHand;
    // Cards per value; entry value - 1, the ace at 0.
    std::array<int, 13> cardCounts{};
    // One card per value, the first of the value loaded.
    CardList sortedHandUniqueVals;
    CardList sortedHandH;
    CardList sortedHandC;
    CardList sortedHandS;
    CardList sortedHandD;
    // The optimal search's placed cards, loaded as above; counts capped at 2.
    CardList sortedHandOptimal;
    std::array<int, 13> cardCountsOptimal{};
    CardList sortedHandUniqueValsOptimal;
    CardList sortedHandHOptimal;
    CardList sortedHandCOptimal;
    CardList sortedHandSOptimal;
    CardList sortedHandDOptimal;
    CardList tempStack;

    // Keeps the five shared stacks and makes the lists.
    void setupStacks(std::vector<engine::Ref<cards::CardStack>> shared);

    // The best hand of `stack` and the shared stacks: its type, high value and cards (appended
    // to `models`, which the caller clears).
    void getBestHand(const cards::CardStack& stack, HandType& handType, Value& highCard, CardList& models);
    // The best hand the shared stacks and at most two of `allCards`, the placed cards, allow.
    void getOptimalHand(const CardList& allCards, HandType& handType, Value& highCard, CardList& models);

    // The same two on cards given directly: a stack's cards bottom first, the shared cards in
    // the order of their stacks. Without any card the hand is a high card and `highCard` stays.
    // A card object given twice counts once; a card outside Ace..King is not a poker card and is
    // left out.
    void getBestHand(const CardList& stackCards, const CardList& sharedCards, HandType& handType,
                     Value& highCard, CardList& models);
    void getOptimalHand(const CardList& sharedCards, const CardList& allCards, HandType& handType,
                        Value& highCard, CardList& models);

    // The highest run of five consecutive values in a sorted list, the ace also below the two;
    // with `topCardOnly` only a run from the list's top card counts. Cards of a value already
    // met do not break a run.
    static bool stackHasStraight(const CardList& stack, bool topCardOnly, Value& highCard, CardList& models);
    static bool stackHasRoyalFlush(const CardList& stack, Value& highCard, CardList& models);

    bool handHasRoyalFlush(Value& highCard, CardList& models);
    bool handHasStraightFlush(Value& highCard, CardList& models);
    bool handHasFlush(Value& highCard, CardList& models);
    bool handHasStraight(Value& highCard, CardList& models);
    bool handHasRun(int target, Value& highCard, CardList& models);
    bool handHasSeparateRuns(int targetSm, int targetLg, Value& highCard, CardList& models);

    bool handHasRoyalFlushOptimal(Value& highCard, CardList& models);
    bool handHasStraightFlushOptimal(Value& highCard, CardList& models);
    bool handHasFlushOptimal(Value& highCard, CardList& models);
    bool handHasStraightOptimal(Value& highCard, CardList& models);
    bool handHasRunOptimal(int target, Value& highCard, CardList& models);
    bool handHasSeparateRunsOptimal(int targetSm, int targetLg, Value& highCard, CardList& models);
    bool stackHasRoyalFlushOptimal(const CardList& sharedStack, const CardList& stackOptimal, Value& highCard,
                                   CardList& models);
    bool stackHasStraightOptimal(const CardList& sharedStack, const CardList& stackOptimal, Value& highCard,
                                 CardList& models);
    static bool stackHasFlushOptimal(const CardList& sharedStack, const CardList& stackOptimal,
                                     Value& highCard, CardList& models);
    // Whether `target` cards of `targetVal` come from the shared cards and at most `limitOpt`
    // placed ones, the shared first; appends them and tells how many placed cards it took.
    bool handHasRunOfValueOptimal(int target, Value targetVal, CardList& models, int limitOpt, int& usedOpt);

    // The loading steps: every list cleared, filled and sorted.
    void setupSortedHand(const CardList& stackCards, const CardList& sharedCards);
    void setupOptimalSortedHand(const CardList& sharedCards, const CardList& allCards);

    // Inserted after the last card of lower poker value, before cards of its own value.
    static void addSorted(CardList& list, const cards::Card* card);
    static bool containsValue(const CardList& list, Value val);

private:
    // Clubs, diamonds, hearts, spades: the order every suit test tries them in.
    std::array<CardList*, 4> suitLists() { return {&sortedHandC, &sortedHandD, &sortedHandH, &sortedHandS}; }
    std::array<CardList*, 4> suitListsOptimal() {
        return {&sortedHandCOptimal, &sortedHandDOptimal, &sortedHandHOptimal, &sortedHandSOptimal};
    }
    void clearHand();
    void fillSortedStack(const CardList& cards);
    void fillOptimalStacks(const CardList& allCards);
    void sortHand();
    // The straight flush search of one suit; a royal flush when `royal`.
    bool suitStraightOptimal(const CardList& sharedStack, const CardList& stackOptimal, bool royal,
                             Value& highCard, CardList& models);
    bool tempStackScan(bool royal, Value& highCard, CardList& models);
    // The shared stacks' cards, gathered for the stack forms.
    const CardList& sharedCards();

    CardList sharedCards_;
    CardList stackCards_;
    CardList bestStraight_;
};

}  // namespace poker
