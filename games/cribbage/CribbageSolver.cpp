/*
 * Works out what cribbage cards score, in two separate halves. Pegging reads and extends the
 * session's played cards and running count, so a session must be set first. Counting needs no
 * session: preparing a group sorts its five cards by rank, records the scoring combinations as
 * ascending indices or flags, and totals them in cribScores. A checked selection marks the
 * combinations it equals and adds them to foundScores; the missed check lists those still
 * unmarked. Both checks overwrite cribResults, so the caller must read it before the next one.
 */
#include "games/cribbage/CribbageSolver.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/base/Log.h"
#include "games/cribbage/CribbagePegging.h"

namespace cribbage {

namespace {

using cards::Card;

std::string cardText(const Card& card) { return card.ToString() + card.SuitString(); }

// Compares in order and by length, so {1, 3} differs from {3, 1} and from {1, 3, 4}. Both sides
// must be ascending: the entries are built that way and the selection is sorted before the checks.
bool sameIndices(std::span<const int> a, std::span<const int> b) { return std::ranges::equal(a, b); }

// Needs found to be parallel to entries. The flag makes a combination score once: the same
// selection tapped again skips the flagged entry.
template <class List>
bool firstUnfoundEqual(const List& entries, std::vector<bool>& found, std::span<const int> selection) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (found[i] || !sameIndices(entries[i], selection)) continue;
        found[i] = true;
        return true;
    }
    return false;
}

}  // namespace

CribbageSolver::CribbageSolver() {
    selectedCards.reserve(groupSize);
    cribModels_.reserve(groupSize);
}

// --- pegging ---

bool CribbageSolver::canPlay(const Card& card) const {
    // 31 itself is allowed: at a count of 24 a seven may go, an eight may not.
    return card.CribbageValue() + game->playedCardValue <= 31;
}

bool CribbageSolver::canPlay(const cards::PlayingCard& card) const { return card.model && canPlay(*card.model); }

std::vector<Card::Value> CribbageSolver::playedRanks() const {
    std::vector<Card::Value> ranks;
    ranks.reserve(game->playedCards.size());
    for (const auto& played : game->playedCards) {
        if (played && played->model) ranks.push_back(played->model->val);
    }
    return ranks;
}

int CribbageSolver::countPairs() const { return peggingPairLength(playedRanks()); }

int CribbageSolver::countRun() const { return peggingRunLength(playedRanks()); }

// Does not test the limit of 31, so canPlay has to be asked beforehand. False can mean a card that
// was played without scoring, or one without a model, which leaves count and pile untouched.
bool CribbageSolver::playCard(cards::PlayingCard& card) {
    playResults.clear();
    if (!card.model) return false;
    game->playedCardValue += card.model->CribbageValue();
    game->playedCards.emplace_back(card);
    if (game->playedCardValue == 15) playResults.emplace_back(PlayScoreType::Play15);
    if (game->playedCardValue == 31) playResults.emplace_back(PlayScoreType::Play31);
    // Read after the card is added, because both lengths are taken from a list that includes it.
    // One card can give several results: a third five makes 15 and also goes through the pair
    // test.
    const std::vector<Card::Value> ranks = playedRanks();
    if (const int k = peggingPairLength(ranks); k >= 1) playResults.emplace_back(PlayScoreType::PlayPair, k + 1);
    if (const int n = peggingRunLength(ranks); n >= 1) playResults.emplace_back(PlayScoreType::PlayRun, n);
    return !playResults.empty();
}

// --- preparing a group ---

void CribbageSolver::prepareHandCounting(const cards::CardStack& stack, cards::PlayingCard& newSharedCard,
                                         bool strictFlush) {
    // Both lists grow together, so one position means the same card in each. Empty slots are
    // dropped; if fewer than four cards remain, or one has no model, prepareGroup refuses the
    // group.
    std::vector<CardModel> counted;
    std::vector<engine::Ref<cards::PlayingCard>> views;
    for (const auto& card : stack.cards) {
        if (!card) continue;
        counted.push_back(card->model);
        views.push_back(card);
    }
    prepareGroup(counted, newSharedCard.model, views, engine::Ref<cards::PlayingCard>(newSharedCard), strictFlush);
}

void CribbageSolver::prepareHandCounting(std::span<const CardModel> counted, const CardModel& newSharedCard,
                                         bool strictFlush) {
    prepareGroup(counted, newSharedCard, {}, {}, strictFlush);
}

