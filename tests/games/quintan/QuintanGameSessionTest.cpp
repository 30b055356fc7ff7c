/*
 * Checks what a Quintan session pays for hands, bonuses and time, and which totals it keeps
 * afterwards. Hands are written as text, turned into cards by hand() and loaded with
 * setupScoreCards before scoreHand values them for a chosen row. The flag given to scoreHand
 * separates a preview, which leaves the totals alone, from a spend, which adds to them. The last
 * test works on the active-game slot shared with other games and empties it when done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/quintan/QuintanGameSession.h"
#include "games/quintan/QuintanSolver.h"
#include "tests/games/quintan/QuintanHands.h"

namespace {

using cards::Card;
using quintan_testing::hand;
using quintan::HandType;
using quintan::QuintanGameSession;
using Value = Card::Value;
using Suit = Card::Suit;


// One case of the value table. The cards use hand()'s notation; why only feeds the failure
// message, so it may be empty without weakening the check.
struct Valued {
    const char* cards;
    HandType row;
    float value;
    const char* why;
};

}  // namespace

// Card sums use 10 for a Ten, 20 Jack, 30 Queen, 40 King, 50 Ace. KC KD QH QS X on the 3x row pays
// 3 x 40 + 2 x 30 = 180 with the joker as a King; as a Queen it would pay 170. KC KD TH X X shows
// jokers valued per row: 3x needs one King and frees an Ace, 120 + 10 + 50 = 180, while 4x needs
// both as Kings, 160 + 10 = 170.
TEST(QuintanGameSessionTest, EveryRowValuesTheHandByItsRule) {
    const Valued cases[] = {
        {"KC KD QH QS X", HandType::Hand3x, 180.0f, "a King-Queen tie goes to the higher: the joker is a King"},
        {"AC AD KH KS X", HandType::Hand3x, 230.0f, "a tie with the Ace goes to the Ace"},
        {"KC KD TH X X", HandType::Hand3x, 180.0f, "one joker as a King, the spare as an Ace"},
        {"KC KD TH X X", HandType::Hand4x, 170.0f, "both jokers as Kings: four of a kind worth less"},
        {"KC KD TH X X", HandType::HandRandom, 190.0f, "every joker an Ace on the Any row"},
        {"KC KD TH X X", HandType::CardsK, 160.0f, "each King and each joker 40"},
        {"KC KD TH X X", HandType::CardsA, 100.0f, "no Ace: the two jokers 50 each"},
        {"KC KD TH X X", HandType::CardsT, 30.0f, ""},
        {"KC KD KH KS X", HandType::Hand4x, 210.0f, ""},
        {"KC KD KH KS X", HandType::HandRandom, 210.0f, ""},
        {"KC KD KH KS X", HandType::Hand5x, 750.0f, ""},
        {"TC JD QH KS AC", HandType::HandStraightLg, 400.0f, ""},
        {"TC JD QH KS KC", HandType::HandStraightSm, 200.0f, ""},
        {"TC TD QH QS QC", HandType::HandFullHouse, 300.0f, ""},
        {"TH JH QH KH AH", HandType::HandRoyalFlush, 500.0f, ""},
        {"AC AD AH AS TC", HandType::CardsA, 200.0f, ""},
        {"AC AD AH AS TC", HandType::CardsJ, 0.0f, "an upper row with no card of its value scores 0"},
        {"TC JD QH KS AC", HandType::BonusUpper, 0.0f, "a display row is worth nothing"},
        {"", HandType::HandRandom, 0.0f, "an empty hand"},
    };
    for (const Valued& c : cases) {
        // A new session for each case keeps one hand's cards and totals from reaching the next.
        QuintanGameSession session;
        session.setupScoreCards(hand(c.cards));
        EXPECT_FLOAT_EQ(session.scoreHand(c.row, true), c.value) << c.cards << " row " << static_cast<int>(c.row)
                                                                 << ": " << c.why;
    }
}

TEST(QuintanGameSessionTest, APreviewEarnsNothingAndASpendCountsTheRowType) {
    QuintanGameSession session;
    session.setupScoreCards(hand("AC AD AH KS TC"));
    // The preview has to come before the spend: the zero score and zero count checked next would
    // mean nothing once the row had been spent. Both calls return three Aces at 50 each, 150.
    EXPECT_FLOAT_EQ(session.scoreHand(HandType::CardsA, true), 150.0f);
    EXPECT_FLOAT_EQ(session.score, 0.0f);
    EXPECT_EQ(session.scoredHands[static_cast<size_t>(HandType::CardsA)], 0);
    EXPECT_FLOAT_EQ(session.scoreHand(HandType::CardsA, false), 150.0f);
    EXPECT_FLOAT_EQ(session.score, 150.0f);
    EXPECT_EQ(session.scoredHands[static_cast<size_t>(HandType::CardsA)], 1);
    EXPECT_FLOAT_EQ(session.handScores[static_cast<size_t>(HandType::CardsA)], 150.0f);
    EXPECT_FLOAT_EQ(session.scoreHand(HandType::BonusLower, false), 0.0f);
    EXPECT_FLOAT_EQ(session.score, 150.0f) << "a display row is never spent";
}

// The steps share one running total, so their order matters: 500 + 750 = 1250, a refused upper
// bonus adds 0, and the earned one brings 1250 + 350 = 1600.
TEST(QuintanGameSessionTest, TheBonusesAndTheTimeBonus) {
    QuintanGameSession session;
    EXPECT_FLOAT_EQ(session.scoreBonusRoyalFlush(), 500.0f);
    EXPECT_FLOAT_EQ(session.scoreBonus5x(), 750.0f);
    EXPECT_FLOAT_EQ(session.score, 1250.0f);
    EXPECT_FLOAT_EQ(session.scoreBonusLower, 1250.0f) << "the extra bonuses run on the lower display row";
    EXPECT_FALSE(QuintanGameSession::checkBonusUpper(449.0f));
    EXPECT_FLOAT_EQ(session.scoreBonusUpper(449.0f), 0.0f);
    EXPECT_TRUE(QuintanGameSession::checkBonusUpper(450.0f)) << "exactly 450 earns it";
    EXPECT_FLOAT_EQ(session.scoreBonusUpper(450.0f), 350.0f);
    EXPECT_FLOAT_EQ(session.score, 1600.0f);
    EXPECT_FLOAT_EQ(session.scoreBonusLower, 1250.0f) << "the upper bonus is not an extra bonus";
    // 123.4 seconds at 2 points each give 246.8. The result is kept in scoreFromTime while score
    // stays at 1600; adding it here as well would count it twice once the controller adds it.
    EXPECT_FLOAT_EQ(session.computeTimeBonus(123.4f, 300.0f), 246.8f) << "2 points a second, fractions kept";
    EXPECT_FLOAT_EQ(session.scoreFromTime, 246.8f);
    EXPECT_FLOAT_EQ(session.score, 1600.0f) << "the controller adds the time bonus";

    session.resetScore();
    EXPECT_FLOAT_EQ(session.score, 0.0f);
    EXPECT_FLOAT_EQ(session.scoreFromTime, 0.0f);
    EXPECT_FLOAT_EQ(session.scoreBonusLower, 0.0f);
}

TEST(QuintanGameSessionTest, TheRoundIsFiveMinutesWhateverTheMode) {
    QuintanGameSession session;
    // Starts from a wrong value on purpose, so the test fails if setDefaultParams leaves roundTime
    // untouched.
    session.roundTime = 12.0f;
    session.setDefaultParams();
    EXPECT_FLOAT_EQ(session.roundTime, 300.0f);
    EXPECT_FLOAT_EQ(session.roundTimeDefault, 300.0f);
    session.addParams(7);
    EXPECT_EQ(session.gameMode, 7);
}

TEST(QuintanGameSessionTest, RowNamesAndTheirShownPoints) {
    struct Row {
        HandType type;
        const char* name;
        bool fixed;
        const char* points;
    };
    const Row rows[] = {
        {HandType::CardsT, "10", true, "10"},
        {HandType::CardsJ, "J", true, "20"},
        {HandType::CardsQ, "Q", true, "30"},
        {HandType::CardsK, "K", true, "40"},
        {HandType::CardsA, "A", true, "50"},
        {HandType::Hand3x, "3x", false, ""},
        {HandType::Hand4x, "4x", false, ""},
        {HandType::Hand5x, "5x", true, "750"},
        {HandType::HandFullHouse, "Full\nHouse", true, "300"},
        {HandType::HandStraightSm, "Small\nRun", true, "200"},
        {HandType::HandStraightLg, "Large\nRun", true, "400"},
        {HandType::HandRoyalFlush, "Royal\nFlush", true, "500"},
        {HandType::HandRandom, "Any", false, ""},
        {HandType::BonusUpper, "", false, ""},
        {HandType::BonusLower, "", false, ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(QuintanGameSession::getHandName(r.type), r.name);
        EXPECT_EQ(QuintanGameSession::isScoreValueFixed(r.type), r.fixed) << r.name;
        // Rows whose value depends on the hand, and the display rows, have no fixed points to
        // show, so their points entry in the table is not compared.
        if (r.fixed) {
            EXPECT_EQ(QuintanGameSession::getScoreValue(r.type), r.points);
        }
    }
}

TEST(QuintanGameSessionTest, TheSessionLivesInTheSharedSlotOnlyAsItsOwnKind) {
    auto session = std::make_shared<QuintanGameSession>();
    QuintanGameSession::setActiveGame(session);
    EXPECT_EQ(QuintanGameSession::ActiveGame(), session);
    // Puts a plain base session in the same slot. The typed ActiveGame must then return null
    // rather than hand back an object that is not a Quintan session.
    cards::GameSession::setActiveGame(std::make_shared<cards::GameSession>());
    EXPECT_EQ(QuintanGameSession::ActiveGame(), nullptr) << "another game's session is none of ours";
    // The slot outlives this test, so it is emptied to keep the session from leaking into later
    // tests of the same process.
    cards::GameSession::setActiveGame(nullptr);
}
