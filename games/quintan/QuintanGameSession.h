#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cards/game/GameSession.h"
#include "cards/model/Card.h"

namespace cards {
class CardStack;
}  // namespace cards

namespace quintan {

// Quintan's session: the score card's point table, the score with what each row type earned,
// and the valuing of the hand being spent. The table is fixed: no match rule or setting
// changes it, so it has no ...Default twins.
class QuintanGameSession : public cards::GameSession {
public:
    // The thirteen rows a hand is spent on (0 to 4 the upper rows, 5 to 12 the lower), then the
    // two display rows that only the controller fills.
    enum class HandType : int {
        CardsT = 0,
        CardsJ = 1,
        CardsQ = 2,
        CardsK = 3,
        CardsA = 4,
        Hand3x = 5,
        Hand4x = 6,
        Hand5x = 7,
        HandFullHouse = 8,
        HandStraightSm = 9,
        HandStraightLg = 10,
        HandRoyalFlush = 11,
        HandRandom = 12,
        BonusUpper = 13,
        BonusLower = 14,
    };
    static constexpr int handRows = 13;
    static constexpr int upperRows = 5;

    static inline float scorePtsTimeRemain = 2.0f;
    static inline float scorePtsT = 10.0f;
    static inline float scorePtsJ = 20.0f;
    static inline float scorePtsQ = 30.0f;
    static inline float scorePtsK = 40.0f;
    static inline float scorePtsA = 50.0f;
    static inline float scorePtsHandStraightSmall = 200.0f;
    static inline float scorePtsHandStraightLarge = 400.0f;
    static inline float scorePtsHandFullHouse = 300.0f;
    static inline float scorePtsHandRoyalFlush = 500.0f;
    static inline float scorePtsBonusRoyalFlush = 500.0f;
    static inline float scorePtsHand5x = 750.0f;
    static inline float scorePtsBonus5x = 750.0f;
    static inline float scoreThresholdBonusUp = 450.0f;
    static inline float scorePtsBonusUp = 350.0f;

    std::array<int, handRows> scoredHands{};
    std::array<float, handRows> handScores{};
    // The hand being valued, copied from the hand pile.
    std::vector<cards::Card> scoreCards;
    float scoreFromTime = 0.0f;
    // The running total of the extra royal-flush and five-of-a-kind bonuses.
    float scoreBonusLower = 0.0f;
    // Stored only: no rule of the game reads it.
    int gameMode = -1;

    static constexpr float fixedRoundTime = 300.0f;

    QuintanGameSession();

    static std::shared_ptr<QuintanGameSession> ActiveGame() { return activeGameOf<QuintanGameSession>(); }
    static void setActiveGame(std::shared_ptr<QuintanGameSession> session) {
        GameSession::setActiveGame(std::move(session));
    }

    // The round is 300 s, in a match and in practice alike.
    void setDefaultParams();
    void addParams(int newMode) { gameMode = newMode; }
    void resetScore() override;

    void setupScoreCards(const cards::CardStack& stack);
    void setupScoreCards(std::vector<cards::Card> hand) { scoreCards = std::move(hand); }
    // The value of scoreCards on row `type`, which the caller has tested; unless previewOnly it
    // is earned (score and the row type's counters). A display row is worth 0.
    float scoreHand(HandType type, bool previewOnly);
    // The points of `which` for every card of that value and every joker.
    float countCardValue(cards::Card::Value which) const;
    // The face value, with just the jokers needed to make `minCombo` of the best value counted
    // as that value and every other joker as an Ace.
    float countHandValue(int minCombo) const;

    float scoreBonusRoyalFlush();
    float scoreBonus5x();
    static bool checkBonusUpper(float baseScore) { return baseScore >= scoreThresholdBonusUp; }
    // 350 added when the upper total has reached 450, else nothing.
    float scoreBonusUpper(float baseScore);
    // The seconds left at 2 points each, kept as scoreFromTime; the score is not touched.
    float computeTimeBonus(float timeRemain, float timeMax = 0.0f);

    static std::string getHandName(HandType type);
    static bool isScoreValueFixed(HandType type);
    // The fixed row's points as shown on the open row ("10", "750").
    static std::string getScoreValue(HandType type);
    // The points of one card of a Quintan value (Ace 0, Ten 1 ... King 4); 0 outside them.
    static float cardPoints(int quintanValue);
};

using HandType = QuintanGameSession::HandType;

}  // namespace quintan