void CribbageSolver::prepareGroup(std::span<const CardModel> counted, const CardModel& starter,
                                  std::span<const engine::Ref<cards::PlayingCard>> countedViews,
                                  const engine::Ref<cards::PlayingCard>& starterView, bool strictFlush) {
    // The previous group is cleared before the new one is validated. A refused group therefore
    // leaves no cards and both counters at zero, so selections score nothing and checkMissed
    // returns false.
    cribModels_.clear();
    cribCards.clear();
    cribCardsWithoutShared.clear();
    sharedCard = starterView;
    sharedCardIndex = -1;
    cribScores = 0;
    foundScores = 0;
    crib15s.clear();
    found15s.clear();
    cribPairs.clear();
    cribTrips.clear();
    cribQuads.clear();
    foundPairs.clear();
    foundTrips.clear();
    foundQuads.clear();
    cribRuns.clear();
    foundRuns.clear();
    cribFlush4 = cribFlush5 = foundFlush4 = foundFlush5 = false;
    cribNobs = cribNibs = -1;
    foundNibs = foundNobs = false;
    const bool complete = counted.size() == countedCards && starter &&
                          std::ranges::all_of(counted, [](const CardModel& c) { return c != nullptr; });
    if (!complete) {
        // Every combination rule reads five cards; a short group counts nothing rather than read past it.
        engine::Log::error("Cribbage: a count needs four cards and a starter, got " + std::to_string(counted.size()) +
                           (starter ? " and a starter" : " and no starter"));
        return;
    }

    // The starter first, so that it stays ahead of counted cards of its rank in the stable sort.
    std::array<std::size_t, groupSize> order{};
    // Position 0 stands for the starter, 1 to 4 for the counted cards. Sorting positions instead
    // of models keeps track of where each card came from. With starter 5 and counted 9, 5, 2, 7
    // the order becomes 3, 0, 2, 4, 1: the ranks read 2, 5, 5, 7, 9 and sharedCardIndex is 1.
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto modelOf = [&](std::size_t i) -> const CardModel& { return i == 0 ? starter : counted[i - 1]; };
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        return static_cast<int>(modelOf(a)->val) < static_cast<int>(modelOf(b)->val);
    });
    const bool withViews = countedViews.size() == counted.size();
    for (std::size_t pos = 0; pos < order.size(); ++pos) {
        const std::size_t i = order[pos];
        cribModels_.push_back(modelOf(i));
        if (withViews) cribCards.push_back(i == 0 ? starterView : countedViews[i - 1]);
        if (i == 0) {
            sharedCardIndex = static_cast<int>(pos);
        } else if (withViews) {
            cribCardsWithoutShared.push_back(countedViews[i - 1]);
        }
    }

    prepare15s();
    preparePairs();
    prepareRuns();
    prepareFlush(strictFlush);
    prepareNobs(!strictFlush);
}

void CribbageSolver::prepare15s() {
    std::array<int, groupSize> vals{};
    for (std::size_t i = 0; i < vals.size(); ++i) vals[i] = cribModels_[i]->CribbageValue();
    std::vector<int> activeStack;
    activeStack.reserve(groupSize);
    add15Sums(vals, activeStack, 0, 0);
}

// Depth first, the branch without the card before the branch with it; the order of the entries
// is the order in which missed fifteens are shown. A set already at 15 is not grown further:
// every card adds at least 1.
void CribbageSolver::add15Sums(const std::array<int, groupSize>& vals, std::vector<int>& activeStack, int atIndex,
                               int sumSoFar) {
    const int last = groupSize - 1;
    // s is the sum with this card, sumSoFar the sum without it. Values 5, 5, 5, 5, 10 yield {3, 4}
    // first, then {2, 4}, and eight entries in all: four of a five with the ten, four of three
    // fives.
    const int s = sumSoFar + vals[static_cast<std::size_t>(atIndex)];
    if (s == 15) {
        std::vector<int> entry = activeStack;
        entry.push_back(atIndex);
        std::ranges::sort(entry);
        crib15s.push_back(std::move(entry));
        found15s.push_back(false);
        ++cribScores;
        // Sets without this card can still reach 15, so only that branch goes on.
        if (atIndex < last) add15Sums(vals, activeStack, atIndex + 1, sumSoFar);
        return;
    }
    if (atIndex >= last) return;
    add15Sums(vals, activeStack, atIndex + 1, sumSoFar);
    // 15 was handled above, so this cuts off sums of 16 and more.
    if (s > 14) return;
    activeStack.push_back(atIndex);
    add15Sums(vals, activeStack, atIndex + 1, s);
    activeStack.pop_back();
}

