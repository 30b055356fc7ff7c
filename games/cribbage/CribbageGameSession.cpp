/*
 * Keeps the score of one game. The scoring calls turn a combination into points through the
 * session's tunables and pass them to trackScoreStats, which files them as missed points or adds
 * them to the score, its base and one of two buckets, up to 71. The end functions then work on
 * those totals: one scales the part held in scoreBase, the others add bonuses to the score alone.
 * The cap belongs to play, so clampScoreToMaxPeg has to come before the multiplier and the
 * bonuses.
 */
#include "games/cribbage/CribbageGameSession.h"

#include <algorithm>
#include <cmath>

#include "cards/table/PlayingCard.h"

namespace cribbage {

void CribbageGameSession::CribResult::setCards(int newCard) {
    cards = {newCard, 0, 0, 0, 0};
    numCards = 1;
}

void CribbageGameSession::CribResult::setCards(int c1, int c2, int c3, int c4, int c5) {
    cards = {c1, c2, c3, c4, c5};
    numCards = 5;
}

// The fifth slot is only filler: numCards stays 4, so cardIndices() never presents that 0 as the
// card at index 0.
void CribbageGameSession::CribResult::setCards(const foundation::Vector4Int& newCards) {
    cards = {newCards.a(), newCards.b(), newCards.c(), newCards.d(), 0};
    numCards = 4;
}

void CribbageGameSession::CribResult::setCards(std::span<const int> newCards) {
    cards = {};
    // The smaller size bounds the copy to the array; an empty list leaves numCards at 0, and seven
    // indices keep the first five.
    numCards = static_cast<int>(std::min(newCards.size(), cards.size()));
    std::copy_n(newCards.begin(), numCards, cards.begin());
}

CribbageGameSession::CribbageGameSession()
    : GameSession(Rounds{.tourney = roundTimeFixedDefault, .solo = roundTimeFixedDefault}) {
    setRoundDefault(false);
    cribbageParams.init(*this);
}

void CribbageGameSession::setDefaultParams() {
    // The same round in a tournament and out of one.
    setRoundDefault(false);
    cribbageParams.useDefaults(*this);
}

void CribbageGameSession::addParams(float paramRoundTime, float paramPts15, float paramPts31,
                                    float paramPtsLastCard, float paramPtsRun, float paramPtsPair,
                                    float paramPtsTriple, float paramPtsQuad, float paramPtsFlush,
                                    float paramPtsNibs, float paramPtsNobs, float paramPtsTimeRemain,
                                    int paramUseLegacyTimeBonus) {
    // The arguments follow the order of the cribbageParams table, round time first. All but the
    // last are floats, so two swapped ones would still compile and give each value to the wrong
    // tunable.
    cribbageParams.take(*this, paramRoundTime, paramPts15, paramPts31, paramPtsLastCard, paramPtsRun,
                        paramPtsPair, paramPtsTriple, paramPtsQuad, paramPtsFlush, paramPtsNibs, paramPtsNobs,
                        paramPtsTimeRemain, paramUseLegacyTimeBonus);
}

void CribbageGameSession::resetScore() {
    GameSession::resetScore();
    scoreBase = 0.0f;
    scoreBonus = 0.0f;
    scoreMuggins = 0.0f;
    scorePegging = 0.0f;
    scoreHands = 0.0f;
    scoreFromTime = 0.0f;
    solvedCards = 0;
    strikes = 0;
    stage = 0;
}

float CribbageGameSession::score15(bool whilePegging, bool muggins) {
    return record(whilePegging, muggins, scorePts15);
}
float CribbageGameSession::score31(bool whilePegging, bool muggins) {
    return record(whilePegging, muggins, scorePts31);
}
float CribbageGameSession::scoreLastCard(bool whilePegging, bool muggins) {
    return record(whilePegging, muggins, scorePtsLastCard);
}
float CribbageGameSession::scorePair(bool whilePegging, bool muggins) {
    return record(whilePegging, muggins, scorePtsPair);
}
// With the default values a triple's 6 equals three pairs at 2 each and a quad's 12 equals six, so
// the pairs inside are already paid for.
float CribbageGameSession::scoreTriple(bool whilePegging, bool muggins) {
    return record(whilePegging, muggins, scorePtsTriple);
}
float CribbageGameSession::scoreQuad(bool whilePegging, bool muggins) {
    return record(whilePegging, muggins, scorePtsQuad);
}
// The tunable is per card: at the default of 1, a run of four makes 4 points.
float CribbageGameSession::scoreRun(bool whilePegging, bool muggins, int len) {
    return record(whilePegging, muggins, scorePtsRun * static_cast<float>(len));
}
float CribbageGameSession::scoreFlush(bool whilePegging, bool muggins, int len) {
    return record(whilePegging, muggins, scorePtsFlush * static_cast<float>(len));
}
float CribbageGameSession::scoreNibs(bool whilePegging, bool muggins) {
    return record(whilePegging, muggins, scorePtsNibs);
}
float CribbageGameSession::scoreNobs(bool whilePegging, bool muggins) {
    return record(whilePegging, muggins, scorePtsNobs);
}

// Runs and flushes are paid per card, so one whose count was left at 0 is worth nothing. The other
// kinds ignore count.
float CribbageGameSession::pointsFor(const CribResult& res) const {
    switch (res.type) {
        case CribScoreType::Crib15:
            return scorePts15;
        case CribScoreType::CribPair:
            return scorePtsPair;
        case CribScoreType::CribTrip:
            return scorePtsTriple;
        case CribScoreType::CribQuad:
            return scorePtsQuad;
        case CribScoreType::CribRun:
            return scorePtsRun * static_cast<float>(res.count);
        case CribScoreType::CribFlush:
            return scorePtsFlush * static_cast<float>(res.count);
        case CribScoreType::CribNibs:
            return scorePtsNibs;
        case CribScoreType::CribNobs:
            return scorePtsNobs;
        case CribScoreType::CribNoScore:
            break;
    }
    return 0.0f;
}

float CribbageGameSession::scoreCribResult(const CribResult& res, bool muggins) {
    if (res.type == CribScoreType::CribNoScore) return 0.0f;
    return record(false, muggins, pointsFor(res));
}

void CribbageGameSession::trackScoreStats(bool whilePegging, bool muggins, float delta) {
    // Missed points leave before the cap, so they can pass 71 and touch neither the score nor its
    // base.
    if (muggins) {
        scoreMuggins += delta;
        return;
    }
    const float n = score + delta;
    float counted = delta;
    if (n >= MaxPegScore) {
        // Only the part that fits below the cap is counted. At 70 a delta of 3 gives n = 73, so 3
        // - 2 = 1 is counted and the score becomes 71; at 71 a delta of 2 counts 0. The max
        // matters when the score is already far above 71, where the difference would be negative
        // and would shrink the base.
        counted = std::max(delta - (n - MaxPegScore), 0.0f);
        // The cap never takes back a score already past 71 (the end bonuses and the x100 of a
        // finished game).
        score = std::max(score, MaxPegScore);
    } else {
        score = n;
    }
    // The base and the bucket take the capped amount, not delta, which keeps scoreBase equal to
    // the score during play.
    scoreBase += counted;
    (whilePegging ? scorePegging : scoreHands) += counted;
}

// Lowers the score only; scoreBase and the buckets stay. After the multiplier it would cut 7100
// back to 71.
void CribbageGameSession::clampScoreToMaxPeg() { score = std::min(score, MaxPegScore); }

// scoreBonus is overwritten while the score accumulates, so if both end bonuses are given,
// scoreBonus holds just the later one.
float CribbageGameSession::scoreNoBustGame() {
    scoreBonus = scorePtsNoBust;
    score += scoreBonus;
    return scoreBonus;
}

float CribbageGameSession::scorePerfectGame() {
    scoreBonus = scorePtsPerfect;
    score += scoreBonus;
    return scoreBonus;
}

// Only the base is scaled, so bonuses already in the score keep their value: a score of 171 with a
// base of 71 becomes 100 + 7100 = 7200, and 7029 is returned. scoreBase itself is unchanged, so a
// second call would add the same 7029 again.
float CribbageGameSession::multiplyBaseScore() {
    const float before = score;
    score = score - scoreBase + scoreBase * basePointMultiplier;
    return score - before;
}

// The cast comes before the division, which would otherwise drop the fraction: 26 cards give 0.5.
// Counts outside 0 to 52 are held at the ends.
float CribbageGameSession::computeSolvedCardScale() const {
    return std::clamp(static_cast<float>(solvedCards) / static_cast<float>(deckCards), 0.0f, 1.0f);
}

float CribbageGameSession::computeTimeBonus(float timeRemain, float /*timeMax*/) {
    // A clock that ran past zero leaves no seconds, not a penalty.
    const float seconds = std::isfinite(timeRemain) ? std::max(0.0f, timeRemain) : 0.0f;
    // With 26 solved cards, 60 seconds left and 5 points a second this is 0.5 x 60 x 5 = 150.
    scoreFromTime = computeSolvedCardScale() * seconds * scorePtsTimeRemain;
    return scoreFromTime;
}

float CribbageGameSession::scoreBonusTime(int cards, float timeRemain, float timeMax) {
    // Must be set first, because the bonus reads solvedCards for its scale. Each call adds to the
    // score again, while scoreFromTime keeps only the latest bonus.
    solvedCards = cards;
    score += computeTimeBonus(timeRemain, timeMax);
    return scoreFromTime;
}

}  // namespace cribbage
