/*
 * Checks the poker session as plain arithmetic and state, with no table: its parameters, its
 * scoring, its stage counter and its texts. Parameters start from defaults, and a match may
 * replace them through addSolitaireParams, which drops unusable values. Scoring a hand adds to the
 * total and to per-hand tallies, with a multiplier picked by the current stage. Counting placed
 * cards tells when a stage is full, nextStage() then moves on, and the time bonus is added from
 * the cards solved and the seconds left. resetScore() clears the counters of a game but leaves the
 * parameters alone.
 */
#include "games/poker/PokerGameSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using cards::Card;
using poker::PokerGameSession;
using HandType = PokerGameSession::HandType;
using Value = Card::Value;
using Suit = Card::Suit;

namespace {

using Rules = std::map<std::string, std::string>;
using Field = float PokerGameSession::*;

// Ties a rule's text key to the session member it sets. The pointer to member lets one loop read
// any of these floats from any session, so a new rule needs only a new row in the table below.
struct RuleKey {
    const char* key;
    Field field;
    float def;
};

// Every key a match may set besides the round, with the value it keeps otherwise.
const RuleKey ruleKeys[] = {
    {"ScoreTimeRemain", &PokerGameSession::scorePtsTimeRemain, 4.0f},
    {"ScoreMultStage1", &PokerGameSession::scoreMultiplierRound1, 1.0f},
    {"ScoreMultStage2", &PokerGameSession::scoreMultiplierRound2, 1.0f},
    {"ScoreMultStage3", &PokerGameSession::scoreMultiplierRound3, 1.25f},
    {"ScoreMultStage4", &PokerGameSession::scoreMultiplierRound4, 1.5f},
    {"ScoreHandOnePair", &PokerGameSession::scorePtsHandOnePair, 75.0f},
    {"ScoreHandTwoPair", &PokerGameSession::scorePtsHandTwoPair, 175.0f},
    {"ScoreHandThreeOfAKind", &PokerGameSession::scorePtsHandThreeOfAKind, 300.0f},
    {"ScoreHandStraight", &PokerGameSession::scorePtsHandStraight, 500.0f},
    {"ScoreHandFlush", &PokerGameSession::scorePtsHandFlush, 700.0f},
    {"ScoreHandFullHouse", &PokerGameSession::scorePtsHandFullHouse, 900.0f},
    {"ScoreHandFourOfAKind", &PokerGameSession::scorePtsHandFourOfAKind, 2000.0f},
    {"ScoreHandStraightFlush", &PokerGameSession::scorePtsHandStraightFlush, 3000.0f},
    {"ScoreHandRoyalFlush", &PokerGameSession::scorePtsHandRoyalFlush, 4000.0f},
};

// The values no rule reaches, with their defaults.
const std::pair<Field, float> fixedValues[] = {
    {&PokerGameSession::scorePtsHandHighCard, 0.0f}, {&PokerGameSession::scorePtsHighTwo, 15.0f},
    {&PokerGameSession::scorePtsHighThree, 20.0f},   {&PokerGameSession::scorePtsHighFour, 25.0f},
    {&PokerGameSession::scorePtsHighFive, 30.0f},    {&PokerGameSession::scorePtsHighSix, 35.0f},
    {&PokerGameSession::scorePtsHighSeven, 40.0f},   {&PokerGameSession::scorePtsHighEight, 45.0f},
    {&PokerGameSession::scorePtsHighNine, 50.0f},    {&PokerGameSession::scorePtsHighTen, 55.0f},
    {&PokerGameSession::scorePtsHighJack, 60.0f},    {&PokerGameSession::scorePtsHighQueen, 65.0f},
    {&PokerGameSession::scorePtsHighKing, 70.0f},    {&PokerGameSession::scorePtsHighAce, 75.0f},
};

// Calls setDefaultParams() explicitly, so the cases built on it start from the reset path and not
// only from the member initializers, which have a test of their own.
std::unique_ptr<PokerGameSession> freshSession() {
    auto s = std::make_unique<PokerGameSession>();
    s->setDefaultParams();
    return s;
}

}  // namespace

