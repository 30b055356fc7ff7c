/*
 * Keeps the running score of a Klondike game and hands its tunables to the solitaireParams table.
 * Scoring rules pass through gain or loss, which change the score and return the amount that
 * really moved. Undo rules mirror their forward rules by charging the same sum through loss. The
 * recycle count and the time bonus are kept beside the score, and resetScore clears them together
 * for a new game.
 */
#include "games/klondike/SolitaireGameSession.h"

#include <algorithm>
#include <cmath>

namespace klondike {

// The tunables are zero until init gives them their start values, such as 3 cards to a draw.
SolitaireGameSession::SolitaireGameSession() : GameSession(Rounds{.solo = soloRoundTime}) {
    solitaireParams.init(*this);
}

// The round's default is settled first because the round is itself one of the parameters then
// taken from their defaults.
void SolitaireGameSession::setDefaultParams(bool tourneyMode) {
    setRoundDefault(tourneyMode);
    solitaireParams.useDefaults(*this);
}

void SolitaireGameSession::addSolitaireParams(
    int paramDrawCards, float paramRoundTime, float paramScorePtsFoundationPerValue,
    float paramScorePtsFoundationPerFace, float paramScorePtsTableToFoundation,
    float paramScorePtsWasteToFoundation, float paramScorePtsWasteToTable, float paramScorePtsTableFlip,
    float paramScorePtsWasteToHand, float paramScorePtsTimeRemain, int paramFreeRedraws,
    int paramMinCardsSolved, int paramMinDeckMoves) {
    // Arguments are matched by position, so they must stay in the order of the solitaireParams
    // table; two swapped floats would still compile.
    solitaireParams.take(*this, paramDrawCards, paramRoundTime, paramScorePtsFoundationPerValue,
                         paramScorePtsFoundationPerFace, paramScorePtsTableToFoundation,
                         paramScorePtsWasteToFoundation, paramScorePtsWasteToTable, paramScorePtsTableFlip,
                         paramScorePtsWasteToHand, paramScorePtsTimeRemain, paramFreeRedraws,
                         paramMinCardsSolved, paramMinDeckMoves);
}

// Ten to King earn one flat amount. With the default 10 points per value, a card of value 4 earns
// (11 - 4) x 10 = 70 and one of value 9 earns 20.
float SolitaireGameSession::getFoundationScore(const cards::Card& card) const {
    const int value = static_cast<int>(card.val);
    if (value >= static_cast<int>(cards::Card::Value::Ten) &&
        value <= static_cast<int>(cards::Card::Value::King))
        return scorePtsFoundationPerFace;
    return static_cast<float>(11 - value) * scorePtsFoundationPerValue;
}

float SolitaireGameSession::gain(float points) {
    score += points;
    return points;
}

// The return value is the real drop: a loss of 20 from a score of 15 leaves 0 and returns 15.
float SolitaireGameSession::loss(float points) {
    const float before = score;
    score = std::max(0.0f, score - points);
    return before - score;
}

float SolitaireGameSession::scoreCardTableToFoundation(const cards::Card& card) {
    return gain(scorePtsTableToFoundation + getFoundationScore(card));
}

float SolitaireGameSession::scoreCardWasteToFoundation(const cards::Card& card) {
    return gain(scorePtsWasteToFoundation + getFoundationScore(card));
}

float SolitaireGameSession::scoreCardFoundationToTable(const cards::Card& card) {
    return loss(scorePtsTableToFoundation + getFoundationScore(card));
}

float SolitaireGameSession::scoreCardFoundationToWaste(const cards::Card& card) {
    return loss(scorePtsWasteToFoundation + getFoundationScore(card));
}

float SolitaireGameSession::scoreCardWasteToTable(const cards::Card&) { return gain(scorePtsWasteToTable); }

float SolitaireGameSession::scoreCardTableToWaste(const cards::Card&) { return loss(scorePtsWasteToTable); }

float SolitaireGameSession::scoreCardTableFlip(const cards::Card&) { return gain(scorePtsTableFlip); }

float SolitaireGameSession::undoScoreCardTableFlip(const cards::Card&) { return loss(scorePtsTableFlip); }

// The count rises before the test, so with 3 free recycles the fourth is the first to cost points.
float SolitaireGameSession::scoreWasteToHand() {
    ++redraws;
    return redraws > freeRedraws ? loss(scorePtsWasteToHand) : 0.0f;
}

// Only the count steps back; the score is untouched here.
void SolitaireGameSession::undoRedraw() { redraws = std::max(0, redraws - 1); }

float SolitaireGameSession::computeTimeBonus(float timeRemain, float, int cardsInFoundation) {
    const float left = 1.0f - static_cast<float>(cardsInFoundation) / static_cast<float>(deckSize);
    // A clock that ran past zero leaves no seconds, not a penalty.
    const float seconds = std::max(0.0f, timeRemain);
    // Cubing the share of cards still out makes early progress count most: 26 of 52 home gives 1 -
    // 0.125 = 0.875, so 100 seconds at 4 points yield 350.
    scoreFromTime = (1.0f - left * left * left) * seconds * scorePtsTimeRemain;
    return scoreFromTime;
}

// Each call adds the bonus again, so it belongs once at the end of a game, while computeTimeBonus
// alone can be repeated.
float SolitaireGameSession::scoreBonusTime(float timeRemain, float timeMax, int cardsInFoundation) {
    score += computeTimeBonus(timeRemain, timeMax, cardsInFoundation);
    return scoreFromTime;
}

void SolitaireGameSession::resetScore() {
    GameSession::resetScore();
    scoreFromTime = 0.0f;
    redraws = 0;
}

}  // namespace klondike
