#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "cards/game/GameSession.h"
#include "cards/game/SessionParams.h"
#include "engine/core/Ref.h"
#include "foundation/util/Vector4Int.h"

namespace cards {
class PlayingCard;
}  // namespace cards

namespace cribbage {

// One Cribbage game: a solo race to 71 in which every point made, the computer hand's included,
// goes to the player's one score. The score stops at 71 during play and is split into the points
// made while pegging and while counting; points the player missed while counting (muggins) are
// kept apart and never reach the score. At the end the points on the board are multiplied by 100
// and the end bonus and the time bonus are added.
class CribbageGameSession : public cards::GameSession {
public:
    static constexpr float MaxPegScore = 71.0f;
    static constexpr float roundTimeFixedDefault = 300.0f;
    static constexpr int deckCards = 52;

    CribbageGameSession();

    // One score made by a card played while pegging.
    enum class PlayScoreType { PlayInvalid = 0, PlayNoScore = 1, Play15 = 2, Play31 = 3, PlayPair = 4, PlayRun = 5,
                               PlayLastCard = 6 };
    struct PlayResult {
        PlayScoreType type = PlayScoreType::PlayInvalid;
        // Equal cards of a pair (2 to 4), the length of a run, else 0.
        int count = 0;

        explicit PlayResult(PlayScoreType newType) : type(newType) {}
        PlayResult(PlayScoreType newType, int newCount) : type(newType), count(newCount) {}
        bool operator==(const PlayResult&) const = default;
    };

    // One counted combination of a hand or crib; the counting panel's rows follow this order.
    enum class CribScoreType { CribNoScore = -1, Crib15 = 0, CribPair = 1, CribTrip = 2, CribQuad = 3, CribRun = 4,
                               CribFlush = 5, CribNibs = 6, CribNobs = 7 };
    static constexpr int cribScoreKinds = 8;
    struct CribResult {
        CribScoreType type = CribScoreType::CribNoScore;
        // The run length, 4 or 5 for a flush, else 0.
        int count = 0;
        // Indices into the rules engine's sorted group of five; the first numCards are set. A result
        // matched from a selection carries none: its cards are the selected ones.
        std::array<int, 5> cards{};
        int numCards = 0;

        explicit CribResult(CribScoreType newType) : type(newType) {}
        CribResult(CribScoreType newType, int newCount) : type(newType), count(newCount) {}

        void setCards(int newCard);
        void setCards(int c1, int c2, int c3, int c4, int c5);
        void setCards(const foundation::Vector4Int& newCards);
        // Pairs, triples and lists; at most the first five are kept.
        void setCards(std::span<const int> newCards);
        std::span<const int> cardIndices() const { return {cards.data(), static_cast<std::size_t>(numCards)}; }
    };

    // The tunables, each with its ...Default twin; their start values and match rules are
    // cribbageParams' below.
    float scorePts15{};
    float scorePts15Default{};
    float scorePts31{};
    float scorePts31Default{};
    float scorePtsLastCard{};
    float scorePtsLastCardDefault{};
    float scorePtsRun{};
    float scorePtsRunDefault{};
    float scorePtsPair{};
    float scorePtsPairDefault{};
    float scorePtsTriple{};
    float scorePtsTripleDefault{};
    float scorePtsQuad{};
    float scorePtsQuadDefault{};
    float scorePtsFlush{};
    float scorePtsFlushDefault{};
    float scorePtsNibs{};
    float scorePtsNibsDefault{};
    float scorePtsNobs{};
    float scorePtsNobsDefault{};
    float scorePtsTimeRemain{};
    float scorePtsTimeRemainDefault{};
    // Scale the time bonus by the done pile even when 71 is reached.
    bool useLegacyTimeBonus{};
    bool useLegacyTimeBonusDefault{};

    // Fixed: no match rule changes them.
    float scorePtsNoBust = 100.0f;
    float scorePtsPerfect = 1000.0f;
    float basePointMultiplier = 100.0f;
    // The round at and after which the banner reads the final round.
    int stageMax = 4;

    // During play score == scoreBase == scorePegging + scoreHands <= 71.
    float scoreBase = 0.0f;
    float scorePegging = 0.0f;
    float scoreHands = 0.0f;
    float scoreMuggins = 0.0f;
    float scoreBonus = 0.0f;
    float scoreFromTime = 0.0f;
    int solvedCards = 0;
    int strikes = 0;
    int stage = 0;
    // The current count, in the order played by both sides; the controller clears it.
    std::vector<engine::Ref<cards::PlayingCard>> playedCards;
    int playedCardValue = 0;

    static std::shared_ptr<CribbageGameSession> ActiveGame() { return activeGameOf<CribbageGameSession>(); }
    static void setActiveGame(std::shared_ptr<CribbageGameSession> session) {
        GameSession::setActiveGame(std::move(session));
    }

