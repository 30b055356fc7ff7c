#pragma once

#include <memory>

#include "cards/game/GameSession.h"
#include "cards/game/SessionParams.h"

namespace cards {
class PlayingCard;
}  // namespace cards

namespace pyramid {

// Pyramid's parameters and score arithmetic: the points of a clear by where its cards were
// dealt, the cost of a recycle after the free ones, the bonus for an empty pyramid, the bonus
// per card left over and the time bonus, the last two scaled by the share of the pyramid cleared.
class PyramidGameSession : public cards::GameSession {
public:
    enum class PairType { Waste = 0, Mixed = 1, Table = 2 };

    // The pyramid's cards: the fixed divisor of the solved share.
    static constexpr int pyramidCards = 28;
    static constexpr float tourneyRoundTime = 240.0f;
    static constexpr float soloRoundTime = 600.0f;

    // The tunables, each with its ...Default twin; their start values and match rules are
    // pyramidParams' below.
    int drawCards{};
    int drawCardsDefault{};
    float scorePtsGameDone{};
    float scorePtsGameDoneDefault{};
    float scorePtsScoreTablePair{};
    float scorePtsScoreTablePairDefault{};
    float scorePtsScoreMixedPair{};
    float scorePtsScoreMixedPairDefault{};
    float scorePtsScoreWastePair{};
    float scorePtsScoreWastePairDefault{};
    float scorePtsTimeRemain{};
    float scorePtsTimeRemainDefault{};
    float scorePtsCardsRemain{};
    float scorePtsCardsRemainDefault{};
    float scorePtsWasteToHand{};
    float scorePtsWasteToHandDefault{};
    int freeRedraws{};
    int freeRedrawsDefault{};

    // Counters of the current game.
    int redraws = 0;
    int clearedStacks = 0;
    // Empty pyramid piles; the controller writes it before every bonus.
    int solvedCards = 0;
    float scoreFromCards = 0.0f;
    float scoreFromTime = 0.0f;

    PyramidGameSession();

    static std::shared_ptr<PyramidGameSession> ActiveGame() { return activeGameOf<PyramidGameSession>(); }
    static void setActiveGame(std::shared_ptr<PyramidGameSession> session) {
        GameSession::setActiveGame(std::move(session));
    }

    // The values in use from their defaults; the round from the build's tournament switch.
    void setDefaultParams(bool tourneyMode);
    // Each value in use takes its argument when the argument passes its test, else its default:
    // draw cards above 0; a round time that is a round (GameSession::isRoundTime); point values from 0
    // to GameSession::pointValueLimit; free recycles of 0 or more.
    void addSolitaireParams(int paramDrawCards, float paramRoundTime, float paramScorePtsGameDone,
                            float paramScorePtsScoreWastePair, float paramScorePtsScoreMixedPair,
                            float paramScorePtsScoreTablePair, float paramScorePtsTimeRemain,
                            float paramScorePtsCardsRemain, float paramScorePtsWasteToHand,
                            int paramFreeRedraws);
    // addSolitaireParams from the match rules; a missing or unreadable key keeps the default.
    template <class Rules>
    void addSolitaireParams(const Rules& rules);

    // By the piles the cards were dealt to: a card dealt to the pyramid counts as the pyramid's
    // wherever it lies now.
    static PairType getPairType(const cards::PlayingCard* c1);
    static PairType getPairType(const cards::PlayingCard* c1, const cards::PlayingCard* c2);
    static PairType getPairType(bool firstFromPyramid, bool secondFromPyramid);
    float pairPoints(PairType type) const;
    // The points of the pair (c2 null: of c1 alone), added to the score.
    float scorePair(const cards::PlayingCard* c1, const cards::PlayingCard* c2);
    // The same points taken off, never below 0.
    float undoScorePair(const cards::PlayingCard* c1, const cards::PlayingCard* c2);
    float scoreGameDone();

    // Negative once recycles cost.
    int freeDrawsLeft() const { return freeRedraws - redraws; }
    float redrawCost() const { return scorePtsWasteToHand; }
    // Counts one recycle and charges it once the free ones are used up. Returns the nominal
    // cost, also when the score's floor at 0 took less.
    float scoreWasteToHand();
    void undoRedraw();

    float computeSolvedCardScale() const;
    float scoreCardRemain();
    // Solved share x seconds left x points per second; timeMax plays no part.
    float computeTimeBonus(float timeRemain, float timeMax);
    float scoreBonusTime(float timeRemain, float timeMax);

    void resetScore() override;
};

// Pyramid's tunables in the order of addSolitaireParams.
inline constexpr auto pyramidParams = [] {
    using S = PyramidGameSession;
    using Param = cards::SessionParam<S>;
    return cards::sessionParams<S>(
        Param::count("DrawCards", &S::drawCards, &S::drawCardsDefault, 3), Param::round(),
        Param::points("ScoreGameDone", &S::scorePtsGameDone, &S::scorePtsGameDoneDefault, 200.0f),
        Param::points("ScorePairWaste", &S::scorePtsScoreWastePair, &S::scorePtsScoreWastePairDefault, 50.0f),
        Param::points("ScorePairMixed", &S::scorePtsScoreMixedPair, &S::scorePtsScoreMixedPairDefault,
                      100.0f),
        Param::points("ScorePairTable", &S::scorePtsScoreTablePair, &S::scorePtsScoreTablePairDefault,
                      150.0f),
        Param::points("ScoreTimeRemain", &S::scorePtsTimeRemain, &S::scorePtsTimeRemainDefault, 4.0f),
        Param::points("ScoreCardsRemain", &S::scorePtsCardsRemain, &S::scorePtsCardsRemainDefault, 50.0f),
        Param::points("ScoresWasteToHand", &S::scorePtsWasteToHand, &S::scorePtsWasteToHandDefault, 50.0f),
        Param::count("FreeRedraws", &S::freeRedraws, &S::freeRedrawsDefault, 0,
                     cards::ParamBound::AtLeastZero));
}();

template <class Rules>
void PyramidGameSession::addSolitaireParams(const Rules& rules) {
    pyramidParams.read(*this, rules);
}

}  // namespace pyramid
