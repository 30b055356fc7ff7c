#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cards/model/Card.h"
#include "engine/core/Ref.h"
#include "foundation/util/Vector4Int.h"
#include "games/cribbage/CribbageGameSession.h"

namespace cards {
class CardStack;
class PlayingCard;
}  // namespace cards

namespace cribbage {

// The rules of Cribbage, computed and never scored: the controller turns playResults and
// cribResults into points through the session.
//
// Pegging: whether a card may go onto the running count, and what a card played (by either side)
// makes of it. Counting: for the four counted cards of a hand or crib and the starter, every
// scoring combination is found in advance; each selection the player taps then scores the
// combinations it is exactly, once each, and what was not found is listed at the end. Every card
// index is an index into the group sorted by rank (cribCards), which stays as it is until the
// next group is prepared, so the order of equal ranks never matters.
//
// A group of three equal ranks is one combination (three of a kind), not three pairs; four are
// one. Nobs (the jack of the starter's suit among the counted cards) counts in the hand and in
// the crib; nibs (a jack turned as the starter) only in the hand, claimed by selecting the
// starter alone. A hand's four cards of one suit are a flush; the crib needs all five.
class CribbageSolver {
public:
    using PlayResult = CribbageGameSession::PlayResult;
    using PlayScoreType = CribbageGameSession::PlayScoreType;
    using CribResult = CribbageGameSession::CribResult;
    using CribScoreType = CribbageGameSession::CribScoreType;
    using CardModel = std::shared_ptr<cards::Card>;

    static constexpr int groupSize = 5;
    static constexpr int countedCards = 4;

    std::shared_ptr<CribbageGameSession> game;
    std::vector<PlayResult> playResults;
    std::vector<CribResult> cribResults;
    std::vector<engine::Ref<cards::PlayingCard>> cribCardsWithoutShared;
    std::vector<engine::Ref<cards::PlayingCard>> cribCards;
    engine::Ref<cards::PlayingCard> sharedCard;
    int sharedCardIndex = -1;
    std::vector<std::array<int, 2>> cribPairs;
    std::vector<std::array<int, 3>> cribTrips;
    std::vector<foundation::Vector4Int> cribQuads;
    std::vector<std::vector<int>> crib15s;
    std::vector<std::vector<int>> cribRuns;
    bool cribFlush4 = false;
    bool cribFlush5 = false;
    int cribNobs = -1;
    int cribNibs = -1;
    std::vector<bool> foundPairs;
    std::vector<bool> foundTrips;
    std::vector<bool> foundQuads;
    std::vector<bool> found15s;
    std::vector<bool> foundRuns;
    bool foundNibs = false;
    bool foundNobs = false;
    bool foundFlush4 = false;
    bool foundFlush5 = false;
    // Combinations, not points.
    int cribScores = 0;
    int foundScores = 0;
    std::vector<int> selectedCards;

    CribbageSolver();

    void setupStacks(std::shared_ptr<CribbageGameSession> newgame) { game = std::move(newgame); }

    // Pegging, on the session's played cards and count.
    bool canPlay(const cards::PlayingCard& card) const;
    bool canPlay(const cards::Card& card) const;
    // Adds the card to the count and lists what it scores in playResults; true when it scored.
    bool playCard(cards::PlayingCard& card);
    int countPairs() const;
    int countRun() const;

    // Counting a hand (strictFlush false: a four-card flush and nibs) or a crib (true: a five-card
    // flush only, no nibs). The stack holds the four counted cards.
    void prepareHandCounting(const cards::CardStack& stack, cards::PlayingCard& newSharedCard, bool strictFlush);
    // The same on card models, for a group that is not on the table.
    void prepareHandCounting(std::span<const CardModel> counted, const CardModel& newSharedCard, bool strictFlush);
    // The selected cards of the stack and the starter: cribResults holds what this selection
    // completes for the first time.
    void checkSelectedSet(const cards::CardStack& stack);
    // The same for a selection given as indices into the sorted group.
    void checkSelectedIndices(std::span<const int> indices);
    // cribResults lists every combination not yet found, with its cards; true when any was missed.
    bool checkMissed();
    const std::vector<engine::Ref<cards::PlayingCard>>& getCribCards() const { return cribCards; }
    // The sorted group's models, parallel to cribCards.
    const std::vector<CardModel>& getCribModels() const { return cribModels_; }
    // The card's index in the sorted group by identity, -1 (logged) when it is not there.
    int getOriginalIndex(const cards::Card& model) const;

private:
    void prepareGroup(std::span<const CardModel> counted, const CardModel& starter,
                      std::span<const engine::Ref<cards::PlayingCard>> countedViews,
                      const engine::Ref<cards::PlayingCard>& starterView, bool strictFlush);
    void prepare15s();
    void add15Sums(const std::array<int, groupSize>& vals, std::vector<int>& activeStack, int atIndex, int sumSoFar);
    void preparePairs();
    void prepareRuns();
    void buildRunsFromIndices(int runStart, int runLen, int pivot1, int pivot2);
    void prepareFlush(bool strictFlush);
    void prepareNobs(bool allowNibs);
    void checkSelectedNobs();
    void checkSelected15s();
    void checkSelectedPairs();
    void checkSelectedRuns();
    void checkSelectedFlush();
    void checkMissedNobs();
    void checkMissed15s();
    void checkMissedPairs();
    void checkMissedRuns();
    void checkMissedFlush();
    int rankAt(int index) const { return static_cast<int>(cribModels_[static_cast<std::size_t>(index)]->val); }
    std::vector<cards::Card::Value> playedRanks() const;

    std::vector<CardModel> cribModels_;
};

}  // namespace cribbage
