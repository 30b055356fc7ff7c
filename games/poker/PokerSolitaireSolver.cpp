/*
 * Finds the best poker hand of a stack with the shared cards, and the best hand that the shared
 * cards allow with at most two of a stage's placed cards. Both searches load the cards into member
 * lists sorted by rising poker value with the ace on top, then test the hand types from the royal
 * flush down and stop at the first that fits. The tests read those lists, so loading and sorting
 * must come first, and each search overwrites what the last one left. One solver therefore serves
 * one search at a time.
 */
#include "games/poker/PokerSolitaireSolver.h"

#include <algorithm>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"

namespace poker {

using cards::Card;
using HandType = PokerSolitaireSolver::HandType;
using Value = PokerSolitaireSolver::Value;
using CardList = PokerSolitaireSolver::CardList;

namespace {

// Five shared cards and two of a hand make 7; two cards in each of four hands make 8. Both numbers
// are used just to reserve room, and the lists can still grow past them.
constexpr int handCards = 7;
constexpr int placedCards = 8;

// Order and neighbourhood go by this number and not by val, because the ace is the lowest val but
// the highest card in poker.
int pokerValue(const Card* c) { return c->PokerValue(); }
// Gives the place in the count arrays. The argument must be a value from ace to king, which
// isPokerCard ensures for cards while loading.
int countIndex(Value v) { return static_cast<int>(v) - 1; }
bool isPokerCard(const Card* c) { return c && c->val >= Value::Ace && c->val <= Value::King; }
// Compares pointers, so it finds the same card object and not another card of equal value and
// suit.
bool holds(const CardList& list, const Card* card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

// The values in poker order from the top: Ace, King, Queen ... Two.
constexpr Value valuesFromTop[13] = {Value::Ace,  Value::King,  Value::Queen, Value::Jack, Value::Ten,
                                     Value::Nine, Value::Eight, Value::Seven, Value::Six,  Value::Five,
                                     Value::Four, Value::Three, Value::Two};

// A suit outside the four gives null. Such a card still counts for pairs and straights but is left
// out of the suit lists.
CardList* suitList(const std::array<CardList*, 4>& lists, const Card* c) {
    const int s = static_cast<int>(c->suit);
    return s >= 0 && s < 4 ? lists[static_cast<size_t>(s)] : nullptr;
}

}  // namespace

// Must run before the overloads that take no shared list, as they read these stacks. The room is
// reserved once so that repeated searches need not allocate for the usual number of cards.
void PokerSolitaireSolver::setupStacks(std::vector<engine::Ref<cards::CardStack>> shared) {
    sharedStacks = std::move(shared);
    for (CardList* list : suitLists()) list->reserve(handCards);
    for (CardList* list : suitListsOptimal()) list->reserve(placedCards);
    sortedHand.reserve(handCards);
    sortedHandUniqueVals.reserve(handCards);
    sortedHandOptimal.reserve(placedCards);
    sortedHandUniqueValsOptimal.reserve(placedCards);
    // The shared cards with up to two placed ones.
    tempStack.reserve(handCards);
    sharedCards_.reserve(handCards);
    stackCards_.reserve(handCards);
}

// Rebuilds the list from the stacks on each call and skips cards without a model. The result
// refers to a member, so the next call changes what an earlier caller still holds.
const CardList& PokerSolitaireSolver::sharedCards() {
    sharedCards_.clear();
    for (const auto& stack : sharedStacks) {
        if (!stack) continue;
        for (const auto& card : stack->cards)
            if (card && card->model) sharedCards_.push_back(card->model.get());
    }
    return sharedCards_;
}

// --- loading ---

void PokerSolitaireSolver::clearHand() {
    sortedHand.clear();
    sortedHandUniqueVals.clear();
    for (CardList* list : suitLists()) list->clear();
    cardCounts.fill(0);
}

// Adds to what is already loaded. A card given twice counts once, and of several cards with one
// value the first loaded stands in the list of unique values, so the order of calls matters.
void PokerSolitaireSolver::fillSortedStack(const CardList& cards) {
    const auto suits = suitLists();
    for (const Card* c : cards) {
        if (!isPokerCard(c) || holds(sortedHand, c)) continue;
        sortedHand.push_back(c);
        cardCounts[static_cast<size_t>(countIndex(c->val))] += 1;
        if (CardList* suit = suitList(suits, c)) suit->push_back(c);
        if (!containsValue(sortedHandUniqueVals, c->val)) sortedHandUniqueVals.push_back(c);
    }
}

// The shared cards must be loaded before this runs, because it leaves out placed cards that are
// already among them.
void PokerSolitaireSolver::fillOptimalStacks(const CardList& allCards) {
    const auto suits = suitListsOptimal();
    for (const Card* c : allCards) {
        if (!isPokerCard(c) || holds(sortedHand, c) || holds(sortedHandOptimal, c)) continue;
        sortedHandOptimal.push_back(c);
        int& count = cardCountsOptimal[static_cast<size_t>(countIndex(c->val))];
        // Capped at two since a hand takes no more than two placed cards. Three placed kings count
        // as 2 here, though all three stay in the list.
        count = std::min(2, count + 1);
        if (CardList* suit = suitList(suits, c)) suit->push_back(c);
        if (!containsValue(sortedHandUniqueValsOptimal, c->val)) sortedHandUniqueValsOptimal.push_back(c);
    }
}

// Needed after every load: the tests take the last entry as the highest card and walk down from
// there.
void PokerSolitaireSolver::sortHand() {
    Card::sortByValue(sortedHand);
    Card::sortByValue(sortedHandUniqueVals);
    for (CardList* list : suitLists()) Card::sortByValue(*list);
}

void PokerSolitaireSolver::setupSortedHand(const CardList& stackCards, const CardList& shared) {
    clearHand();
    // The stack first: its card stands for its value ahead of a shared card of the same value.
    fillSortedStack(stackCards);
    fillSortedStack(shared);
    sortHand();
}

void PokerSolitaireSolver::setupOptimalSortedHand(const CardList& shared, const CardList& allCards) {
    // Both sets are emptied, as the counts and lists would otherwise carry over from the stage
    // searched before.
    clearHand();
    sortedHandOptimal.clear();
    sortedHandUniqueValsOptimal.clear();
    for (CardList* list : suitListsOptimal()) list->clear();
    cardCountsOptimal.fill(0);
    fillSortedStack(shared);
    fillOptimalStacks(allCards);
    sortHand();
    Card::sortByValue(sortedHandOptimal);
    Card::sortByValue(sortedHandUniqueValsOptimal);
    for (CardList* list : suitListsOptimal()) Card::sortByValue(*list);
}

// --- the best hand of a stack ---

void PokerSolitaireSolver::getBestHand(const cards::CardStack& stack, HandType& handType, Value& highCard,
                                       CardList& models) {
    // The stack's cards get a list of their own, apart from the one sharedCards refills, because
    // both are in use during the same call.
    stackCards_.clear();
    for (const auto& card : stack.cards)
        if (card && card->model) stackCards_.push_back(card->model.get());
    getBestHand(stackCards_, sharedCards(), handType, highCard, models);
}

// The caller passes an empty models list, as several tests append to it or count what it holds.
// When no card can be loaded the type is HighCard, and highCard and models stay as they came.
void PokerSolitaireSolver::getBestHand(const CardList& stackCards, const CardList& shared, HandType& handType,
                                       Value& highCard, CardList& models) {
    setupSortedHand(stackCards, shared);
    handType = HandType::HighCard;
    if (sortedHand.empty()) return;
    highCard = sortedHand.back()->val;
    // The tests write here and not to the result. A failed test can leave a value behind, as when
    // three of a kind is found but no pair for a full house; the next test that succeeds
    // overwrites it.
    Value work = highCard;
    if (handHasRoyalFlush(work, models))
        handType = HandType::RoyalFlush;
    else if (handHasStraightFlush(work, models))
        handType = HandType::StraightFlush;
    else if (handHasRun(4, work, models))
        handType = HandType::FourOfAKind;
    else if (handHasSeparateRuns(2, 3, work, models))
        handType = HandType::FullHouse;
    else if (handHasFlush(work, models))
        handType = HandType::Flush;
    else if (handHasStraight(work, models))
        handType = HandType::Straight;
    else if (handHasRun(3, work, models))
        handType = HandType::ThreeOfAKind;
    else if (handHasSeparateRuns(2, 2, work, models))
        handType = HandType::TwoPair;
    else if (handHasRun(2, work, models))
        handType = HandType::OnePair;
    else {
        models.push_back(sortedHand.back());
        return;
    }
    highCard = work;
}

// Expects a list sorted by rising value and walks it from the top, collecting the run from high to
// low. For 4 6 7 8 9 10 K it starts at the king, meets a gap, starts again at the ten and stops at
// the six with the ten as high card. With topCardOnly the first gap ends the search. highCard
// changes on success only.
bool PokerSolitaireSolver::stackHasStraight(const CardList& stack, bool topCardOnly, Value& highCard,
                                            CardList& models) {
    if (stack.size() < 5) return false;
    models.clear();
    const Card* prev = stack.back();
    models.push_back(prev);
    int length = 1;
    Value top = prev->val;
    for (size_t i = stack.size() - 1; i-- > 0;) {
        const Card* c = stack[i];
        // A second card of the same value neither extends nor breaks the run, so the one met first
        // is kept.
        if (pokerValue(c) == pokerValue(prev)) continue;
        if (pokerValue(c) == pokerValue(prev) - 1) {
            models.push_back(c);
            if (++length == 5) {
                highCard = top;
                return true;
            }
        } else if (topCardOnly) {
            models.clear();
            return false;
        } else {
            models.clear();
            models.push_back(c);
            length = 1;
            top = c->val;
        }
        prev = c;
    }
    // Five down to two, with the ace below the two.
    if (stack.front()->val == Value::Two && length == 4 && stack.back()->val == Value::Ace) {
        models.push_back(stack.back());
        highCard = Value::Five;
        return true;
    }
    models.clear();
    return false;
}

// With an ace on top and no gap allowed, five in a row can only be ace to ten. The list must hold
// a single suit, which this function does not check itself.
bool PokerSolitaireSolver::stackHasRoyalFlush(const CardList& stack, Value& highCard, CardList& models) {
    if (stack.size() < 5 || stack.back()->val != Value::Ace) return false;
    Value ignored = highCard;
    if (!stackHasStraight(stack, true, ignored, models)) return false;
    highCard = Value::Ace;
    return true;
}

// Among seven cards only one suit can have five, so the order in which suits are tried does not
// affect the answer.
bool PokerSolitaireSolver::handHasRoyalFlush(Value& highCard, CardList& models) {
    for (CardList* suit : suitLists())
        if (stackHasRoyalFlush(*suit, highCard, models)) return true;
    return false;
}

// The suit is scanned from its top card, so of six or seven suited cards in a row the highest five
// are taken.
bool PokerSolitaireSolver::handHasStraightFlush(Value& highCard, CardList& models) {
    for (CardList* suit : suitLists())
        if (stackHasStraight(*suit, false, highCard, models)) return true;
    return false;
}

// Uses one card per value, and where a value is held twice that is the stack's card, because the
// stack was loaded first.
bool PokerSolitaireSolver::handHasStraight(Value& highCard, CardList& models) {
    return stackHasStraight(sortedHandUniqueVals, false, highCard, models);
}

bool PokerSolitaireSolver::handHasFlush(Value& highCard, CardList& models) {
    for (CardList* suit : suitLists()) {
        if (suit->size() < 5) continue;
        // Takes the five highest from the end of the list: 2 5 8 9 J K gives K J 9 8 5.
        for (size_t i = 0; i < 5; ++i) models.push_back((*suit)[suit->size() - 1 - i]);
        highCard = suit->back()->val;
        return true;
    }
    return false;
}

// The highest value with at least target cards wins, and exactly target of them are appended.
// Kickers are not added to models.
bool PokerSolitaireSolver::handHasRun(int target, Value& highCard, CardList& models) {
    for (Value v : valuesFromTop) {
        if (cardCounts[static_cast<size_t>(countIndex(v))] < target) continue;
        int appended = 0;
        for (size_t i = sortedHand.size(); i-- > 0 && appended < target;) {
            if (sortedHand[i]->val != v) continue;
            models.push_back(sortedHand[i]);
            ++appended;
        }
        highCard = v;
        return true;
    }
    return false;
}

// One pass from the ace down fills both roles, each with the highest value that fits. K K K 9 9 9
// 4 asked for 2 and 3 gives the kings as the large run and the nines as the small one. With 9 9 9
// K K the kings are too few for the large run, become the small one, and the nines follow. Asked
// for 2 and 2, the higher pair is the large one.
bool PokerSolitaireSolver::handHasSeparateRuns(int targetSm, int targetLg, Value& highCard,
                                               CardList& models) {
    bool haveLarge = false, haveSmall = false;
    Value large = Value::Two, small = Value::Two;
    for (Value v : valuesFromTop) {
        if (haveLarge && haveSmall) break;
        const int count = cardCounts[static_cast<size_t>(countIndex(v))];
        if (!haveLarge && count >= targetLg) {
            // A large run is never also the small one.
            haveLarge = true;
            large = v;
            highCard = v;
        } else if (!haveSmall && count >= targetSm) {
            haveSmall = true;
            small = v;
        }
    }
    if (!haveLarge || !haveSmall) return false;
    // The limit of five trims a small run that has more cards than needed: K K K 9 9 9 yields
    // three kings and two nines.
    for (size_t i = sortedHand.size(); i-- > 0 && models.size() < 5;) {
        const Value v = sortedHand[i]->val;
        if (v == large || v == small) models.push_back(sortedHand[i]);
    }
    return true;
}

// --- the best hand a stage allowed ---

void PokerSolitaireSolver::getOptimalHand(const CardList& allCards, HandType& handType, Value& highCard,
                                          CardList& models) {
    getOptimalHand(sharedCards(), allCards, handType, highCard, models);
}

// Follows the same order of types as getBestHand, but each test may add up to two placed cards to
// the shared ones. Without shared cards it returns HighCard and leaves highCard and models
// untouched.
void PokerSolitaireSolver::getOptimalHand(const CardList& shared, const CardList& allCards,
                                          HandType& handType, Value& highCard, CardList& models) {
    setupOptimalSortedHand(shared, allCards);
    handType = HandType::HighCard;
    if (sortedHand.empty()) return;
    highCard = sortedHand.back()->val;
    Value work = highCard;
    if (handHasRoyalFlushOptimal(work, models))
        handType = HandType::RoyalFlush;
    else if (handHasStraightFlushOptimal(work, models))
        handType = HandType::StraightFlush;
    else if (handHasRunOptimal(4, work, models))
        handType = HandType::FourOfAKind;
    else if (handHasSeparateRunsOptimal(2, 3, work, models))
        handType = HandType::FullHouse;
    else if (handHasFlushOptimal(work, models))
        handType = HandType::Flush;
    else if (handHasStraightOptimal(work, models))
        handType = HandType::Straight;
    else if (handHasRunOptimal(3, work, models))
        handType = HandType::ThreeOfAKind;
    else if (handHasSeparateRunsOptimal(2, 2, work, models))
        handType = HandType::TwoPair;
    else if (handHasRunOptimal(2, work, models))
        handType = HandType::OnePair;
    else {
        // Kept as the system has it: the placed cards are not looked at.
        models.push_back(sortedHand.back());
        return;
    }
    highCard = work;
}

// Collects target cards of one value, shared cards first, so that as few placed ones as possible
// are spent. For three kings with two shared and two placed it takes both shared and one placed
// and sets usedOpt to 1. On failure nothing is appended and usedOpt is 0.
bool PokerSolitaireSolver::handHasRunOfValueOptimal(int target, Value targetVal, CardList& models,
                                                    int limitOpt, int& usedOpt) {
    usedOpt = 0;
    const auto i = static_cast<size_t>(countIndex(targetVal));
    if (cardCounts[i] + std::min(limitOpt, cardCountsOptimal[i]) < target) return false;
    int appended = 0;
    for (const Card* c : sortedHand) {
        if (appended >= target) break;
        if (c->val != targetVal) continue;
        models.push_back(c);
        ++appended;
    }
    for (const Card* c : sortedHandOptimal) {
        if (appended >= target) break;
        if (c->val != targetVal) continue;
        models.push_back(c);
        ++appended;
        ++usedOpt;
    }
    return true;
}

// A single run may use both placed cards, hence the limit of 2.
bool PokerSolitaireSolver::handHasRunOptimal(int target, Value& highCard, CardList& models) {
    int used = 0;
    for (Value v : valuesFromTop) {
        if (!handHasRunOfValueOptimal(target, v, models, 2, used)) continue;
        highCard = v;
        return true;
    }
    return false;
}

// Both runs draw on the same two placed cards. With Q Q 7 5 2 shared and a queen and a seven
// placed, the three queens use one placed card, and the other is left to pair the seven. If no
// pair fits a large run, the next lower value is tried.
bool PokerSolitaireSolver::handHasSeparateRunsOptimal(int targetSm, int targetLg, Value& highCard,
                                                      CardList& models) {
    for (size_t li = 0; li < std::size(valuesFromTop); ++li) {
        const Value large = valuesFromTop[li];
        // A large run that found no partner has left its cards in models, so they are removed
        // before the next try.
        models.clear();
        int used = 0;
        if (!handHasRunOfValueOptimal(targetLg, large, models, 2, used)) continue;
        highCard = large;
        // Two pair looks below the large pair only; a full house's pair may lie above its three.
        const size_t from = targetSm == targetLg ? li + 1 : 0;
        for (size_t si = from; si < std::size(valuesFromTop); ++si) {
            if (si == li) continue;
            int usedSmall = 0;
            if (handHasRunOfValueOptimal(targetSm, valuesFromTop[si], models, 2 - used, usedSmall))
                return true;
        }
    }
    models.clear();
    return false;
}

// At least three shared cards of the suit are needed, as only two can be added. All shared ones
// and the two highest placed are merged and the top five kept: 2 6 9 shared with 4 J K placed
// gives 2 6 9 J K. The result runs from low to high, the other way round than in handHasFlush.
bool PokerSolitaireSolver::stackHasFlushOptimal(const CardList& sharedStack, const CardList& stackOptimal,
                                                Value& highCard, CardList& models) {
    if (sharedStack.size() < 3 || sharedStack.size() + stackOptimal.size() < 5) return false;
    models.clear();
    models.insert(models.end(), sharedStack.begin(), sharedStack.end());
    const size_t placed = stackOptimal.size();
    if (placed >= 1) addSorted(models, stackOptimal[placed - 1]);
    if (placed >= 2) addSorted(models, stackOptimal[placed - 2]);
    // With four or five shared cards of the suit the merge can hold more than five, and the lowest
    // drop out from the front.
    if (models.size() > 5) models.erase(models.begin(), models.end() - 5);
    highCard = models.back()->val;
    return true;
}

// Three of the five shared cards can agree in only one suit, so at most one suit gets past the
// first check.
bool PokerSolitaireSolver::handHasFlushOptimal(Value& highCard, CardList& models) {
    const auto shared = suitLists();
    const auto placed = suitListsOptimal();
    for (size_t s = 0; s < 4; ++s)
        if (stackHasFlushOptimal(*shared[s], *placed[s], highCard, models)) return true;
    return false;
}

bool PokerSolitaireSolver::tempStackScan(bool royal, Value& highCard, CardList& models) {
    if (!royal) return stackHasStraight(tempStack, false, highCard, models);
    return stackHasRoyalFlush(tempStack, highCard, models);
}

// Tries the suit's shared cards with each pair of placed ones, using tempStack as the trial hand.
// Fewer than two placed cards need a single scan. A straight that needs one placed card or none is
// still found in the pair loop, because the cards added besides do not break a run.
bool PokerSolitaireSolver::suitStraightOptimal(const CardList& sharedStack, const CardList& stackOptimal,
                                               bool royal, Value& highCard, CardList& models) {
    if (sharedStack.size() < 3 || sharedStack.size() + stackOptimal.size() < 5) return false;
    tempStack.assign(sharedStack.begin(), sharedStack.end());
    if (stackOptimal.empty()) return tempStackScan(royal, highCard, models);
    if (stackOptimal.size() == 1) {
        addSorted(tempStack, stackOptimal[0]);
        return tempStackScan(royal, highCard, models);
    }
    // Kept as the system has it: the first pair that makes one decides, not the highest.
    for (size_t i = 0; i < stackOptimal.size(); ++i) {
        // This card stays in the trial hand while its partners change, and leaves after the inner
        // loop. The erasures find it by pointer, which is unambiguous because no placed card is
        // among the shared ones.
        addSorted(tempStack, stackOptimal[i]);
        for (size_t j = i + 1; j < stackOptimal.size(); ++j) {
            addSorted(tempStack, stackOptimal[j]);
            if (tempStackScan(royal, highCard, models)) return true;
            tempStack.erase(std::find(tempStack.begin(), tempStack.end(), stackOptimal[j]));
        }
        tempStack.erase(std::find(tempStack.begin(), tempStack.end(), stackOptimal[i]));
    }
    return false;
}

bool PokerSolitaireSolver::stackHasStraightOptimal(const CardList& sharedStack, const CardList& stackOptimal,
                                                   Value& highCard, CardList& models) {
    return suitStraightOptimal(sharedStack, stackOptimal, false, highCard, models);
}

// The same search as for the straight flush, but each trial hand must run from the ace down
// without a gap.
bool PokerSolitaireSolver::stackHasRoyalFlushOptimal(const CardList& sharedStack,
                                                     const CardList& stackOptimal, Value& highCard,
                                                     CardList& models) {
    return suitStraightOptimal(sharedStack, stackOptimal, true, highCard, models);
}

bool PokerSolitaireSolver::handHasStraightFlushOptimal(Value& highCard, CardList& models) {
    const auto shared = suitLists();
    const auto placed = suitListsOptimal();
    for (size_t s = 0; s < 4; ++s)
        if (stackHasStraightOptimal(*shared[s], *placed[s], highCard, models)) return true;
    return false;
}

bool PokerSolitaireSolver::handHasRoyalFlushOptimal(Value& highCard, CardList& models) {
    const auto shared = suitLists();
    const auto placed = suitListsOptimal();
    for (size_t s = 0; s < 4; ++s)
        if (stackHasRoyalFlushOptimal(*shared[s], *placed[s], highCard, models)) return true;
    return false;
}

// Looks for a straight in mixed suits, so it works on one card per value. Placed cards whose value
// is already shared add nothing and are not counted.
bool PokerSolitaireSolver::handHasStraightOptimal(Value& highCard, CardList& models) {
    tempStack.assign(sortedHandUniqueVals.begin(), sortedHandUniqueVals.end());
    const CardList& placed = sortedHandUniqueValsOptimal;
    const auto lacking = [this](const Card* c) { return !containsValue(tempStack, c->val); };
    const auto newValues = std::count_if(placed.begin(), placed.end(), lacking);
    // With at most one new value there is no pair to choose: the shared values, with that card if
    // there is one, are scanned once.
    if (newValues < 2) {
        const auto added = std::find_if(placed.begin(), placed.end(), lacking);
        if (added != placed.end()) addSorted(tempStack, *added);
        return stackHasStraight(tempStack, false, highCard, models);
    }
    bool haveCandidate = false;
    Value best = Value::Two;
    // From the top down; the lowest placed card has nothing below it to pair with.
    for (size_t i = placed.size(); i-- > 1;) {
        const Card* c1 = placed[i];
        if (containsValue(tempStack, c1->val)) continue;
        addSorted(tempStack, c1);
        for (size_t j = i; j-- > 0;) {
            const Card* c2 = placed[j];
            if (containsValue(tempStack, c2->val)) continue;
            addSorted(tempStack, c2);
            Value top = Value::Two;
            if (stackHasStraight(tempStack, false, top, models)) {
                // The higher placed card lies within or below this straight. Pairs are tried from
                // the top down, so the search stops here.
                if (c1->PokerValue() <= Card::GetPokerValue(top)) {
                    highCard = top;
                    return true;
                }
                // The higher placed card lies above the straight and takes no part in it. With 5 6
                // 7 8 Q shared and 9 K placed the result is nine high, and it is kept while lower
                // pairs are tried. On a tie the later straight replaces the earlier one.
                if (!haveCandidate || Card::GetPokerValue(top) >= Card::GetPokerValue(best)) {
                    haveCandidate = true;
                    best = top;
                    // Copied, because the next scan clears models even when it finds nothing.
                    bestStraight_ = models;
                }
            }
            tempStack.erase(std::find(tempStack.begin(), tempStack.end(), c2));
        }
        tempStack.erase(std::find(tempStack.begin(), tempStack.end(), c1));
    }
    if (!haveCandidate) {
        models.clear();
        return false;
    }
    highCard = best;
    models = bestStraight_;
    return true;
}

// --- list helpers ---

void PokerSolitaireSolver::addSorted(CardList& list, const Card* card) {
    // Expects a sorted list and keeps it sorted. The search for the place starts at the end and
    // passes equal values too, so the new card goes in front of those.
    auto at = list.end();
    while (at != list.begin() && pokerValue(*(at - 1)) >= pokerValue(card)) --at;
    list.insert(at, card);
}

bool PokerSolitaireSolver::containsValue(const CardList& list, Value val) {
    // Compares the value alone, so a card of another suit counts as a match.
    return std::any_of(list.begin(), list.end(), [val](const Card* c) { return c->val == val; });
}

}  // namespace poker
