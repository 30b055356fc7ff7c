#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/game/GameSession.h"
#include "cards/game/SessionParams.h"
#include "cards/model/Card.h"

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

    // The tunables, each with its ...Default twin, in the order the system declares them; their
    // start values and match rules are pokerParams' and pokerFixedParams' below.
    float scoreMultiplierRound1Default{};
    float scoreMultiplierRound2Default{};
    float scoreMultiplierRound3Default{};
    float scoreMultiplierRound4Default{};
    float scorePtsHandHighCardDefault{};
    float scorePtsHandOnePairDefault{};
    float scorePtsHandTwoPairDefault{};
    float scorePtsHandThreeOfAKindDefault{};
    float scorePtsHandStraightDefault{};
    float scorePtsHandFlushDefault{};
    float scorePtsHandFullHouseDefault{};
    float scorePtsHandFourOfAKindDefault{};
    float scorePtsHandStraightFlushDefault{};
    float scorePtsHandRoyalFlushDefault{};

    float scoreMultiplierRound1{};
    float scoreMultiplierRound2{};
    float scoreMultiplierRound3{};
    float scoreMultiplierRound4{};
    float scorePtsHandHighCard{};
    float scorePtsHandOnePair{};
    float scorePtsHandTwoPair{};
    float scorePtsHandThreeOfAKind{};
    float scorePtsHandStraight{};
    float scorePtsHandFlush{};
    float scorePtsHandFullHouse{};
    float scorePtsHandFourOfAKind{};
    float scorePtsHandStraightFlush{};
    float scorePtsHandRoyalFlush{};

    float scorePtsHighTwoDefault{};
    float scorePtsHighThreeDefault{};
    float scorePtsHighFourDefault{};
    float scorePtsHighFiveDefault{};
    float scorePtsHighSixDefault{};
    float scorePtsHighSevenDefault{};
    float scorePtsHighEightDefault{};
    float scorePtsHighNineDefault{};
    float scorePtsHighTenDefault{};
    float scorePtsHighJackDefault{};
    float scorePtsHighQueenDefault{};
    float scorePtsHighKingDefault{};
    float scorePtsHighAceDefault{};
    float scorePtsHighTwo{};
    float scorePtsHighThree{};
    float scorePtsHighFour{};
    float scorePtsHighFive{};
    float scorePtsHighSix{};
    float scorePtsHighSeven{};
    float scorePtsHighEight{};
    float scorePtsHighNine{};
    float scorePtsHighTen{};
    float scorePtsHighJack{};
    float scorePtsHighQueen{};
    float scorePtsHighKing{};
    float scorePtsHighAce{};

    float scorePtsTimeRemainDefault{};
    float scorePtsTimeRemain{};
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
    // that is a round (GameSession::isRoundTime), its default the game's 180 s; point values and
    // multipliers from 0 to GameSession::pointValueLimit, so a match may switch a kind of points
    // off but never make a score past what can be reported.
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
    void addSolitaireParams(const Rules& rules);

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
};

// The tunables a match sets, in the order of addSolitaireParams.
inline constexpr auto pokerParams = [] {
    using S = PokerGameSession;
    using Param = cards::SessionParam<S>;
    return cards::sessionParams<S>(
        Param::ownRound(),
        Param::points("ScoreTimeRemain", &S::scorePtsTimeRemain, &S::scorePtsTimeRemainDefault, 4.0f),
        Param::points("ScoreMultStage1", &S::scoreMultiplierRound1, &S::scoreMultiplierRound1Default, 1.0f),
        Param::points("ScoreMultStage2", &S::scoreMultiplierRound2, &S::scoreMultiplierRound2Default, 1.0f),
        Param::points("ScoreMultStage3", &S::scoreMultiplierRound3, &S::scoreMultiplierRound3Default, 1.25f),
        Param::points("ScoreMultStage4", &S::scoreMultiplierRound4, &S::scoreMultiplierRound4Default, 1.5f),
        Param::points("ScoreHandOnePair", &S::scorePtsHandOnePair, &S::scorePtsHandOnePairDefault, 75.0f),
        Param::points("ScoreHandTwoPair", &S::scorePtsHandTwoPair, &S::scorePtsHandTwoPairDefault, 175.0f),
        Param::points("ScoreHandThreeOfAKind", &S::scorePtsHandThreeOfAKind,
                      &S::scorePtsHandThreeOfAKindDefault, 300.0f),
        Param::points("ScoreHandStraight", &S::scorePtsHandStraight, &S::scorePtsHandStraightDefault, 500.0f),
        Param::points("ScoreHandFlush", &S::scorePtsHandFlush, &S::scorePtsHandFlushDefault, 700.0f),
        Param::points("ScoreHandFullHouse", &S::scorePtsHandFullHouse, &S::scorePtsHandFullHouseDefault,
                      900.0f),
        Param::points("ScoreHandFourOfAKind", &S::scorePtsHandFourOfAKind, &S::scorePtsHandFourOfAKindDefault,
                      2000.0f),
        Param::points("ScoreHandStraightFlush", &S::scorePtsHandStraightFlush,
                      &S::scorePtsHandStraightFlushDefault, 3000.0f),
        Param::points("ScoreHandRoyalFlush", &S::scorePtsHandRoyalFlush, &S::scorePtsHandRoyalFlushDefault,
                      4000.0f));
}();

// The points no match rule sets: the high card as a hand, then each high card by its
// Card::Value, the ace (1) first: 5 points a step from 15, the ace above the king.
inline constexpr auto pokerFixedParams = [] {
    using S = PokerGameSession;
    using Param = cards::SessionParam<S>;
    return cards::sessionParams<S>(
        Param::points(nullptr, &S::scorePtsHandHighCard, &S::scorePtsHandHighCardDefault, 0.0f),
        Param::points(nullptr, &S::scorePtsHighAce, &S::scorePtsHighAceDefault, 75.0f),
        Param::points(nullptr, &S::scorePtsHighTwo, &S::scorePtsHighTwoDefault, 15.0f),
        Param::points(nullptr, &S::scorePtsHighThree, &S::scorePtsHighThreeDefault, 20.0f),
        Param::points(nullptr, &S::scorePtsHighFour, &S::scorePtsHighFourDefault, 25.0f),
        Param::points(nullptr, &S::scorePtsHighFive, &S::scorePtsHighFiveDefault, 30.0f),
        Param::points(nullptr, &S::scorePtsHighSix, &S::scorePtsHighSixDefault, 35.0f),
        Param::points(nullptr, &S::scorePtsHighSeven, &S::scorePtsHighSevenDefault, 40.0f),
        Param::points(nullptr, &S::scorePtsHighEight, &S::scorePtsHighEightDefault, 45.0f),
        Param::points(nullptr, &S::scorePtsHighNine, &S::scorePtsHighNineDefault, 50.0f),
        Param::points(nullptr, &S::scorePtsHighTen, &S::scorePtsHighTenDefault, 55.0f),
        Param::points(nullptr, &S::scorePtsHighJack, &S::scorePtsHighJackDefault, 60.0f),
        Param::points(nullptr, &S::scorePtsHighQueen, &S::scorePtsHighQueenDefault, 65.0f),
        Param::points(nullptr, &S::scorePtsHighKing, &S::scorePtsHighKingDefault, 70.0f));
}();

template <class Rules>
void PokerGameSession::addSolitaireParams(const Rules& rules) {
    pokerParams.read(*this, rules);
}

}  // namespace poker
