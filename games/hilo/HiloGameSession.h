#pragma once

#include <memory>

#include "cards/game/GameSession.h"
#include "cards/game/SessionParams.h"

namespace hilo {

// Hi-Lo's session: a fixed round, the stage counters that tell the controller when every active
// table stack has its answer, the streak reported at the end, and the completion time bonus.
class HiloGameSession : public cards::GameSession {
public:
    static constexpr float fixedRoundTime = 180.0f;

    // The tunables, each with its ...Default twin; their start values are hiloParams' below.
    float scorePtsTimeRemain{};
    float scorePtsTimeRemainDefault{};
    float scorePtsStreakStep{};
    float scorePtsStreakStepDefault{};
    float scorePtsPerfect{};
    float scorePtsPerfectDefault{};

    float scoreFromTime = 0.0f;
    int streak = 0;
    int streakMax = 0;
    // Stored only: no rule of the game reads it.
    int gameMode = -1;
    int stage = 0;
    int stageCardsActive = 0;
    int stageCardsTapped = 0;
    int stageCardsRight = 0;
    int stageCardsWrong = 0;
    // The wrong answers of the whole game.
    int answersWrong = 0;

    HiloGameSession();

    static std::shared_ptr<HiloGameSession> ActiveGame() { return activeGameOf<HiloGameSession>(); }
    static void setActiveGame(std::shared_ptr<HiloGameSession> session) {
        GameSession::setActiveGame(std::move(session));
    }

    // The round is 180 s whatever a match says.
    void setDefaultParams();
    void addSolitaireParams(int newMode) { gameMode = newMode; }
    void scoreStageTap(bool isRight);
    void nextStage();
    // The streak's level after this answer (its first answer is level 0, worth nothing).
    int scoreStreak();
    void resetStreak() { streak = 0; }
    // The bonus of the seconds left, added to the score; timeMax plays no part.
    float scoreBonusTime(float timeRemain, float timeMax);
    float computeTimeBonus(float timeRemain, float timeMax);
    void scorePerfectGame() { score += scorePtsPerfect; }
    // Every answer of the game right (and at least one given).
    bool perfectGame() const { return answersWrong == 0 && streakMax > 0; }
    // The game mode and the point values survive it.
    void resetScore() override;
};

// Hi-Lo's tunables; no match rule sets them.
inline constexpr auto hiloParams = [] {
    using S = HiloGameSession;
    using Param = cards::SessionParam<S>;
    return cards::sessionParams<S>(
        Param::points(nullptr, &S::scorePtsTimeRemain, &S::scorePtsTimeRemainDefault, 10.0f),
        Param::points(nullptr, &S::scorePtsStreakStep, &S::scorePtsStreakStepDefault, 250.0f),
        Param::points(nullptr, &S::scorePtsPerfect, &S::scorePtsPerfectDefault, 1000.0f));
}();

}  // namespace hilo
