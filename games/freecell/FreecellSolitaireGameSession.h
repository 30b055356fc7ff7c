#pragma once

#include <memory>

#include "cards/game/GameSession.h"
#include "cards/game/SessionParams.h"
#include "cards/model/Card.h"

namespace Freecell {

// FreeCell's parameters and all of its score arithmetic. Each parameter has its value in use and
// a ...Default twin; the session stays in the class-wide slot between games, and the values in
// use are set again at every controller creation, so a match's values never outlive its game.
class FreecellSolitaireGameSession : public cards::GameSession {
public:
    // The round outside tournament mode.
    static constexpr float soloRoundTime = 600.0f;
    // The fixed divisor of the solved share.
    static constexpr int deckSize = 52;

    // The tunables, each with its ...Default twin; their start values and match rules are
    // freecellParams' below.
    float scorePtsFoundationPerValue{};
    float scorePtsFoundationPerValueDefault{};
    float scorePtsFoundationPerFace{};
    float scorePtsFoundationPerFaceDefault{};
    float scorePtsTableToFoundation{};
    float scorePtsTableToFoundationDefault{};
    float scorePtsFreeToFoundation{};
    float scorePtsFreeToFoundationDefault{};
    float scorePtsCardUnlock{};
    float scorePtsCardUnlockDefault{};
    float scorePtsTimeRemain{};
    float scorePtsTimeRemainDefault{};

    // The time bonus of the current game, 0 until it ends.
    float scoreFromTime = 0.0f;

    FreecellSolitaireGameSession();

    // The shared slot read as FreeCell's: none while it holds another game's session.
    static std::shared_ptr<FreecellSolitaireGameSession> ActiveGame() {
        return activeGameOf<FreecellSolitaireGameSession>();
    }
    static void setActiveGame(std::shared_ptr<FreecellSolitaireGameSession> session) {
        GameSession::setActiveGame(std::move(session));
    }

    // The values in use from their defaults. `tourneyMode` is the build's tournament switch:
    // outside it every round lasts soloRoundTime, and that becomes the round's default too.
    void setDefaultParams(bool tourneyMode);
    // Each value in use takes its argument when it passes its test, else its default: a round
    // time that is a round (GameSession::isRoundTime), point values from 0 to
    // GameSession::pointValueLimit. The defaults are unchanged.
    void addSolitaireParams(float paramRoundTime, float paramScorePtsFoundationPerValue,
                            float paramScorePtsFoundationPerFace, float paramScorePtsTableToFoundation,
                            float paramScorePtsFreeToFoundation, float paramScorePtsCardUnlock,
                            float paramScorePtsTimeRemain);
    // addSolitaireParams from the match rules, read as match rules are; a missing or unreadable
    // key keeps the default.
    template <class Rules>
    void addSolitaireParams(const Rules& rules);

    // The points a card earns on a foundation, the score untouched: the low cards are worth
    // the most, Ten to King a flat rate.
    float getFoundationScore(const cards::Card& card) const;

    // A card reaching a foundation earns its foundation points plus the base of where it came
    // from; each returns the points added.
    float scoreCardTableToFoundation(const cards::Card& card);
    float scoreCardFreeToFoundation(const cards::Card& card);
    // A card leaving a foundation gives back what the matching forward move earns; the score
    // never goes below 0. Each returns the rule's full amount, also when the floor took less.
    float scoreCardFoundationToTable(const cards::Card& card);
    float scoreCardFoundationToFree(const cards::Card& card);
    // Unlock points for `cards` cards that became movable for the first time; the points added.
    float scoreCardUnlocked(int cards);

    // The time bonus, stored in scoreFromTime: (1 - (1 - n / 52)^2) x t x scorePtsTimeRemain,
    // with n the cards finished and t the seconds left, never below 0. timeMax plays no part.
    float computeTimeBonus(float timeRemain, float timeMax, int cardsInFoundation);
    // The same bonus, also added to the score.
    float scoreBonusTime(float timeRemain, float timeMax, int cardsInFoundation);

    void resetScore() override;

private:
    float gain(float points);
    float loss(float points);
};

// FreeCell's tunables in the order of addSolitaireParams. The free-cell base shares Klondike's
// key for its waste base: FreeCell has none of its own.
inline constexpr auto freecellParams = [] {
    using S = FreecellSolitaireGameSession;
    using Param = cards::SessionParam<S>;
    return cards::sessionParams<S>(
        Param::round(),
        Param::points("ScoreFoundationPerValue", &S::scorePtsFoundationPerValue,
                      &S::scorePtsFoundationPerValueDefault, 10.0f),
        Param::points("ScoreFoundationPerFace", &S::scorePtsFoundationPerFace,
                      &S::scorePtsFoundationPerFaceDefault, 20.0f),
        Param::points("ScoreTableToFoundation", &S::scorePtsTableToFoundation,
                      &S::scorePtsTableToFoundationDefault, 0.0f),
        Param::points("ScoreWasteToFoundation", &S::scorePtsFreeToFoundation,
                      &S::scorePtsFreeToFoundationDefault, 0.0f),
        Param::points("ScoreCardUnlock", &S::scorePtsCardUnlock, &S::scorePtsCardUnlockDefault, 20.0f),
        Param::points("ScoreTimeRemain", &S::scorePtsTimeRemain, &S::scorePtsTimeRemainDefault, 4.0f));
}();

template <class Rules>
void FreecellSolitaireGameSession::addSolitaireParams(const Rules& rules) {
    freecellParams.read(*this, rules);
}

}  // namespace Freecell
