#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/util/Tools.h"

namespace cards {

// Base of every game's session: the score of the game being played and the tunable parameters,
// each with its ...Default twin. A session is no scene component: it outlives the game scene in
// the one class-wide slot, so that a later game of the same kind reuses it.
class GameSession {
public:
    // The longest round a match may ask for.
    static constexpr float roundTimeLimit = 24.0f * 60.0f * 60.0f;
    // The most a match may make one point value worth. A score is reported and stored as a
    // 32-bit integer: at this value a whole 24-hour round of time bonus is 864,000,000, with
    // room for every card's points besides. Only a value that multiplies others (the poker's
    // stage multipliers) can still carry a score past 2,147,483,647, which then saturates, as
    // every conversion to a whole number does.
    static constexpr float pointValueLimit = 10000.0f;

    // The app is in the foreground; only the timed controller clears and sets it.
    static inline bool appInForeground = true;

    float scoreDrop = 10.0f;
    float scoreDropDefault = 10.0f;
    float scoreClear = 10.0f;
    float scoreClearDefault = 10.0f;
    float score = 0.0f;
    int difficulty = 0;
    int difficultyDefault = 0;
    float roundTime = 300.0f;
    float roundTimeDefault = 300.0f;
    // Set only by updateFromJson and addParam; nothing reads them.
    std::string gameId;
    std::string playerId;
    std::string entryId;
    // Nothing sets it; the end-of-game events report it, always false.
    bool multiplayer = false;

    // The rounds of a session's game when no match sets one. Outside a tournament every round
    // lasts `solo`, and that becomes the default too; in a tournament `tourney`, or with 0 the
    // default as it stands (a scene may have set it).
    struct Rounds {
        float tourney = 0.0f;
        float solo = 300.0f;
    };

    GameSession() = default;
    explicit GameSession(Rounds rounds) : rounds_(rounds) {}
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    virtual ~GameSession() = default;

    // The session of the game now running or last run, for all games; none at process start. The
    // slot shares ownership, so a session replaced by a game of another kind stays valid for
    // whoever still holds it, and nothing dangles across scene loads.
    static std::shared_ptr<GameSession> ActiveGame() { return activeGame_; }
    static void setActiveGame(std::shared_ptr<GameSession> session) { activeGame_ = std::move(session); }
    // The slot read as a session class's own: none while it holds a session of another class.
    // Each derived class offers it as its typed ActiveGame.
    template <class Session>
    static std::shared_ptr<Session> activeGameOf() {
        return std::dynamic_pointer_cast<Session>(activeGame_);
    }

    // Derived sessions clear their own counters as well.
    virtual void resetScore() { score = 0.0f; }
    void undoScore(float prevScore) { score = prevScore; }

    // A value above 0 is taken, anything else keeps the default.
    void addParamDifficulty(int newDifficulty, float newScoreDrop, float newScoreClear);
    void addParam(std::string newPlayerId, std::string newEntryId);
    // "game", "player" and "entry" when present and text; the others stay.
    void updateFromJson(const nlohmann::json& data);
    // Inside a tournament match, reports `score` as the match's final score; otherwise nothing.
    void finishGame();
    void addClear(int cells) { score += scoreClear * static_cast<float>(cells); }
    void addDrop(int cells) { score += scoreDrop * static_cast<float>(cells); }

    // A round is finite, longer than 0 and at most 24 hours.
    static bool isRoundTime(float seconds) {
        return std::isfinite(seconds) && seconds > 0.0f && seconds <= roundTimeLimit;
    }
    // A point value from a match: a finite number from 0 to pointValueLimit, else `def`.
    static float pointValue(float value, float def) {
        return std::isfinite(value) && value >= 0.0f && value <= pointValueLimit ? value : def;
    }
    // The round default by the session's Rounds for solo or tournament play, and the round in
    // use at it.
    void setRoundDefault(bool tourneyMode);
    // The round default alone back at the session's Rounds for the mode last set (solo until
    // one is): for a game whose match round falls back to its own whatever a scene left there.
    void resetRoundDefault();
    // A round a match asks for when it is one, else roundTimeDefault.
    void takeRoundTime(float seconds) { roundTime = isRoundTime(seconds) ? seconds : roundTimeDefault; }
    // The match rule "RoundTime", read as match rules are (invariant, finite, |v| <= 1e9); a
    // missing or unreadable rule, or one that is no round time, keeps roundTimeDefault.
    template <class Rules>
    void readRoundTime(const Rules& rules) {
        takeRoundTime(foundation::Tools::getFloat("RoundTime", rules, roundTimeDefault));
    }

private:
    static inline std::shared_ptr<GameSession> activeGame_;
    Rounds rounds_;
    bool tourneyMode_ = false;
};

}  // namespace cards