// There is one slot for all games, set here through both classes. Reading it as a poker session
// gives null when a plain cards::GameSession sits in it, so callers must be ready for null even
// while some game is active. The last step empties the slot, which also keeps this session from
// leaking into later tests.
TEST(PokerGameSessionTest, TheActiveSlotReadsAsPokersOnlyWhileItHoldsAPokerSession) {
    auto session = std::make_shared<PokerGameSession>();
    PokerGameSession::setActiveGame(session);
    EXPECT_EQ(PokerGameSession::ActiveGame(), session);
    cards::GameSession::setActiveGame(std::make_shared<cards::GameSession>());
    EXPECT_EQ(PokerGameSession::ActiveGame(), nullptr);
    cards::GameSession::setActiveGame(nullptr);
    EXPECT_EQ(PokerGameSession::ActiveGame(), nullptr);
}

// No call to setDefaultParams() here: the values must already be right after construction. Exact
// comparison is fine, since these floats are assigned and never computed.
TEST(PokerGameSessionTest, ANewSessionStartsAtEveryDefaultWithItsOwnRound) {
    PokerGameSession s;
    EXPECT_EQ(s.roundTime, 180.0f);
    EXPECT_EQ(s.roundTimeDefault, 180.0f);
    for (const RuleKey& k : ruleKeys) EXPECT_EQ(s.*(k.field), k.def) << k.key;
    for (auto [field, value] : fixedValues) EXPECT_EQ(s.*field, value);
    EXPECT_EQ(s.scorePtsHandHighCardDefault, 0.0f);
    EXPECT_EQ(s.scorePtsHighAceDefault, 75.0f);
    EXPECT_EQ(s.scoreMultiplierRound4Default, 1.5f);
    EXPECT_EQ(s.scorePtsHandRoyalFlushDefault, 4000.0f);
}

TEST(PokerGameSessionTest, DefaultsGiveAThreeMinuteRoundAndUndoAnEarlierMatch) {
    auto s = freshSession();
    EXPECT_EQ(s->roundTime, 180.0f);
    EXPECT_EQ(s->roundTimeDefault, 180.0f);
    s->setDefaultParams(true);
    EXPECT_EQ(s->roundTime, 180.0f) << "a tournament build plays the same round";

    Rules everything{{"RoundTime", "60"}};
    // Zero is an accepted value and differs from every default in the table, the smallest of which
    // is 1, so a field that the reset forgets shows up below.
    for (const RuleKey& k : ruleKeys) everything[k.key] = "0";
    s->addSolitaireParams(everything);
    // No rule can change these values, so they are shifted by hand, each by 1, to prove that the
    // reset covers them as well.
    for (auto [field, value] : fixedValues) (*s).*field = value + 1.0f;
    s->setDefaultParams();
    EXPECT_EQ(s->roundTime, 180.0f);
    for (const RuleKey& k : ruleKeys) EXPECT_EQ((*s).*(k.field), k.def) << k.key;
    for (auto [field, value] : fixedValues) EXPECT_EQ((*s).*field, value);
}

