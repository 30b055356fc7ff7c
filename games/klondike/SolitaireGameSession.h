#pragma once

#include <memory>

#include "cards/game/GameSession.h"
#include "cards/game/SessionParams.h"
#include "cards/model/Card.h"

namespace klondike {

// Klondike's parameters and score arithmetic. Each parameter has its value in use and a
// ...Default twin; the defaults persist from one game to the next because the session stays in
// the class-wide slot, while the values in use are set again at every controller creation.
class SolitaireGameSession : public cards::GameSession {
public:
    // The round outside tournament mode, whatever the scene asks for.
    static constexpr float soloRoundTime = 600.0f;
    // The fixed deck size the time bonus is scaled by.
    static constexpr int deckSize = 52;

    // The tunables, each with its ...Default twin; their start values and match rules are
    // solitaireParams' below.
    int drawCards{};
    int drawCardsDefault{};
    float scorePtsFoundationPerValue{};
    float scorePtsFoundationPerValueDefault{};
    float scorePtsFoundationPerFace{};
    float scorePtsFoundationPerFaceDefault{};
    float scorePtsTableToFoundation{};
    float scorePtsTableToFoundationDefault{};
    float scorePtsWasteToFoundation{};
    float scorePtsWasteToFoundationDefault{};
    float scorePtsWasteToTable{};
    float scorePtsWasteToTableDefault{};
    float scorePtsTableFlip{};
    float scorePtsTableFlipDefault{};
    // The cost of a recycle of the waste beyond the free ones.
    float scorePtsWasteToHand{};
    float scorePtsWasteToHandDefault{};
    float scorePtsTimeRemain{};
    float scorePtsTimeRemainDefault{};
    int freeRedraws{};
    int freeRedrawsDefault{};
    // The deal check's thresholds: least foundation cards and least moves its play-out must reach.
    int minCardsSolved{};
    int minCardsSolvedDefault{};
    int minDeckMoves{};
    int minDeckMovesDefault{};

    // Recycles of the waste in the current game.
    int redraws = 0;
    // The time bonus of the current game, 0 until it ends.
    float scoreFromTime = 0.0f;

    SolitaireGameSession();

    // The shared slot read as Klondike's: none while it holds another game's session.
    static std::shared_ptr<SolitaireGameSession> ActiveGame() { return activeGameOf<SolitaireGameSession>(); }
    static void setActiveGame(std::shared_ptr<SolitaireGameSession> session) {
        GameSession::setActiveGame(std::move(session));
    }

    // The values in use from their defaults. `tourneyMode` is the build's tournament switch:
    // outside it every round lasts soloRoundTime, and that becomes the round's default too.
    void setDefaultParams(bool tourneyMode);
    // Each value in use takes its argument when the argument passes its test, else its default:
    // draw cards above 0; a round time that is a round (GameSession::isRoundTime); point values from 0
    // to GameSession::pointValueLimit; free recycles and thresholds of 0 or more. Defaults are unchanged.
    void addSolitaireParams(int paramDrawCards, float paramRoundTime, float paramScorePtsFoundationPerValue,
                            float paramScorePtsFoundationPerFace, float paramScorePtsTableToFoundation,
                            float paramScorePtsWasteToFoundation, float paramScorePtsWasteToTable,
                            float paramScorePtsTableFlip, float paramScorePtsWasteToHand,
                            float paramScorePtsTimeRemain, int paramFreeRedraws, int paramMinCardsSolved,
                            int paramMinDeckMoves);
    // addSolitaireParams from the match rules, read as match rules are; a missing or unreadable
    // key keeps the default.
    template <class Rules>
    void addSolitaireParams(const Rules& rules);

    // The points a card earns on a foundation: the lowest cards are worth the most.
    float getFoundationScore(const cards::Card& card) const;

    // One score rule each, by the roles of the piles a card leaves and reaches. Each returns the
    // points actually added, or actually taken (a loss never takes the score below 0, so it may
    // take less than the rule's amount).
    float scoreCardTableToFoundation(const cards::Card& card);
    float scoreCardWasteToFoundation(const cards::Card& card);
    float scoreCardFoundationToTable(const cards::Card& card);
    float scoreCardFoundationToWaste(const cards::Card& card);
    float scoreCardWasteToTable(const cards::Card& card);
    float scoreCardTableToWaste(const cards::Card& card);
    float scoreCardTableFlip(const cards::Card& card);
    float undoScoreCardTableFlip(const cards::Card& card);

    // Negative once recycles cost.
    int freeDrawsLeft() const { return freeRedraws - redraws; }
    float redrawCost() const { return scorePtsWasteToHand; }
    int getRedraws() const { return redraws; }
    void setRedraws(int newVal) { redraws = newVal; }
    // Counts one recycle and charges it once the free ones are used up; the points taken.
    float scoreWasteToHand();
    void undoRedraw();

    // The time bonus, stored in scoreFromTime: (1 - (1 - n / 52)^3) x t x scorePtsTimeRemain, with
    // n the cards home and t the seconds left, never below 0. timeMax plays no part.
    float computeTimeBonus(float timeRemain, float timeMax, int cardsInFoundation);
    // The same bonus, also added to the score.
    float scoreBonusTime(float timeRemain, float timeMax, int cardsInFoundation);

    void resetScore() override;

private:
    float gain(float points);
    float loss(float points);
};

// Klondike's tunables in the order of addSolitaireParams.
inline constexpr auto solitaireParams = [] {
    using S = SolitaireGameSession;
    using Param = cards::SessionParam<S>;
    return cards::sessionParams<S>(
        Param::count("DrawCards", &S::drawCards, &S::drawCardsDefault, 3), Param::round(),
        Param::points("ScoreFoundationPerValue", &S::scorePtsFoundationPerValue,
                      &S::scorePtsFoundationPerValueDefault, 10.0f),
        Param::points("ScoreFoundationPerFace", &S::scorePtsFoundationPerFace,
                      &S::scorePtsFoundationPerFaceDefault, 10.0f),
        Param::points("ScoreTableToFoundation", &S::scorePtsTableToFoundation,
                      &S::scorePtsTableToFoundationDefault, 0.0f),
        Param::points("ScoreWasteToFoundation", &S::scorePtsWasteToFoundation,
                      &S::scorePtsWasteToFoundationDefault, 20.0f),
        Param::points("ScoreWasteToTable", &S::scorePtsWasteToTable, &S::scorePtsWasteToTableDefault, 20.0f),
        Param::points("ScoreTableFlip", &S::scorePtsTableFlip, &S::scorePtsTableFlipDefault, 20.0f),
        Param::points("ScoreRedraw", &S::scorePtsWasteToHand, &S::scorePtsWasteToHandDefault, 20.0f),
        Param::points("ScoreTimeRemain", &S::scorePtsTimeRemain, &S::scorePtsTimeRemainDefault, 4.0f),
        Param::count("FreeRedraws", &S::freeRedraws, &S::freeRedrawsDefault, 3,
                     cards::ParamBound::AtLeastZero),
        Param::count("MinSolvedCards", &S::minCardsSolved, &S::minCardsSolvedDefault, 0,
                     cards::ParamBound::AtLeastZero),
        Param::count("MinMoves", &S::minDeckMoves, &S::minDeckMovesDefault, 0,
                     cards::ParamBound::AtLeastZero));
}();

template <class Rules>
void SolitaireGameSession::addSolitaireParams(const Rules& rules) {
    solitaireParams.read(*this, rules);
}

}  // namespace klondike
