#pragma once

#include "cards/game/GameSession.h"
#include "cards/game/SessionParams.h"

namespace golf {

// The scoring that Golf and TriPeaks share: 50 points a card played onto the waste, a streak
// bonus for cards played without a draw between them, a growing bonus for each emptied stack,
// points for each stock card left over once the table is clear and a time bonus scaled by the
// share of the table played. Each game states its streak levels, its stack points and how many
// stacks its table has; the rest is the same.
class GolfGameSessionBase : public cards::GameSession {
public:
    // What differs between the games besides the streak levels.
    struct Table {
        float stackBase;
        float stackEach;
        float stackFinal;
        // The clear that earns the final extra: the last stack of the table.
        int finalStack;
        // The divisor of the share of the table played, in the time bonus.
        float solvedCardDivisor;
    };

    static constexpr float tourneyRoundTime = 180.0f;
    static constexpr float soloRoundTime = 600.0f;

    // The tunables, each with its ...Default twin; their start values and match rules are
    // golfParams' below, the stack points the game's Table.
    float scorePtsGameDoneDefault{};
    float scorePtsScoreWasteDefault{};
    float scorePtsTimeRemainDefault{};
    float scorePtsCardsRemainDefault{};
    float scorePtsStackBaseDefault{};
    float scorePtsStackEachDefault{};
    float scorePtsStackFinalDefault{};
    float scorePtsStreakStepDefault{};

    float scorePtsGameDone{};
    float scorePtsScoreWaste{};
    float scorePtsTimeRemain{};
    float scorePtsCardsRemain{};
    float scorePtsStackBase{};
    float scorePtsStackEach{};
    float scorePtsStackFinal{};
    float scorePtsStreakStep{};

    // Handed to the summary as its cards bonus; no step of either game raises it.
    float scoreFromCards = 0.0f;
    float scoreFromTime = 0.0f;
    // Cards played since the last draw.
    int streak = 0;
    int solvedCards = 0;
    int solvedStacks = 0;

    int drawCards{};
    int drawCardsDefault{};

    explicit GolfGameSessionBase(const Table& table);

    // The values in use from their defaults; the round from the build's tournament switch.
    void setDefaultParams(bool tourneyMode);
    // Each value in use takes its argument when the argument passes its test, else its default:
    // draw cards above 0; a round time that is a round (GameSession::isRoundTime); point values from 0
    // to GameSession::pointValueLimit, so a match may switch a kind of points off.
    void addSolitaireParams(int paramDrawCards, float paramRoundTime, float paramScorePtsGameDone,
                            float paramScorePtsScoreWaste, float paramScorePtsTimeRemain,
                            float paramScorePtsCardsRemain, float paramScoreSolveStackBase,
                            float paramScoreSolveStackEach, float paramScoreSolveStackFinal,
                            float paramScoreStreakStep);
    // addSolitaireParams from the match rules; a missing or unreadable key keeps the default.
    template <class Rules>
    void addSolitaireParams(const Rules& rules);

    // A table card played onto the waste: the streak and the cards played rise; returns its points.
    float scoreCard();
    // The counters only: the controller restores the score from its undo record.
    void undoScoreCard();
    // The bonus of the streak just reached, added to the score; level 0 adds nothing.
    void scoreStreak(float& scoreDelta, int& bonusLevel);
    // The streak's bonus level, by the game's own table.
    virtual int streakBonusLevel(int streakCount) const = 0;
    float scoreStackClear();
    void undoStackClear();
    // One stock card left over at a cleared table; not scaled by the share played.
    float scoreCardRemain();
    // Neither game calls it: a match's "ScoreGameDone" has no effect on the score.
    float scoreGameDone();
    float computeSolvedCardScale() const;
    // Seconds left x share played x points per second, kept in scoreFromTime; timeMax plays no part.
    float computeTimeBonus(float timeRemain, float timeMax);
    // The same bonus, added to the score.
    float scoreBonusTime(float timeRemain, float timeMax);
    void resetStreak() { streak = 0; }
    // The counters; the parameters stay.
    void resetScore() override;

private:
    int finalStack_;
    float solvedCardDivisor_;
};

// The tunables Golf and TriPeaks share, in the order of addSolitaireParams; the stack points
// start at the game's Table.
inline constexpr auto golfParams = [] {
    using S = GolfGameSessionBase;
    using Param = cards::SessionParam<S>;
    return cards::sessionParams<S>(
        Param::count("DrawCards", &S::drawCards, &S::drawCardsDefault, 1), Param::round(),
        Param::points("ScoreGameDone", &S::scorePtsGameDone, &S::scorePtsGameDoneDefault, 0.0f),
        Param::points("ScorePairWaste", &S::scorePtsScoreWaste, &S::scorePtsScoreWasteDefault, 50.0f),
        Param::points("ScoreTimeRemain", &S::scorePtsTimeRemain, &S::scorePtsTimeRemainDefault, 4.0f),
        Param::points("ScoreCardsRemain", &S::scorePtsCardsRemain, &S::scorePtsCardsRemainDefault, 50.0f),
        Param::points("ScoreStackBase", &S::scorePtsStackBase, &S::scorePtsStackBaseDefault, 0.0f),
        Param::points("ScoreStackEach", &S::scorePtsStackEach, &S::scorePtsStackEachDefault, 0.0f),
        Param::points("ScoreStackFinal", &S::scorePtsStackFinal, &S::scorePtsStackFinalDefault, 0.0f),
        Param::points("ScoreStreakStep", &S::scorePtsStreakStep, &S::scorePtsStreakStepDefault, 10.0f));
}();

template <class Rules>
void GolfGameSessionBase::addSolitaireParams(const Rules& rules) {
    golfParams.read(*this, rules);
}

}  // namespace golf