    void setDefaultParams();
    // Each value in use takes its argument when the argument passes its test, else its default:
    // a round time that is a round (GameSession::isRoundTime), else the game's 300 s; point
    // values from 0 to GameSession::pointValueLimit, so a match may switch a kind of points off
    // but never make a score past what can be reported; the legacy switch on for any value
    // above 0, off for 0.
    void addParams(float paramRoundTime, float paramPts15, float paramPts31, float paramPtsLastCard,
                   float paramPtsRun, float paramPtsPair, float paramPtsTriple, float paramPtsQuad,
                   float paramPtsFlush, float paramPtsNibs, float paramPtsNobs, float paramPtsTimeRemain,
                   int paramUseLegacyTimeBonus);
    // addParams from the match rules; a missing or unreadable key reads as -1.
    template <class Rules>
    void addParams(const Rules& rules);
    // The counters; the parameters, stageMax and the pegging sequence stay.
    void resetScore() override;

    // Each returns the combination's full points, even when the cap lets fewer reach the score.
    // whilePegging picks the bucket; muggins records missed points only.
    float score15(bool whilePegging, bool muggins);
    float score31(bool whilePegging, bool muggins);
    float scoreLastCard(bool whilePegging, bool muggins);
    float scorePair(bool whilePegging, bool muggins);
    float scoreTriple(bool whilePegging, bool muggins);
    float scoreQuad(bool whilePegging, bool muggins);
    float scoreRun(bool whilePegging, bool muggins, int len);
    float scoreFlush(bool whilePegging, bool muggins, int len);
    float scoreNibs(bool whilePegging, bool muggins);
    float scoreNobs(bool whilePegging, bool muggins);
    // A counted combination, always to the hands bucket; CribNoScore is worth 0 and records nothing.
    float scoreCribResult(const CribResult& res, bool muggins);
    // The points of a combination, without recording them.
    float pointsFor(const CribResult& res) const;
    // Points that reach the score stop at 71; missed points go to their own bucket only.
    void trackScoreStats(bool whilePegging, bool muggins, float delta);

    void scoreStrike() { ++strikes; }
    void nextStage() { ++stage; }
    void clampScoreToMaxPeg();
    float scoreNoBustGame();
    float scorePerfectGame();
    // The points on the board times the multiplier; returns the increase.
    float multiplyBaseScore();
    float getScoreMultiplier() const { return basePointMultiplier; }
    float computeSolvedCardScale() const;
    // Seconds left x share of the deck x points per second, kept in scoreFromTime; timeMax plays
    // no part and the score is not changed.
    float computeTimeBonus(float timeRemain, float timeMax);
    // solvedCards = cards, then the same bonus, added to the score.
    float scoreBonusTime(int cards, float timeRemain, float timeMax);

private:
    float record(bool whilePegging, bool muggins, float delta) {
        trackScoreStats(whilePegging, muggins, delta);
        return delta;
    }
};

// Cribbage's tunables in the order of addParams.
inline constexpr auto cribbageParams = [] {
    using S = CribbageGameSession;
    using Param = cards::SessionParam<S>;
    return cards::sessionParams<S>(
        Param::ownRound(), Param::points("Score15", &S::scorePts15, &S::scorePts15Default, 2.0f),
        Param::points("Score31", &S::scorePts31, &S::scorePts31Default, 2.0f),
        Param::points("ScoreLastCard", &S::scorePtsLastCard, &S::scorePtsLastCardDefault, 1.0f),
        Param::points("ScoreRun", &S::scorePtsRun, &S::scorePtsRunDefault, 1.0f),
        Param::points("ScorePair", &S::scorePtsPair, &S::scorePtsPairDefault, 2.0f),
        Param::points("ScoreTriple", &S::scorePtsTriple, &S::scorePtsTripleDefault, 6.0f),
        Param::points("ScoreQuad", &S::scorePtsQuad, &S::scorePtsQuadDefault, 12.0f),
        Param::points("ScoreFlush", &S::scorePtsFlush, &S::scorePtsFlushDefault, 1.0f),
        Param::points("ScoreNibs", &S::scorePtsNibs, &S::scorePtsNibsDefault, 2.0f),
        Param::points("ScoreNobs", &S::scorePtsNobs, &S::scorePtsNobsDefault, 1.0f),
        Param::points("ScoreTimeRemain", &S::scorePtsTimeRemain, &S::scorePtsTimeRemainDefault, 5.0f),
        Param::flag("UseLegacyTimeBonus", &S::useLegacyTimeBonus, &S::useLegacyTimeBonusDefault, false,
                    cards::ParamBound::Switch));
}();

template <class Rules>
void CribbageGameSession::addParams(const Rules& rules) {
    cribbageParams.read(*this, rules);
}

}  // namespace cribbage