void CribbageSolver::preparePairs() {
    const int n = static_cast<int>(cribModels_.size());
    for (int d = 0; d < n - 1;) {
        // Sorting puts equal ranks side by side, so d stands at the start of a block and the step
        // by same passes it whole. Ranks 4, 4, 6, 6, 6 give the pair {0, 1} and the three {2, 3,
        // 4}: two combinations, not four pairs.
        int same = 1;
        while (d + same < n && rankAt(d + same) == rankAt(d)) ++same;
        if (same == 2) {
            cribPairs.push_back({d, d + 1});
            foundPairs.push_back(false);
            ++cribScores;
        } else if (same == 3) {
            cribTrips.push_back({d, d + 1, d + 2});
            foundTrips.push_back(false);
            ++cribScores;
        } else if (same >= 4) {
            cribQuads.emplace_back(d, d + 1, d + 2, d + 3);
            foundQuads.push_back(false);
            ++cribScores;
        }
        d += same;
    }
}

// runLen counts distinct ranks; the pivots are the first cards of the first and of the second
// doubled rank (for three equal ranks pivot2 = pivot1 + 1).
void CribbageSolver::prepareRuns() {
    const int last = static_cast<int>(cribModels_.size()) - 1;
    int runStart = 0;
    int runLen = 1;
    int pivot1 = -1;
    int pivot2 = -1;
    // Equal neighbours set a pivot without lengthening the run. Two pivots are enough, since a run
    // of three distinct ranks leaves only two of the five cards to repeat. Four equal cards
    // overwrite pivot2, but then at most two ranks exist and no run is built.
    for (int b = 0; b < last; ++b) {
        const int here = rankAt(b);
        const int next = rankAt(b + 1);
        if (next == here) {
            (pivot1 >= 0 ? pivot2 : pivot1) = b;
        } else if (next == here + 1) {
            ++runLen;
        } else {
            if (runLen >= 3) buildRunsFromIndices(runStart, runLen, pivot1, pivot2);
            runStart = b + 1;
            runLen = 1;
            // The pivots go with the closed run, so that a pair below the gap does not double a
            // later one: 2, 2, 4, 5, 6 gives the single run {2, 3, 4}.
            pivot1 = pivot2 = -1;
        }
    }
    // No gap follows the last card, so a run that reaches it is closed here.
    if (runLen >= 3) buildRunsFromIndices(runStart, runLen, pivot1, pivot2);
}

// Each doubled rank splits every run through it in two; three of one rank split it in three.
void CribbageSolver::buildRunsFromIndices(int runStart, int runLen, int pivot1, int pivot2) {
    // Four candidates are filled side by side and the surplus is dropped at the end. Ranks 3, 4,
    // 4, 5, 5 arrive as start 0, length 3, pivots 1 and 3, and give {0, 1, 3}, {0, 2, 3}, {0, 1,
    // 4} and {0, 2, 4}.
    std::array<std::vector<int>, 4> lists;
    // The length counts ranks but the walk covers cards, so each pivot adds one.
    const int end = runStart + runLen + (pivot1 >= 0 ? 1 : 0) + (pivot2 >= 0 ? 1 : 0);
    for (int a = runStart; a < end;) {
        if (a == pivot1) {
            lists[0].push_back(pivot1);
            lists[1].push_back(pivot1 + 1);
            // Adjacent pivots mean three equal cards: 3, 4, 4, 4, 5 has pivots 1 and 2 and gives
            // {0, 1, 4}, {0, 2, 4} and {0, 3, 4}. Moving on by three also passes pivot2, which
            // must not be split again.
            if (pivot2 == pivot1 + 1) {
                lists[2].push_back(pivot1 + 2);
                a = pivot1 + 3;
            } else {
                lists[2].push_back(pivot1);
                lists[3].push_back(pivot1 + 1);
                a = pivot1 + 2;
            }
        } else if (a == pivot2) {
            lists[0].push_back(pivot2);
            lists[1].push_back(pivot2);
            lists[2].push_back(pivot2 + 1);
            lists[3].push_back(pivot2 + 1);
            a = pivot2 + 2;
        } else {
            for (auto& list : lists) list.push_back(a);
            ++a;
        }
    }
    const bool twoDoubledRanks = pivot2 >= 0 && pivot2 != pivot1 + 1;
    // Without a pivot the four lists are identical, and with one they repeat in twos, so taking
    // them all would count the same run more than once.
    const std::array<bool, 4> taken = {true, pivot1 >= 0, pivot2 >= 0, twoDoubledRanks};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (!taken[i]) continue;
        cribRuns.push_back(std::move(lists[i]));
        foundRuns.push_back(false);
        ++cribScores;
    }
}