// A value counts only if the whole text is a number from 0 to 10000, both ends included. Otherwise
// the default stays: "10000.5" is just out of range, and "7,5" must not be read as 7.
TEST(PokerGameSessionTest, EveryMatchRuleIsTakenOnlyWhenItIsAPointValue) {
    struct Case {
        const char* text;  // null: the key is missing
        bool taken;
        float value;
    };
    const Case cases[] = {
        {nullptr, false, 0.0f},   {"abc", false, 0.0f},  {"", false, 0.0f},     {"0", true, 0.0f},
        {"-1", false, 0.0f},      {"-0.5", false, 0.0f}, {"2.5", true, 2.5f},   {"10000", true, 10000.0f},
        {"10000.5", false, 0.0f}, {"1e9", false, 0.0f},  {"1e12", false, 0.0f}, {"inf", false, 0.0f},
        {"NaN", false, 0.0f},     {"7,5", false, 0.0f},
    };
    for (const RuleKey& k : ruleKeys) {
        for (const Case& c : cases) {
            auto s = freshSession();
            // Holds a key that is not under test, so even the row with the missing key passes a
            // map that is not empty.
            Rules rules{{"GameMode", "1"}};
            if (c.text) rules[k.key] = c.text;
            s->addSolitaireParams(rules);
            const std::string row = std::string(k.key) + "=" + (c.text ? c.text : "(missing)");
            // Every key goes through every text with a new session each time, so a value taken in
            // one case cannot hide a refusal in the next.
            EXPECT_EQ((*s).*(k.field), c.taken ? c.value : k.def) << row;
            EXPECT_EQ(s->roundTime, 180.0f) << row;
        }
    }
}

