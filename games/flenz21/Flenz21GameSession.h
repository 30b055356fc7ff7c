#pragma once

#include <memory>

#include "app/tournament/MultiplayerModel.h"
#include "cards/game/GameSession.h"
#include "cards/game/SessionParams.h"

namespace flenz21 {

// One Flenz21 game's parameters, score and counters. It lives on in the class-wide session slot,
// so a restart and every later Flenz21 game reuse it until a game of another kind takes the slot.
class Flenz21GameSession : public cards::GameSession {
public:
    enum class StackClearType { ExactValue = 0, Wild = 1, FullCount = 2, AllSevens = 3 };

    static constexpr float tourneyRoundTime = 180.0f;
    static constexpr float soloRoundTime = 600.0f;
    static constexpr int deckCards = 52;

    // The tunables, each with its ...Default twin; their start values and match rules are
    // flenz21Params' below.
    float scorePtsTimeRemain{};
    float scorePtsTimeRemainDefault{};
    float scorePtsStackExact{};
    float scorePtsStackExactDefault{};
    float scorePtsStackWild{};
    float scorePtsStackWildDefault{};
    float scorePtsStackFull{};
    float scorePtsStackFullDefault{};
    float scorePts777{};
    float scorePts777Default{};
    float scorePtsNoBust{};
    float scorePtsNoBustDefault{};
    float scorePtsPerfect{};
    float scorePtsPerfectDefault{};
    float scorePtsStreakStep{};
    float scorePtsStreakStepDefault{};
    int strikeMax{};
    int strikeMaxDefault{};
    bool allowLucky7{};
    bool allowLucky7Default{};

    float scoreFromTime = 0.0f;
    int streak = 0;
    int streakMax = 0;
    int solvedCards = 0;
    int solvedStacks = 0;
    int discards = 0;
    int bustedCards = 0;
    int bustedStacks = 0;
    int strikes = 0;
    int remaining = 0;

    Flenz21GameSession();

    static std::shared_ptr<Flenz21GameSession> ActiveGame() { return activeGameOf<Flenz21GameSession>(); }
    static void setActiveGame(std::shared_ptr<Flenz21GameSession> session) {
        GameSession::setActiveGame(std::move(session));
    }

    // Every value from its default; the round is 180 s in tournament mode, 600 s otherwise.
    void setDefaultParams(bool tourneyMode);
    // A match's values, in the order of the match-rule keys. A round that is no round keeps the
    // mode's own (180 s in tournament mode, 600 s otherwise). A point value of 0 switches its
    // award off; a negative, non-finite or out-of-range one keeps its default. A strike limit of
    // 0 or more is taken; the lucky-sevens switch is on for exactly 1, off for any other value
    // of 0 or more, and keeps its default when negative.
    void addSolitaireParams(float paramRoundTime, float paramScorePtsTimeRemain, float paramScoreSolveStackExact,
                            float paramScoreSolveStackWild, float paramScoreSolveStackFull, float paramScorePerfect,
                            float paramScore777, float paramScoreNoBust, float paramScoreStreakStep,
                            int paramStrikeMax, int paramAllowLucky7);
    // The same read from the match rules, every missing or unreadable key as -1.
    void addSolitaireParams(const app::MultiplayerModel::MatchRules& rules);

    // The score and every counter but `remaining`, which the controller recounts before use.
    void resetScore() override;

    float scoreStackClear(StackClearType clearType);
    // One more clear in a row: the level is the clears in a row less one, worth a step each.
    void scoreStreak(float& scoreDelta, int& bonusLevel);
    void resetStreak() { streak = 0; }
    void scoreStrike() { ++strikes; }
    float scoreNoBustGame();
    float scorePerfectGame();
    // The share of the deck that has left the draw pile, 0 to 1.
    float computeSolvedCardScale() const;
    // Seconds left x the share of the deck turned x the rate; not added to the score.
    float computeTimeBonus(float timeRemain, float timeMax);
    float scoreBonusTime(int cards, float timeRemain, float timeMax);
};

// Flenz21's tunables in the order of addSolitaireParams.
inline constexpr auto flenz21Params = [] {
    using S = Flenz21GameSession;
    using Param = cards::SessionParam<S>;
    return cards::sessionParams<S>(
        Param::ownRound(),
        Param::points("ScoreTimeRemain", &S::scorePtsTimeRemain, &S::scorePtsTimeRemainDefault, 10.0f),
        Param::points("ScoreStackExact", &S::scorePtsStackExact, &S::scorePtsStackExactDefault, 400.0f),
        Param::points("ScoreStackJack", &S::scorePtsStackWild, &S::scorePtsStackWildDefault, 200.0f),
        Param::points("ScoreStackFull", &S::scorePtsStackFull, &S::scorePtsStackFullDefault, 600.0f),
        Param::points("ScorePerfect", &S::scorePtsPerfect, &S::scorePtsPerfectDefault, 1000.0f),
        Param::points("Score777", &S::scorePts777, &S::scorePts777Default, 100.0f),
        Param::points("ScoreNoBust", &S::scorePtsNoBust, &S::scorePtsNoBustDefault, 100.0f),
        Param::points("ScoreStreakStep", &S::scorePtsStreakStep, &S::scorePtsStreakStepDefault, 250.0f),
        Param::count("StrikeMax", &S::strikeMax, &S::strikeMaxDefault, 3, cards::ParamBound::AtLeastZero),
        Param::flag("ScoreAllowLucky7", &S::allowLucky7, &S::allowLucky7Default, false,
                    cards::ParamBound::SwitchOnOne));
}();

}  // namespace flenz21
