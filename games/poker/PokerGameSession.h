#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/game/GameSession.h"
#include "cards/model/Card.h"
#include "foundation/util/Tools.h"

namespace poker {

// The poker solitaire's parameters and score arithmetic: points per hand type and per high
// card, a multiplier per stage, the kicker's own value, and the time bonus scaled by the share
// of the deck played; the stage counters that pace the four stages and the per-hand tallies the
// summary shows; and the two texts of a hand.
class PokerGameSession : public cards::GameSession {
public:
    enum class HandType : int32_t {
        HighCard = 0,
        OnePair = 1,
        TwoPair = 2,
        ThreeOfAKind = 3,
        Straight = 4,
        Flush = 5,
        FullHouse = 6,
        FourOfAKind = 7,
        StraightFlush = 8,
        RoyalFlush = 9,
    };
    static constexpr int handTypeCount = 10;
    static constexpr int stageCount = 4;
    // Solo and in a match alike.
    static constexpr float standardRoundTime = 180.0f;

    float scoreMultiplierRound1Default = 1.0f;
    float scoreMultiplierRound2Default = 1.0f;
    float scoreMultiplierRound3Default = 1.25f;
    float scoreMultiplierRound4Default = 1.5f;
    float scorePtsHandHighCardDefault = 0.0f;
    float scorePtsHandOnePairDefault = 75.0f;
    float scorePtsHandTwoPairDefault = 175.0f;
    float scorePtsHandThreeOfAKindDefault = 300.0f;
    float scorePtsHandStraightDefault = 500.0f;
    float scorePtsHandFlushDefault = 700.0f;
    float scorePtsHandFullHouseDefault = 900.0f;
    float scorePtsHandFourOfAKindDefault = 2000.0f;
    float scorePtsHandStraightFlushDefault = 3000.0f;
    float scorePtsHandRoyalFlushDefault = 4000.0f;

    float scoreMultiplierRound1 = 1.0f;
    float scoreMultiplierRound2 = 1.0f;
    float scoreMultiplierRound3 = 1.25f;
    float scoreMultiplierRound4 = 1.5f;
    float scorePtsHandHighCard = 0.0f;
    float scorePtsHandOnePair = 75.0f;
    float scorePtsHandTwoPair = 175.0f;
    float scorePtsHandThreeOfAKind = 300.0f;
    float scorePtsHandStraight = 500.0f;
    float scorePtsHandFlush = 700.0f;
    float scorePtsHandFullHouse = 900.0f;
    float scorePtsHandFourOfAKind = 2000.0f;
    float scorePtsHandStraightFlush = 3000.0f;
    float scorePtsHandRoyalFlush = 4000.0f;

    // No match rule sets these: 5 points a step from 15, the ace above the king.
    float scorePtsHighTwoDefault = 15.0f;
    float scorePtsHighThreeDefault = 20.0f;
    float scorePtsHighFourDefault = 25.0f;
    float scorePtsHighFiveDefault = 30.0f;
    float scorePtsHighSixDefault = 35.0f;
    float scorePtsHighSevenDefault = 40.0f;
    float scorePtsHighEightDefault = 45.0f;
    float scorePtsHighNineDefault = 50.0f;
    float scorePtsHighTenDefault = 55.0f;
    float scorePtsHighJackDefault = 60.0f;
    float scorePtsHighQueenDefault = 65.0f;
    float scorePtsHighKingDefault = 70.0f;
    float scorePtsHighAceDefault = 75.0f;
    float scorePtsHighTwo = 15.0f;
    float scorePtsHighThree = 20.0f;
    float scorePtsHighFour = 25.0f;
    float scorePtsHighFive = 30.0f;
    float scorePtsHighSix = 35.0f;
    float scorePtsHighSeven = 40.0f;
    float scorePtsHighEight = 45.0f;
    float scorePtsHighNine = 50.0f;
    float scorePtsHighTen = 55.0f;
    float scorePtsHighJack = 60.0f;
    float scorePtsHighQueen = 65.0f;
    float scorePtsHighKing = 70.0f;
    float scorePtsHighAce = 75.0f;

    float scorePtsTimeRemainDefault = 4.0f;
    float scorePtsTimeRemain = 4.0f;
    float scoreFromTime = 0.0f;
    // The cards of the done stack when the time bonus was last scored.
    int solvedCards = 0;
    // Per hand type, this game: the table stacks scored and the points they earned.
    std::array<int, handTypeCount> scoredHands{};
    std::array<float, handTypeCount> handScores{};
    // 0-based.
    int stage = 0;
    int stageMax = stageCount;
    int cardsThisStage = 0;
    // Four table stacks of two.
    int cardsPerStage = 8;

    PokerGameSession();

    static std::shared_ptr<PokerGameSession> ActiveGame() { return activeGameOf<PokerGameSession>(); }
    static void setActiveGame(std::shared_ptr<PokerGameSession> session) {
        GameSession::setActiveGame(std::move(session));
    }