// Unlike the point values, a round of 0 is refused, because it must last some time. A full day of
// 86400 seconds is still taken, while 90000 falls back to 180.
TEST(PokerGameSessionTest, TheRoundIsTakenOnlyWhenItIsARound) {
    const std::pair<const char*, float> cases[] = {
        {nullptr, 180.0f}, {"240", 240.0f}, {"90.5", 90.5f}, {"0", 180.0f},       {"-5", 180.0f},
        {"abc", 180.0f},   {"inf", 180.0f}, {"NaN", 180.0f}, {"86400", 86400.0f}, {"90000", 180.0f},
    };
    for (auto [text, expected] : cases) {
        auto s = freshSession();
        // A marker no match would supply: applying the rules has to overwrite it with 180, even
        // when the map is empty.
        s->roundTimeDefault = 999.0f;
        Rules rules;
        if (text) rules["RoundTime"] = text;
        s->addSolitaireParams(rules);
        EXPECT_EQ(s->roundTime, expected) << (text ? text : "(missing)");
        EXPECT_EQ(s->roundTimeDefault, 180.0f) << "the match's default is the game's own";
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto s = freshSession();
    // NaN makes every ordered comparison false, so a check that only rejects values below or above
    // the limits would let it through. The acceptance test has to be one that NaN fails.
    s->addSolitaireParams(nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan);
    EXPECT_EQ(s->roundTime, 180.0f) << "values that are not numbers keep every default";
    for (const RuleKey& k : ruleKeys) EXPECT_EQ((*s).*(k.field), k.def) << k.key;
    // The order is round time, points per second left, the four stage multipliers, then the nine
    // hands from one pair to royal flush. All 15 are floats, so the compiler cannot notice two
    // swapped arguments.
    s->addSolitaireParams(240.0f, 0.0f, 2.0f, 3.0f, 4.0f, 5.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f,
                          8.0f, 9.0f);
    EXPECT_EQ(s->roundTime, 240.0f);
    EXPECT_EQ(s->scorePtsTimeRemain, 0.0f);
    EXPECT_EQ(s->scoreMultiplierRound4, 5.0f) << "the arguments arrive in their order";
    EXPECT_EQ(s->scorePtsHandOnePair, 1.0f);
    EXPECT_EQ(s->scorePtsHandRoyalFlush, 9.0f);
}

// The score is (hand points + high-card points + kicker) times the stage multiplier. Kings with an
// ace kicker at stage index 2 give (75 + 70 + 14) * 1.25 = 198.75.
TEST(PokerGameSessionTest, AStackScoresItsHandItsHighCardAndItsKickerTimesTheStage) {
    struct Case {
        const char* name;
        int stage;
        HandType type;
        Value high;
        // Added as a plain number, with the ace as 14, whereas the high card goes through a points
        // table where the ace earns 75. The two scales must not be mixed: Value 14 is not the ace
        // and earns nothing.
        int kicker;
        float expected;
    };
    const Case cases[] = {
        {"a two high in stage 1", 0, HandType::HighCard, Value::Two, 0, 15.0f},
        {"the same in stage 4", 3, HandType::HighCard, Value::Two, 0, 22.5f},
        {"kings with an ace kicker in stage 3", 2, HandType::OnePair, Value::King, 14, 198.75f},
        {"a royal flush in stage 4", 3, HandType::RoyalFlush, Value::Ace, 0, 6112.5f},
        {"an ace high earns 75, never 14's own", 0, HandType::HighCard, Value::Ace, 0, 75.0f},
        {"two pair, queens up, a five kicker", 1, HandType::TwoPair, Value::Queen, 5, 245.0f},
        {"three of a kind", 0, HandType::ThreeOfAKind, Value::Ten, 9, 364.0f},
        {"a straight to the five", 0, HandType::Straight, Value::Five, 0, 530.0f},
        {"a flush, jack high", 0, HandType::Flush, Value::Jack, 0, 760.0f},
        {"a full house of nines", 0, HandType::FullHouse, Value::Nine, 0, 950.0f},
        {"quad threes with a king", 0, HandType::FourOfAKind, Value::Three, 13, 2033.0f},
        {"a straight flush to the eight", 0, HandType::StraightFlush, Value::Eight, 0, 3045.0f},
        {"a kicker below 1 adds nothing", 0, HandType::OnePair, Value::Two, -7, 90.0f},
        {"a joker high earns no high-card points", 0, HandType::OnePair, Value::Joker, 0, 75.0f},
        {"a value past the king earns none", 0, HandType::OnePair, static_cast<Value>(14), 0, 75.0f},
        {"a stage past the fourth multiplies by 1", 4, HandType::OnePair, Value::Two, 0, 90.0f},
        {"a negative stage multiplies by 1", -1, HandType::OnePair, Value::Two, 0, 90.0f},
    };
    for (const Case& c : cases) {
        auto s = freshSession();
        s->stage = c.stage;
        s->score = 10.0f;
        EXPECT_FLOAT_EQ(s->scoreStackClear(c.type, c.high, c.kicker), c.expected) << c.name;
        // The score starts at 10, so a hand that overwrote the total instead of adding to it would
        // be caught.
        EXPECT_FLOAT_EQ(s->score, 10.0f + c.expected) << c.name;
        const auto i = static_cast<size_t>(c.type);
        EXPECT_EQ(s->scoredHands[i], 1) << c.name;
        EXPECT_FLOAT_EQ(s->handScores[i], c.expected) << c.name;
    }
}

TEST(PokerGameSessionTest, MatchValuesChangeTheScoreAndAZeroHandEarnsOnlyItsHighCardAndKicker) {
    auto s = freshSession();
    s->addSolitaireParams(Rules{{"ScoreHandFlush", "0"}, {"ScoreMultStage2", "3"}});
    s->stage = 1;
    // (0 + 70 + 0) * 3 = 210: a hand worth zero still earns its king, and the multiplier still
    // applies.
    EXPECT_FLOAT_EQ(s->scoreStackClear(HandType::Flush, Value::King, 0), 210.0f);
    // The flush was worth 0 until now. A refused value brings back the default 700 instead of
    // keeping what the previous rules had set, which gives 700 + 70 = 770 below.
    s->addSolitaireParams(Rules{{"ScoreHandFlush", "-1"}});
    s->stage = 0;
    EXPECT_FLOAT_EQ(s->scoreStackClear(HandType::Flush, Value::King, 0), 770.0f);
    EXPECT_EQ(s->scoredHands[static_cast<size_t>(HandType::Flush)], 2);
    // The tally adds up what was earned, multiplier included: 210 + 770 = 980.
    EXPECT_FLOAT_EQ(s->handScores[static_cast<size_t>(HandType::Flush)], 980.0f);
}

// The index counts from 0 while the rule names count from 1, so index 2 reads the multiplier of
// stage 3. Outside 0 to 3 the result is 1, which leaves a score as it is.
TEST(PokerGameSessionTest, StageMultipliersByIndex) {
    auto s = freshSession();
    const std::pair<int, float> cases[] = {{-1, 1.0f}, {0, 1.0f}, {1, 1.0f},
                                           {2, 1.25f}, {3, 1.5f}, {4, 1.0f}};
    for (auto [which, bonus] : cases) EXPECT_EQ(s->getBonusForStage(which), bonus) << which;
}

TEST(PokerGameSessionTest, EightCardsMakeAStageAndFourStagesAGame) {
    auto s = freshSession();
    std::vector<bool> stagesDone;
    for (int stage = 0; stage < 4; ++stage) {
        for (int card = 1; card < 8; ++card) EXPECT_FALSE(s->scoreCardPlayed()) << stage << "/" << card;
        EXPECT_TRUE(s->scoreCardPlayed()) << "the eighth card ends stage " << stage;
        // scoreCardPlayed() reports the full stage but leaves the count at 8. Only nextStage()
        // sets it back to 0, so the caller has to call it before the next card is counted.
        EXPECT_EQ(s->cardsThisStage, 8);
        stagesDone.push_back(s->nextStage());
        EXPECT_EQ(s->cardsThisStage, 0);
    }
    EXPECT_EQ(stagesDone, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(s->stage, 4);
}

// The bonus is the share of a 52-card deck that was played, times the seconds left, times 4
// points. With 60 cards the share stops at 1, so 10 seconds give 40. Negative or NaN input gives
// 0, which keeps a bad clock from lowering the score or turning it into NaN.
TEST(PokerGameSessionTest, TheTimeBonusScalesBySharePlayedAndSecondsLeft) {
    struct Case {
        const char* name;
        int cards;
        float timeRemain;
        float expected;
    };
    const Case cases[] = {
        {"a completed game with 30 s left", 47, 30.0f, 47.0f / 52.0f * 30.0f * 4.0f},
        {"no cards played earn nothing", 0, 120.0f, 0.0f},
        {"more than a deck counts as a deck", 60, 10.0f, 40.0f},
        {"a time-up leaves no seconds", 47, 0.0f, 0.0f},
        {"a clock past zero is no penalty", 52, -3.0f, 0.0f},
        {"a clock that is no number earns nothing", 52, std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"a negative card count earns nothing", -5, 30.0f, 0.0f},
    };
    for (const Case& c : cases) {
        auto s = freshSession();
        s->score = 100.0f;
        EXPECT_FLOAT_EQ(s->scoreBonusTime(c.cards, c.timeRemain, 180.0f), c.expected) << c.name;
        EXPECT_FLOAT_EQ(s->scoreFromTime, c.expected) << c.name;
        EXPECT_FLOAT_EQ(s->score, 100.0f + c.expected) << c.name;
        // The count is stored as passed, even 60 or -5. The limits apply to the bonus and not to
        // solvedCards.
        EXPECT_EQ(s->solvedCards, c.cards) << c.name;
    }
    auto s = freshSession();
    // computeTimeBonus() has no card argument and reads this member, so it must be set first: 26 /
    // 52 * 10 * 4 = 20.
    s->solvedCards = 26;
    EXPECT_FLOAT_EQ(s->computeTimeBonus(10.0f, 1.0f), 20.0f) << "timeMax plays no part";
    EXPECT_EQ(s->score, 0.0f) << "computing the bonus does not score it";
    s->addSolitaireParams(Rules{{"ScoreTimeRemain", "0"}});
    EXPECT_EQ(s->scoreBonusTime(52, 100.0f, 180.0f), 0.0f);
}

TEST(PokerGameSessionTest, ResetClearsTheGamesCountersButKeepsTheParameters) {
    auto s = freshSession();
    s->addSolitaireParams(Rules{{"ScoreHandOnePair", "10"}});
    s->stage = 2;
    // Gives the reset something to clear: (10 + 25 + 3) * 1.25 = 47.5 points for the pair of
    // fours, and below about 30.8 for the time.
    s->scoreStackClear(HandType::OnePair, Value::Four, 3);
    s->scoreCardPlayed();
    s->scoreBonusTime(40, 10.0f, 180.0f);
    s->resetScore();
    EXPECT_EQ(s->score, 0.0f);
    EXPECT_EQ(s->stage, 0);
    EXPECT_EQ(s->cardsThisStage, 0);
    EXPECT_EQ(s->scoreFromTime, 0.0f);
    for (int n : s->scoredHands) EXPECT_EQ(n, 0);
    for (float pts : s->handScores) EXPECT_EQ(pts, 0.0f);
    // solvedCards outlives the reset. Code that needs a new count has to set it, as
    // scoreBonusTime() does.
    EXPECT_EQ(s->solvedCards, 40);
    EXPECT_EQ(s->scorePtsHandOnePair, 10.0f);
}

// Fixes the enum's numbering too, from 0 for high card to 9 for royal flush. The same numbers
// index scoredHands and handScores, so reordering the enum would shift those tallies. Values
// outside the range give an empty text.
TEST(PokerGameSessionTest, HandNames) {
    const char* names[] = {"High Card", "One Pair",   "Two Pair",       "Three of a Kind", "Straight",
                           "Flush",     "Full House", "Four of a Kind", "Straight Flush",  "Royal Flush"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(PokerGameSession::ToString(static_cast<HandType>(i)), names[i]);
    EXPECT_EQ(PokerGameSession::ToString(static_cast<HandType>(10)), "");
    EXPECT_EQ(PokerGameSession::ToString(static_cast<HandType>(-1)), "");
}

// Most labels need only the hand and its high card, so their card list is empty. Two pair and full
// house name a second rank as well, which has to come from the cards.
TEST(PokerGameSessionTest, HandLabels) {
    const Card kd(Value::King, Suit::Diamonds), ks(Value::King, Suit::Spades), four(Value::Four, Suit::Clubs),
        fourH(Value::Four, Suit::Hearts), ten(Value::Ten, Suit::Clubs), three(Value::Three, Suit::Clubs);
    const std::vector<const Card*> twoPair = {&kd, &ks, &four, &fourH};
    // Repeats the same pointers, since the label depends on ranks and not on which cards carry
    // them.
    const std::vector<const Card*> fullHouse = {&ten, &ten, &ten, &three, &three};
    struct Case {
        HandType hand;
        Value high;
        std::vector<const Card*> cards;
        const char* label;
    };
    const Case cases[] = {
        {HandType::HighCard, Value::King, {}, "K high"},
        {HandType::OnePair, Value::Seven, {}, "Pair of 7s"},
        {HandType::TwoPair, Value::King, twoPair, "Two Pair, Ks over 4s"},
        {HandType::ThreeOfAKind, Value::Queen, {}, "Set of Qs"},
        {HandType::Straight, Value::Five, {}, "Straight to the 5"},
        {HandType::Flush, Value::Ace, {}, "Flush, A high"},
        {HandType::FullHouse, Value::Ten, fullHouse, "Full House, 10s over 3s"},
        {HandType::FourOfAKind, Value::Five, {}, "Quad 5s"},
        {HandType::StraightFlush, Value::Eight, {}, "Straight Flush to the 8"},
        {HandType::RoyalFlush, Value::Ace, {}, "Royal Flush"},
        {static_cast<HandType>(10), Value::Ace, {}, ""},
        {HandType::TwoPair, Value::King, {&kd}, "Two Pair, Ks over s"},
        {HandType::OnePair, Value::Joker, {}, "Pair of s"},
    };
    for (const Case& c : cases) EXPECT_EQ(PokerGameSession::HandString(c.hand, c.high, c.cards), c.label);
}
