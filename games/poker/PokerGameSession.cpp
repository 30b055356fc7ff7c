/*
 * Keeps the score of a four-stage poker solitaire: what a hand is worth, how far the stage has
 * come, the time bonus and the hand names shown to the player. Point values are read by index
 * through two parameter tables whose entries point at this object's fields, so table order and
 * enum order must agree. A stack's points take the multiplier of the current stage, so score a
 * stage's stacks before moving on to the next stage. The time bonus is added separately, from the
 * solved-card count and the seconds left.
 */
#include "games/poker/PokerGameSession.h"

#include <algorithm>
#include <cmath>

namespace poker {

using cards::Card;

namespace {

using S = PokerGameSession;

// The runs the scoring looks up by index: in pokerParams the stage multipliers (stages 1 to 4)
// and the hands OnePair to RoyalFlush; in pokerFixedParams the high cards at their Card::Value.
constexpr size_t firstStage = 2;
// Follows directly on the four multipliers at 2 to 5. The asserts below stop the build if an end
// of a run moves; entries inside a run are not checked, so keep them in enum order.
constexpr size_t firstPairedHand = 6;
static_assert(pokerParams.list[firstStage].floatValue == &S::scoreMultiplierRound1);
static_assert(pokerParams.list[firstStage + S::stageCount - 1].floatValue == &S::scoreMultiplierRound4);
static_assert(pokerParams.list[firstPairedHand].floatValue == &S::scorePtsHandOnePair);
static_assert(pokerParams.list[firstPairedHand + S::handTypeCount - 2].floatValue ==
              &S::scorePtsHandRoyalFlush);
static_assert(pokerFixedParams.list[static_cast<size_t>(Card::Value::Ace)].floatValue == &S::scorePtsHighAce);
static_assert(pokerFixedParams.list[static_cast<size_t>(Card::Value::King)].floatValue ==
              &S::scorePtsHighKing);

int indexOf(PokerGameSession::HandType type) { return static_cast<int>(type); }

// A missing or null card gives empty text, so a short list leaves a gap in the hand's name rather
// than reading out of bounds.
std::string valueText(const std::vector<const Card*>& cards, size_t i) {
    return i < cards.size() && cards[i] ? Card::ToString(cards[i]->val) : std::string();
}

}  // namespace

PokerGameSession::PokerGameSession()
    : GameSession(Rounds{.tourney = standardRoundTime, .solo = standardRoundTime}) {
    setRoundDefault(false);
    pokerParams.init(*this);
    pokerFixedParams.init(*this);
}

void PokerGameSession::setDefaultParams() {
    // The same round in a tournament and out of one.
    setRoundDefault(false);
    pokerParams.useDefaults(*this);
    pokerFixedParams.useDefaults(*this);
}

void PokerGameSession::addSolitaireParams(float paramRoundTime, float paramScorePtsTimeRemain,
                                          float paramScoreMultiplierRound1, float paramScoreMultiplierRound2,
                                          float paramScoreMultiplierRound3, float paramScoreMultiplierRound4,
                                          float paramScoreHandOnePair, float paramScoreHandTwoPair,
                                          float paramScoreHandThreeOfAKind, float paramScoreHandStraight,
                                          float paramScoreHandFlush, float paramScoreHandFullHouse,
                                          float paramScoreHandFourOfAKind, float paramScoreHandStraightFlush,
                                          float paramScoreHandRoyalFlush) {
    // The order here is the table's: multipliers fall at positions 2 to 5 and the paired hands at
    // 6 to 14. The high-card points are not among the arguments.
    pokerParams.take(*this, paramRoundTime, paramScorePtsTimeRemain, paramScoreMultiplierRound1,
                     paramScoreMultiplierRound2, paramScoreMultiplierRound3, paramScoreMultiplierRound4,
                     paramScoreHandOnePair, paramScoreHandTwoPair, paramScoreHandThreeOfAKind,
                     paramScoreHandStraight, paramScoreHandFlush, paramScoreHandFullHouse,
                     paramScoreHandFourOfAKind, paramScoreHandStraightFlush, paramScoreHandRoyalFlush);
}

// HighCard has a field of its own because the table run starts at OnePair, hence the i - 1:
// OnePair (1) reads slot 6, RoyalFlush (9) slot 14. An unknown type is worth 0.
float PokerGameSession::handPoints(HandType type) const {
    if (type == HandType::HighCard) return scorePtsHandHighCard;
    const int i = indexOf(type);
    return i > 0 && i < handTypeCount
               ? this->*pokerParams.list[firstPairedHand + static_cast<size_t>(i - 1)].floatValue
               : 0.0f;
}

float PokerGameSession::highCardPoints(Card::Value highCard) const {
    const int v = static_cast<int>(highCard);
    return v >= 1 && v <= 13 ? this->*pokerFixedParams.list[static_cast<size_t>(v)].floatValue : 0.0f;
}

// Stages count from 0, so stage 2 reads slot 4, the third multiplier. Outside the four stages the
// factor is 1, which leaves points unchanged.
float PokerGameSession::getBonusForStage(int which) const {
    return which >= 0 && which < stageCount
               ? this->*pokerParams.list[firstStage + static_cast<size_t>(which)].floatValue
               : 1.0f;
}

// The multiplier covers the sum of hand, high card and kicker: 100 + 10 + 5 at a multiplier of 2
// gives 230. A kicker below 1 adds nothing. The result goes into both the total and the hand's
// tally, so call this once a stack.
float PokerGameSession::scoreStackClear(HandType type, Card::Value highCard, int kickerValue) {
    float pts = handPoints(type) + highCardPoints(highCard);
    if (kickerValue >= 1) pts += static_cast<float>(kickerValue);
    pts *= getBonusForStage(stage);
    const int i = indexOf(type);
    // The tallies have one entry a hand type; a type outside the ten still scores.
    if (i >= 0 && i < handTypeCount) {
        scoredHands[static_cast<size_t>(i)] += 1;
        handScores[static_cast<size_t>(i)] += pts;
    }
    score += pts;
    return pts;
}

// Returns true once the stage just entered lies past the last one, meaning the game is over. The
// placement count restarts here, ready for the new stage.
bool PokerGameSession::nextStage() {
    cardsThisStage = 0;
    stage += 1;
    return stage >= stageMax;
}

// True from the placement that fills the stage onwards, until nextStage or resetScore clears the
// count.
bool PokerGameSession::scoreCardPlayed() {
    cardsThisStage += 1;
    return cardsThisStage >= cardsPerStage;
}

// The share of a 52-card deck that was solved, held within 0 to 1: 26 cards give 0.5.
float PokerGameSession::computeSolvedCardScale() const {
    return std::clamp(static_cast<float>(solvedCards) / 52.0f, 0.0f, 1.0f);
}

// Stores the bonus without adding it to the score, so repeating the call only overwrites it. With
// 26 solved cards and 30 seconds left it is 15 times scorePtsTimeRemain.
float PokerGameSession::computeTimeBonus(float timeRemain, float /*timeMax*/) {
    // A clock that ran past zero leaves no seconds, not a penalty.
    const float seconds = std::isfinite(timeRemain) ? std::max(0.0f, timeRemain) : 0.0f;
    scoreFromTime = computeSolvedCardScale() * seconds * scorePtsTimeRemain;
    return scoreFromTime;
}

// The card count must be set first, since the bonus is scaled by it. Every call adds to the score
// again, so call it once a game.
float PokerGameSession::scoreBonusTime(int cards, float timeRemain, float timeMax) {
    solvedCards = cards;
    score += computeTimeBonus(timeRemain, timeMax);
    return scoreFromTime;
}

void PokerGameSession::resetScore() {
    GameSession::resetScore();
    // Stage goes back to 0 with the score because it selects the multiplier for the next stack
    // scored.
    stage = 0;
    scoreFromTime = 0.0f;
    cardsThisStage = 0;
    scoredHands.fill(0);
    handScores.fill(0.0f);
}

std::string PokerGameSession::ToString(HandType hand) {
    switch (hand) {
        case HandType::HighCard:
            return "High Card";
        case HandType::OnePair:
            return "One Pair";
        case HandType::TwoPair:
            return "Two Pair";
        case HandType::ThreeOfAKind:
            return "Three of a Kind";
        case HandType::Straight:
            return "Straight";
        case HandType::Flush:
            return "Flush";
        case HandType::FullHouse:
            return "Full House";
        case HandType::FourOfAKind:
            return "Four of a Kind";
        case HandType::StraightFlush:
            return "Straight Flush";
        case HandType::RoyalFlush:
            return "Royal Flush";
    }
    return "";
}

// For two pair and full house the names come from the cards' positions, not from `high`: the list
// must hold the leading pair at 0 and 1 with the second from 2, or the three of a kind at 0 to 2
// with the pair from 3.
std::string PokerGameSession::HandString(HandType hand, Card::Value high,
                                         const std::vector<const Card*>& cards) {
    const std::string v = Card::ToString(high);
    switch (hand) {
        case HandType::HighCard:
            return v + " high";
        case HandType::OnePair:
            return "Pair of " + v + "s";
        case HandType::TwoPair:
            return "Two Pair, " + valueText(cards, 0) + "s over " + valueText(cards, 2) + "s";
        case HandType::ThreeOfAKind:
            return "Set of " + v + "s";
        case HandType::Straight:
            return "Straight to the " + v;
        case HandType::Flush:
            return "Flush, " + v + " high";
        case HandType::FullHouse:
            return "Full House, " + valueText(cards, 0) + "s over " + valueText(cards, 3) + "s";
        case HandType::FourOfAKind:
            return "Quad " + v + "s";
        case HandType::StraightFlush:
            return "Straight Flush to the " + v;
        case HandType::RoyalFlush:
            return "Royal Flush";
    }
    return "";
}

}  // namespace poker
