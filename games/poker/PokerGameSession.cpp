#include "games/poker/PokerGameSession.h"

#include <algorithm>
#include <cmath>

namespace poker {

using cards::Card;

namespace {

using Field = float PokerGameSession::*;
struct Param {
    Field inUse;
    Field def;
};

// In HandType order.
constexpr Param handParams[PokerGameSession::handTypeCount] = {
    {&PokerGameSession::scorePtsHandHighCard, &PokerGameSession::scorePtsHandHighCardDefault},
    {&PokerGameSession::scorePtsHandOnePair, &PokerGameSession::scorePtsHandOnePairDefault},
    {&PokerGameSession::scorePtsHandTwoPair, &PokerGameSession::scorePtsHandTwoPairDefault},
    {&PokerGameSession::scorePtsHandThreeOfAKind, &PokerGameSession::scorePtsHandThreeOfAKindDefault},
    {&PokerGameSession::scorePtsHandStraight, &PokerGameSession::scorePtsHandStraightDefault},
    {&PokerGameSession::scorePtsHandFlush, &PokerGameSession::scorePtsHandFlushDefault},
    {&PokerGameSession::scorePtsHandFullHouse, &PokerGameSession::scorePtsHandFullHouseDefault},
    {&PokerGameSession::scorePtsHandFourOfAKind, &PokerGameSession::scorePtsHandFourOfAKindDefault},
    {&PokerGameSession::scorePtsHandStraightFlush, &PokerGameSession::scorePtsHandStraightFlushDefault},
    {&PokerGameSession::scorePtsHandRoyalFlush, &PokerGameSession::scorePtsHandRoyalFlushDefault},
};

// Stages 1 to 4.
constexpr Param stageParams[PokerGameSession::stageCount] = {
    {&PokerGameSession::scoreMultiplierRound1, &PokerGameSession::scoreMultiplierRound1Default},
    {&PokerGameSession::scoreMultiplierRound2, &PokerGameSession::scoreMultiplierRound2Default},
    {&PokerGameSession::scoreMultiplierRound3, &PokerGameSession::scoreMultiplierRound3Default},
    {&PokerGameSession::scoreMultiplierRound4, &PokerGameSession::scoreMultiplierRound4Default},
};

// By Card::Value: the ace (1) first, then Two to King.
constexpr Param highParams[13] = {
    {&PokerGameSession::scorePtsHighAce, &PokerGameSession::scorePtsHighAceDefault},
    {&PokerGameSession::scorePtsHighTwo, &PokerGameSession::scorePtsHighTwoDefault},
    {&PokerGameSession::scorePtsHighThree, &PokerGameSession::scorePtsHighThreeDefault},
    {&PokerGameSession::scorePtsHighFour, &PokerGameSession::scorePtsHighFourDefault},
    {&PokerGameSession::scorePtsHighFive, &PokerGameSession::scorePtsHighFiveDefault},
    {&PokerGameSession::scorePtsHighSix, &PokerGameSession::scorePtsHighSixDefault},
    {&PokerGameSession::scorePtsHighSeven, &PokerGameSession::scorePtsHighSevenDefault},
    {&PokerGameSession::scorePtsHighEight, &PokerGameSession::scorePtsHighEightDefault},
    {&PokerGameSession::scorePtsHighNine, &PokerGameSession::scorePtsHighNineDefault},
    {&PokerGameSession::scorePtsHighTen, &PokerGameSession::scorePtsHighTenDefault},
    {&PokerGameSession::scorePtsHighJack, &PokerGameSession::scorePtsHighJackDefault},
    {&PokerGameSession::scorePtsHighQueen, &PokerGameSession::scorePtsHighQueenDefault},
    {&PokerGameSession::scorePtsHighKing, &PokerGameSession::scorePtsHighKingDefault},
};

// A value from outside: finite and 0 or more, else the default.
float points(float value, float def) { return std::isfinite(value) && value >= 0.0f ? value : def; }

int indexOf(PokerGameSession::HandType type) { return static_cast<int>(type); }

std::string valueText(const std::vector<const Card*>& cards, size_t i) {
    return i < cards.size() && cards[i] ? Card::ToString(cards[i]->val) : std::string();
}

}  // namespace

PokerGameSession::PokerGameSession() {
    roundTime = standardRoundTime;
    roundTimeDefault = standardRoundTime;
}

void PokerGameSession::setDefaultParams() {
    roundTime = standardRoundTime;
    roundTimeDefault = standardRoundTime;
    for (const Param& p : stageParams) this->*p.inUse = this->*p.def;
    for (const Param& p : handParams) this->*p.inUse = this->*p.def;
    for (const Param& p : highParams) this->*p.inUse = this->*p.def;
    scorePtsTimeRemain = scorePtsTimeRemainDefault;
}

void PokerGameSession::addSolitaireParams(float paramRoundTime, float paramScorePtsTimeRemain,
                                          float paramScoreMultiplierRound1, float paramScoreMultiplierRound2,
                                          float paramScoreMultiplierRound3, float paramScoreMultiplierRound4,
                                          float paramScoreHandOnePair, float paramScoreHandTwoPair,
                                          float paramScoreHandThreeOfAKind, float paramScoreHandStraight,
                                          float paramScoreHandFlush, float paramScoreHandFullHouse,
                                          float paramScoreHandFourOfAKind, float paramScoreHandStraightFlush,
                                          float paramScoreHandRoyalFlush) {
    roundTimeDefault = standardRoundTime;
    roundTime = isRoundTime(paramRoundTime) ? paramRoundTime : roundTimeDefault;
    addPointParams(paramScorePtsTimeRemain, paramScoreMultiplierRound1, paramScoreMultiplierRound2,
                   paramScoreMultiplierRound3, paramScoreMultiplierRound4, paramScoreHandOnePair,
                   paramScoreHandTwoPair, paramScoreHandThreeOfAKind, paramScoreHandStraight,
                   paramScoreHandFlush, paramScoreHandFullHouse, paramScoreHandFourOfAKind,
                   paramScoreHandStraightFlush, paramScoreHandRoyalFlush);
}

void PokerGameSession::addPointParams(float paramScorePtsTimeRemain, float paramScoreMultiplierRound1,
                                      float paramScoreMultiplierRound2, float paramScoreMultiplierRound3,
                                      float paramScoreMultiplierRound4, float paramScoreHandOnePair,
                                      float paramScoreHandTwoPair, float paramScoreHandThreeOfAKind,
                                      float paramScoreHandStraight, float paramScoreHandFlush,
                                      float paramScoreHandFullHouse, float paramScoreHandFourOfAKind,
                                      float paramScoreHandStraightFlush, float paramScoreHandRoyalFlush) {
    scorePtsTimeRemain = points(paramScorePtsTimeRemain, scorePtsTimeRemainDefault);
    const float stages[stageCount] = {paramScoreMultiplierRound1, paramScoreMultiplierRound2,
                                      paramScoreMultiplierRound3, paramScoreMultiplierRound4};
    for (int i = 0; i < stageCount; ++i)
        this->*stageParams[i].inUse = points(stages[i], this->*stageParams[i].def);
    // The high card has no rule of its own.
    const float hands[handTypeCount - 1] = {
        paramScoreHandOnePair,     paramScoreHandTwoPair,       paramScoreHandThreeOfAKind,
        paramScoreHandStraight,    paramScoreHandFlush,         paramScoreHandFullHouse,
        paramScoreHandFourOfAKind, paramScoreHandStraightFlush, paramScoreHandRoyalFlush};
    for (int i = 1; i < handTypeCount; ++i)
        this->*handParams[i].inUse = points(hands[i - 1], this->*handParams[i].def);
}

float PokerGameSession::handPoints(HandType type) const {
    const int i = indexOf(type);
    return i >= 0 && i < handTypeCount ? this->*handParams[i].inUse : 0.0f;
}

float PokerGameSession::highCardPoints(Card::Value highCard) const {
    const int v = static_cast<int>(highCard);
    return v >= 1 && v <= 13 ? this->*highParams[v - 1].inUse : 0.0f;
}

float PokerGameSession::getBonusForStage(int which) const {
    return which >= 0 && which < stageCount ? this->*stageParams[which].inUse : 1.0f;
}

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

bool PokerGameSession::nextStage() {
    cardsThisStage = 0;
    stage += 1;
    return stage >= stageMax;
}

bool PokerGameSession::scoreCardPlayed() {
    cardsThisStage += 1;
    return cardsThisStage >= cardsPerStage;
}

float PokerGameSession::computeSolvedCardScale() const {
    return std::clamp(static_cast<float>(solvedCards) / 52.0f, 0.0f, 1.0f);
}

float PokerGameSession::computeTimeBonus(float timeRemain, float /*timeMax*/) {
    // A clock that ran past zero leaves no seconds, not a penalty.
    const float seconds = std::isfinite(timeRemain) ? std::max(0.0f, timeRemain) : 0.0f;
    scoreFromTime = computeSolvedCardScale() * seconds * scorePtsTimeRemain;
    return scoreFromTime;
}

float PokerGameSession::scoreBonusTime(int cards, float timeRemain, float timeMax) {
    solvedCards = cards;
    score += computeTimeBonus(timeRemain, timeMax);
    return scoreFromTime;
}

void PokerGameSession::resetScore() {
    GameSession::resetScore();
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