void CribbageSolver::prepareFlush(bool strictFlush) {
    const Card::Suit starterSuit = cribModels_[static_cast<std::size_t>(sharedCardIndex)]->suit;
    std::optional<Card::Suit> countedSuit;
    bool countedSame = true;
    for (int i = 0; i < static_cast<int>(cribModels_.size()); ++i) {
        if (i == sharedCardIndex) continue;
        const Card::Suit suit = cribModels_[static_cast<std::size_t>(i)]->suit;
        if (!countedSuit) countedSuit = suit;
        countedSame = countedSame && suit == *countedSuit;
    }
    if (!countedSame) return;
    // At most one of the flags is set, so a flush is one combination. Four counted hearts with a
    // heart starter set cribFlush5 in hand and crib alike; with another starter they set
    // cribFlush4 in a hand and nothing in a crib.
    if (starterSuit == *countedSuit) {
        cribFlush5 = true;
    } else if (!strictFlush) {
        cribFlush4 = true;
    }
    if (cribFlush4 || cribFlush5) ++cribScores;
}

void CribbageSolver::prepareNobs(bool allowNibs) {
    const Card& starter = *cribModels_[static_cast<std::size_t>(sharedCardIndex)];
    // A jack as starter ends the search even when nibs are not allowed. The loop below also visits
    // the starter and would otherwise take it for the jack of its own suit.
    if (starter.val == Card::Value::Jack) {
        if (allowNibs) {
            cribNibs = sharedCardIndex;
            ++cribScores;
        }
        return;
    }
    for (int i = 0; i < static_cast<int>(cribModels_.size()); ++i) {
        const Card& card = *cribModels_[static_cast<std::size_t>(i)];
        if (card.val == Card::Value::Jack && card.suit == starter.suit) {
            cribNobs = i;
            ++cribScores;
            return;
        }
    }
}

// --- matching a selection ---

int CribbageSolver::getOriginalIndex(const Card& model) const {
    for (std::size_t i = 0; i < cribModels_.size(); ++i) {
        // Compares addresses, not rank and suit, so the caller must pass the very model object
        // that was prepared; an equal copy is not found.
        if (cribModels_[i].get() == &model) return static_cast<int>(i);
    }
    std::string group;
    for (const auto& card : cribModels_) group += (group.empty() ? "" : ", ") + cardText(*card);
    engine::Log::error("ERROR: Failed to find card " + cardText(model) + " in crib cards [" + group + "]");
    return -1;
}

void CribbageSolver::checkSelectedSet(const cards::CardStack& stack) {
    std::vector<int> indices;
    if (sharedCard && sharedCard->selected && sharedCard->model) indices.push_back(getOriginalIndex(*sharedCard->model));
    for (const auto& card : stack.cards) {
        if (card && card->selected && card->model) indices.push_back(getOriginalIndex(*card->model));
    }
    checkSelectedIndices(indices);
}

// One selection can complete several kinds at once: 4, 5 and 6 are a fifteen and a run, so
// cribResults gets two entries and foundScores rises by 2. The indices must be distinct, because
// the flush test goes by the selection's size.
void CribbageSolver::checkSelectedIndices(std::span<const int> indices) {
    cribResults.clear();
    selectedCards.assign(indices.begin(), indices.end());
    std::ranges::sort(selectedCards);
    if (!cribModels_.empty()) {
        checkSelectedNobs();
        checkSelected15s();
        checkSelectedPairs();
        checkSelectedRuns();
        checkSelectedFlush();
    }
    // Relies on each check adding one entry per newly found combination, since checkMissed
    // compares this total with cribScores.
    foundScores += static_cast<int>(cribResults.size());
}

void CribbageSolver::checkSelectedNobs() {
    if (selectedCards.size() != 1) return;
    const int only = selectedCards.front();
    if (cribNibs >= 0 && !foundNibs && only == sharedCardIndex) {
        foundNibs = true;
        cribResults.emplace_back(CribScoreType::CribNibs);
    } else if (cribNobs >= 0 && !foundNobs && only == cribNobs) {
        foundNobs = true;
        cribResults.emplace_back(CribScoreType::CribNobs);
    }
}

void CribbageSolver::checkSelected15s() {
    if (firstUnfoundEqual(crib15s, found15s, selectedCards)) cribResults.emplace_back(CribScoreType::Crib15);
}

