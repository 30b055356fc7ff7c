/*
 * Keeps the running score of one Pyramid game and the tunables behind it, which pyramidParams sets
 * on construction and again from the defaults or the match's arguments. Clears, recycles and the
 * closing bonuses then change the inherited score, and each scoring call returns its points. Both
 * closing bonuses scale with solvedCards, so that count has to be current before they are called.
 */
#include "games/pyramid/PyramidGameSession.h"

#include <algorithm>
#include <cmath>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"

namespace pyramid {

namespace {

// Reads the type of the pile the card was dealt to. A null card, or one with no origin pile,
// counts as not from the pyramid and so scores as waste.
bool dealtToPyramid(const cards::PlayingCard* card) {
    return card && card->originStack && card->originStack->type == cards::CardStack::StackType::Table;
}

}  // namespace

PyramidGameSession::PyramidGameSession()
    : GameSession(Rounds{.tourney = tourneyRoundTime, .solo = soloRoundTime}) {
    roundTime = roundTimeDefault = soloRoundTime;
    pyramidParams.init(*this);
}

void PyramidGameSession::setDefaultParams(bool tourneyMode) {
    // The round's default has to be settled before useDefaults, whose list of tunables includes
    // the round.
    setRoundDefault(tourneyMode);
    pyramidParams.useDefaults(*this);
}

void PyramidGameSession::addSolitaireParams(int paramDrawCards, float paramRoundTime,
                                            float paramScorePtsGameDone, float paramScorePtsScoreWastePair,
                                            float paramScorePtsScoreMixedPair,
                                            float paramScorePtsScoreTablePair, float paramScorePtsTimeRemain,
                                            float paramScorePtsCardsRemain, float paramScorePtsWasteToHand,
                                            int paramFreeRedraws) {
    // The arguments follow the order of the pyramidParams list. Most are neighbouring floats, so
    // two swapped ones would still compile.
    pyramidParams.take(*this, paramDrawCards, paramRoundTime, paramScorePtsGameDone,
                       paramScorePtsScoreWastePair, paramScorePtsScoreMixedPair, paramScorePtsScoreTablePair,
                       paramScorePtsTimeRemain, paramScorePtsCardsRemain, paramScorePtsWasteToHand,
                       paramFreeRedraws);
}

PyramidGameSession::PairType PyramidGameSession::getPairType(bool firstFromPyramid, bool secondFromPyramid) {
    if (firstFromPyramid && secondFromPyramid) return PairType::Table;
    if (firstFromPyramid || secondFromPyramid) return PairType::Mixed;
    return PairType::Waste;
}

PyramidGameSession::PairType PyramidGameSession::getPairType(const cards::PlayingCard* c1) {
    // A card cleared alone is never Mixed: a King dealt to the pyramid earns the full table
    // points, 150 by default.
    return dealtToPyramid(c1) ? PairType::Table : PairType::Waste;
}

PyramidGameSession::PairType PyramidGameSession::getPairType(const cards::PlayingCard* c1,
                                                             const cards::PlayingCard* c2) {
    return getPairType(dealtToPyramid(c1), dealtToPyramid(c2));
}

float PyramidGameSession::pairPoints(PairType type) const {
    switch (type) {
        case PairType::Table:
            return scorePtsScoreTablePair;
        case PairType::Mixed:
            return scorePtsScoreMixedPair;
        case PairType::Waste:
            break;
    }
    return scorePtsScoreWastePair;
}

float PyramidGameSession::scorePair(const cards::PlayingCard* c1, const cards::PlayingCard* c2) {
    // A null c2 must not reach the two-card overload, which would take it for a waste card and
    // rate a pyramid King as Mixed, 100 instead of 150.
    const float pts = pairPoints(c2 ? getPairType(c1, c2) : getPairType(c1));
    score += pts;
    return pts;
}

float PyramidGameSession::undoScorePair(const cards::PlayingCard* c1, const cards::PlayingCard* c2) {
    const float pts = pairPoints(c2 ? getPairType(c1, c2) : getPairType(c1));
    // The floor can take less than is returned: 30 less 50 leaves 0, yet 50 comes back.
    score = std::max(0.0f, score - pts);
    return pts;
}

float PyramidGameSession::scoreGameDone() {
    score += scorePtsGameDone;
    return scorePtsGameDone;
}

float PyramidGameSession::scoreWasteToHand() {
    // Counted before the test, so with 2 free recycles the third is the first one charged; with
    // the default of 0 the first already is.
    ++redraws;
    if (redraws <= freeRedraws) return 0.0f;
    score = std::max(0.0f, score - scorePtsWasteToHand);
    return scorePtsWasteToHand;
}

void PyramidGameSession::undoRedraw() { redraws = std::max(0, redraws - 1); }

float PyramidGameSession::computeSolvedCardScale() const {
    // The casts keep the fraction: 14 of 28 piles give 0.5, where integer division would give 0.
    return std::clamp(static_cast<float>(solvedCards) / static_cast<float>(pyramidCards), 0.0f, 1.0f);
}

float PyramidGameSession::scoreCardRemain() {
    const float pts = scorePtsCardsRemain * computeSolvedCardScale();
    score += pts;
    scoreFromCards += pts;
    return pts;
}

float PyramidGameSession::computeTimeBonus(float timeRemain, float /*timeMax*/) {
    // A clock that ran past zero leaves no seconds, not a penalty.
    const float seconds = std::isfinite(timeRemain) ? std::max(0.0f, timeRemain) : 0.0f;
    // Assigned, not added, so the bonus can be computed repeatedly without touching the score.
    // With 21 of 28 piles cleared, 100 seconds and 4 points it is 0.75 x 100 x 4 = 300.
    scoreFromTime = computeSolvedCardScale() * seconds * scorePtsTimeRemain;
    return scoreFromTime;
}

float PyramidGameSession::scoreBonusTime(float timeRemain, float timeMax) {
    score += computeTimeBonus(timeRemain, timeMax);
    return scoreFromTime;
}

void PyramidGameSession::resetScore() {
    GameSession::resetScore();
    scoreFromCards = 0.0f;
    scoreFromTime = 0.0f;
    redraws = 0;
    clearedStacks = 0;
}

}  // namespace pyramid
