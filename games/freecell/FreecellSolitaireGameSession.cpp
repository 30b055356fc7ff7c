/*
 * Keeps FreeCell's score and the point values behind it. The constructor, setDefaultParams and
 * addSolitaireParams fill those values through the freecellParams table. During play, each card
 * move works out its amount from them and books it through gain or loss. At the end scoreBonusTime
 * adds the time bonus and leaves its amount in scoreFromTime.
 */
#include "games/freecell/FreecellSolitaireGameSession.h"

#include <algorithm>
#include <cmath>

namespace Freecell {

FreecellSolitaireGameSession::FreecellSolitaireGameSession() : GameSession(Rounds{.solo = soloRoundTime}) {
    freecellParams.init(*this);
}

void FreecellSolitaireGameSession::setDefaultParams(bool tourneyMode) {
    // The round's default is settled first, because useDefaults then sets the values in use from
    // the defaults.
    setRoundDefault(tourneyMode);
    freecellParams.useDefaults(*this);
}

void FreecellSolitaireGameSession::addSolitaireParams(
    float paramRoundTime, float paramScorePtsFoundationPerValue, float paramScorePtsFoundationPerFace,
    float paramScorePtsTableToFoundation, float paramScorePtsFreeToFoundation, float paramScorePtsCardUnlock,
    float paramScorePtsTimeRemain) {
    // The arguments must follow the order of the freecellParams table; all are floats, so a
    // swapped pair would compile unnoticed.
    freecellParams.take(*this, paramRoundTime, paramScorePtsFoundationPerValue,
                        paramScorePtsFoundationPerFace, paramScorePtsTableToFoundation,
                        paramScorePtsFreeToFoundation, paramScorePtsCardUnlock, paramScorePtsTimeRemain);
}

float FreecellSolitaireGameSession::getFoundationScore(const cards::Card& card) const {
    const int value = static_cast<int>(card.val);
    if (value >= static_cast<int>(cards::Card::Value::Ten) &&
        value <= static_cast<int>(cards::Card::Value::King))
        return scorePtsFoundationPerFace;
    // At the starting 10 points per value, a card of value 2 earns (11 - 2) x 10 = 90 and one of
    // value 9 earns 20, the same as the flat face rate.
    return static_cast<float>(11 - value) * scorePtsFoundationPerValue;
}

float FreecellSolitaireGameSession::gain(float pts) {
    score += pts;
    return pts;
}

float FreecellSolitaireGameSession::loss(float pts) {
    // A score of 30 with a loss of 90 stops at 0 while 90 is still returned, so the new score
    // cannot be worked out from the return value.
    score = std::max(0.0f, score - pts);
    return pts;
}

float FreecellSolitaireGameSession::scoreCardTableToFoundation(const cards::Card& card) {
    return gain(scorePtsTableToFoundation + getFoundationScore(card));
}

float FreecellSolitaireGameSession::scoreCardFreeToFoundation(const cards::Card& card) {
    return gain(scorePtsFreeToFoundation + getFoundationScore(card));
}

float FreecellSolitaireGameSession::scoreCardFoundationToTable(const cards::Card& card) {
    return loss(scorePtsTableToFoundation + getFoundationScore(card));
}

float FreecellSolitaireGameSession::scoreCardFoundationToFree(const cards::Card& card) {
    return loss(scorePtsFreeToFoundation + getFoundationScore(card));
}

float FreecellSolitaireGameSession::scoreCardUnlocked(int cards) {
    return gain(scorePtsCardUnlock * static_cast<float>(cards));
}

float FreecellSolitaireGameSession::computeTimeBonus(float timeRemain, float, int cardsInFoundation) {
    const float left = 1.0f - static_cast<float>(cardsInFoundation) / static_cast<float>(deckSize);
    // A clock that ran past zero leaves no seconds, not a penalty.
    const float seconds = std::max(0.0f, timeRemain);
    // With 26 cards home, left is 0.5 and the share is 0.75, so 100 seconds at 4 points give 300.
    scoreFromTime = (1.0f - left * left) * scorePtsTimeRemain * seconds;
    return scoreFromTime;
}

float FreecellSolitaireGameSession::scoreBonusTime(float timeRemain, float timeMax, int cardsInFoundation) {
    // scoreFromTime is overwritten but score accumulates, so a second call in the same game would
    // add the bonus twice.
    score += computeTimeBonus(timeRemain, timeMax, cardsInFoundation);
    return scoreFromTime;
}

void FreecellSolitaireGameSession::resetScore() {
    GameSession::resetScore();
    scoreFromTime = 0.0f;
}

}  // namespace Freecell