    // The round and every value in use from their defaults.
    void setDefaultParams();
    // The shared controller flow's form; the round does not depend on the mode.
    void setDefaultParams(bool /*tourneyMode*/) { setDefaultParams(); }
    // Each value in use takes its argument when it passes its test, else its default: a round
    // that is a round (GameSession::isRoundTime); finite point values and multipliers of 0 or
    // more, so a match may switch a kind of points off.
    void addSolitaireParams(float paramRoundTime, float paramScorePtsTimeRemain,
                            float paramScoreMultiplierRound1, float paramScoreMultiplierRound2,
                            float paramScoreMultiplierRound3, float paramScoreMultiplierRound4,
                            float paramScoreHandOnePair, float paramScoreHandTwoPair,
                            float paramScoreHandThreeOfAKind, float paramScoreHandStraight,
                            float paramScoreHandFlush, float paramScoreHandFullHouse,
                            float paramScoreHandFourOfAKind, float paramScoreHandStraightFlush,
                            float paramScoreHandRoyalFlush);
    // The same from the match rules; a missing or unreadable key keeps the default.
    template <class Rules>
    void addSolitaireParams(const Rules& rules) {
        using foundation::Tools;
        addPointParams(Tools::getFloat("ScoreTimeRemain", rules, -1.0f),
                       Tools::getFloat("ScoreMultStage1", rules, -1.0f),
                       Tools::getFloat("ScoreMultStage2", rules, -1.0f),
                       Tools::getFloat("ScoreMultStage3", rules, -1.0f),
                       Tools::getFloat("ScoreMultStage4", rules, -1.0f),
                       Tools::getFloat("ScoreHandOnePair", rules, -1.0f),
                       Tools::getFloat("ScoreHandTwoPair", rules, -1.0f),
                       Tools::getFloat("ScoreHandThreeOfAKind", rules, -1.0f),
                       Tools::getFloat("ScoreHandStraight", rules, -1.0f),
                       Tools::getFloat("ScoreHandFlush", rules, -1.0f),
                       Tools::getFloat("ScoreHandFullHouse", rules, -1.0f),
                       Tools::getFloat("ScoreHandFourOfAKind", rules, -1.0f),
                       Tools::getFloat("ScoreHandStraightFlush", rules, -1.0f),
                       Tools::getFloat("ScoreHandRoyalFlush", rules, -1.0f));
        roundTimeDefault = standardRoundTime;
        readRoundTime(rules);
    }

    // The in-use points of a hand type; 0 outside the ten.
    float handPoints(HandType type) const;
    // The in-use points of a high card by its value, the ace (1) the highest; 0 for a value
    // outside Ace..King.
    float highCardPoints(cards::Card::Value highCard) const;
    // One scored table stack: (hand points + high-card points + the kicker's value when 1 or
    // more) x the current stage's multiplier, counted into the tallies and the score; unrounded.
    // `type` must be one of the ten.
    float scoreStackClear(HandType type, cards::Card::Value highCard, int kickerValue);
    // The multiplier of a 0-based stage; 1 outside the four.
    float getBonusForStage(int which) const;
    // The next stage begins; true when none is left.
    bool nextStage();
    // One play card placed; true when it was the stage's last.
    bool scoreCardPlayed();
    // The share of the deck played, 0 to 1.
    float computeSolvedCardScale() const;
    // Share played x seconds left x points per second, kept in scoreFromTime but not scored;
    // timeMax plays no part.
    float computeTimeBonus(float timeRemain, float timeMax);
    // The same with the done stack's card count, added to the score.
    float scoreBonusTime(int cards, float timeRemain, float timeMax);
    // A new game's counters; solvedCards and the parameters stay.
    void resetScore() override;

    // "High Card" ... "Royal Flush"; empty outside the ten.
    static std::string ToString(HandType hand);
    // The hand's one-line label, as "Pair of 7s" or "Two Pair, Ks over 4s". Two pair reads the
    // pairs from cards[0] and cards[2], a full house its three and its pair from cards[0] and
    // cards[3]; missing cards read as empty texts.
    static std::string HandString(HandType hand, cards::Card::Value high,
                                  const std::vector<const cards::Card*>& cards);

private:
    void addPointParams(float paramScorePtsTimeRemain, float paramScoreMultiplierRound1,
                        float paramScoreMultiplierRound2, float paramScoreMultiplierRound3,
                        float paramScoreMultiplierRound4, float paramScoreHandOnePair,
                        float paramScoreHandTwoPair, float paramScoreHandThreeOfAKind,
                        float paramScoreHandStraight, float paramScoreHandFlush,
                        float paramScoreHandFullHouse, float paramScoreHandFourOfAKind,
                        float paramScoreHandStraightFlush, float paramScoreHandRoyalFlush);
};

}  // namespace poker