void CribbageSolver::checkSelectedPairs() {
    const std::span<const int> selection = selectedCards;
    // Entries of one kind share no cards, so the first equal one settles the search even if it was
    // found before.
    auto match = [&](const auto& entries, std::vector<bool>& found, CribScoreType type) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!sameIndices(entries[i], selection)) continue;
            if (!found[i]) {
                found[i] = true;
                cribResults.emplace_back(type);
            }
            return;
        }
    };
    // Two cards out of three equal ones score nothing here, because the three are stored as one
    // entry and not as pairs.
    switch (selection.size()) {
        case 2:
            match(cribPairs, foundPairs, CribScoreType::CribPair);
            break;
        case 3:
            match(cribTrips, foundTrips, CribScoreType::CribTrip);
            break;
        case 4: {
            std::vector<std::array<int, 4>> quads;
            for (const auto& q : cribQuads) quads.push_back({q.a(), q.b(), q.c(), q.d()});
            match(quads, foundQuads, CribScoreType::CribQuad);
            break;
        }
        default:
            break;
    }
}

void CribbageSolver::checkSelectedRuns() {
    for (std::size_t i = 0; i < cribRuns.size(); ++i) {
        // The whole run has to be selected: when 4, 5, 6, 7 is the run, three of its cards are no
        // match.
        if (foundRuns[i] || !sameIndices(cribRuns[i], selectedCards)) continue;
        foundRuns[i] = true;
        cribResults.emplace_back(CribScoreType::CribRun, static_cast<int>(cribRuns[i].size()));
        return;
    }
}

void CribbageSolver::checkSelectedFlush() {
    const bool starterSelected = std::ranges::find(selectedCards, sharedCardIndex) != selectedCards.end();
    // Four selected cards without the starter can only be the counted ones, so no index list is
    // compared. When cribFlush5 is set, those four alone score nothing; all five are needed.
    if (selectedCards.size() == countedCards && cribFlush4 && !foundFlush4 && !starterSelected) {
        foundFlush4 = true;
        cribResults.emplace_back(CribScoreType::CribFlush, countedCards);
    } else if (selectedCards.size() == groupSize && cribFlush5 && !foundFlush5) {
        foundFlush5 = true;
        cribResults.emplace_back(CribScoreType::CribFlush, groupSize);
    }
}

// --- what was missed ---

bool CribbageSolver::checkMissed() {
    cribResults.clear();
    // The found flags and foundScores stay as they are, so a second call lists the same entries
    // again.
    if (foundScores == cribScores) return false;
    checkMissedNobs();
    checkMissed15s();
    checkMissedPairs();
    checkMissedRuns();
    checkMissedFlush();
    return foundScores < cribScores;
}

void CribbageSolver::checkMissedNobs() {
    if (cribNibs >= 0 && !foundNibs) cribResults.emplace_back(CribScoreType::CribNibs).setCards(sharedCardIndex);
    if (cribNobs >= 0 && !foundNobs) cribResults.emplace_back(CribScoreType::CribNobs).setCards(cribNobs);
}

void CribbageSolver::checkMissed15s() {
    for (std::size_t i = 0; i < crib15s.size(); ++i) {
        if (!found15s[i]) cribResults.emplace_back(CribScoreType::Crib15).setCards(crib15s[i]);
    }
}

void CribbageSolver::checkMissedPairs() {
    for (std::size_t i = 0; i < cribPairs.size(); ++i) {
        if (!foundPairs[i]) cribResults.emplace_back(CribScoreType::CribPair).setCards(cribPairs[i]);
    }
    for (std::size_t i = 0; i < cribTrips.size(); ++i) {
        if (!foundTrips[i]) cribResults.emplace_back(CribScoreType::CribTrip).setCards(cribTrips[i]);
    }
    for (std::size_t i = 0; i < cribQuads.size(); ++i) {
        if (!foundQuads[i]) cribResults.emplace_back(CribScoreType::CribQuad).setCards(cribQuads[i]);
    }
}

void CribbageSolver::checkMissedRuns() {
    for (std::size_t i = 0; i < cribRuns.size(); ++i) {
        if (!foundRuns[i]) {
            cribResults.emplace_back(CribScoreType::CribRun, static_cast<int>(cribRuns[i].size())).setCards(cribRuns[i]);
        }
    }
}

void CribbageSolver::checkMissedFlush() {
    if (cribFlush4 && !foundFlush4) {
        // Only a flag records the flush, so its indices are rebuilt here; with the starter at 2
        // they are 0, 1, 3 and 4.
        std::vector<int> four;
        for (int i = 0; i < groupSize; ++i) {
            if (i != sharedCardIndex) four.push_back(i);
        }
        cribResults.emplace_back(CribScoreType::CribFlush, countedCards).setCards(four);
    }
    if (cribFlush5 && !foundFlush5) cribResults.emplace_back(CribScoreType::CribFlush, groupSize).setCards(0, 1, 2, 3, 4);
}

}  // namespace cribbage
