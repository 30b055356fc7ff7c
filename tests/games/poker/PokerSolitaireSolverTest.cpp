/*
 * Runs the solver over cards written as short text and compares the hand type, high value and
 * chosen cards with what is expected. Table::cards turns the text into cards and hands out
 * pointers; best() or optimal() passes those to the solver, whose answer points back at the same
 * cards. getBestHand judges one stack with the shared cards, getOptimalHand what the placed cards
 * could have made with them. Both have a form that takes the shared cards as a list and one that
 * relies on the stacks given to setupStacks before. The owner of the cards must outlive the hands.
 */
#include "games/poker/PokerSolitaireSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "tests/games/poker/PokerHandOracle.h"
#include "tests/support/TestEngine.h"

using cards::Card;
using poker::PokerSolitaireSolver;
using poker_test::HandType;
using poker_test::Rank;
using Value = Card::Value;
using CardList = PokerSolitaireSolver::CardList;

namespace {

// Cards written as "Ah Td 2c": value then suit; they live as long as the table.
class Table {
public:
    // Each word must have at least two characters, as both are read without a check, so ten is
    // written "T" and not "10". Repeated text makes a new card every time: two calls with "8h"
    // give two pointers to equal cards. Empty text gives an empty list.
    CardList cards(const std::string& text) {
        CardList out;
        std::istringstream in(text);
        std::string word;
        while (in >> word) {
            owned_.emplace_back(Card::StringToVal(word[0]), Card::StringToSuit(word[1]));
            out.push_back(&owned_.back());
        }
        return out;
    }

private:
    // A deque keeps the addresses of its elements when it grows at the end. A vector would move
    // the cards and leave the pointers from earlier calls dangling.
    std::deque<Card> owned_;
};

// Joins the values with single spaces and drops the suits, so an empty list gives an empty string.
// Ten comes out as "10" although it is read as "T".
std::string values(const CardList& list) {
    std::string out;
    for (const Card* c : list) out += (out.empty() ? "" : " ") + Card::ToString(c->val);
    return out;
}

// The solver fills these fields through references. The start values matter when it is given no
// cards, because it then leaves the high value as it was.
struct Hand {
    HandType type = HandType::HighCard;
    Value high = Value::Two;
    CardList models;
};

// Starts from a fresh Hand on every call, so nothing from an earlier result can pass for an
// answer.
Hand best(PokerSolitaireSolver& solver, const CardList& stack, const CardList& shared) {
    Hand h;
    solver.getBestHand(stack, shared, h.type, h.high, h.models);
    return h;
}

// Takes the shared cards first, the reverse of best(). Both arguments have the same type, so
// swapped lists would compile and be judged wrongly.
Hand optimal(PokerSolitaireSolver& solver, const CardList& shared, const CardList& placed) {
    Hand h;
    solver.getOptimalHand(shared, placed, h.type, h.high, h.models);
    return h;
}

// No stacks are registered because the tests that use this solver pass the shared cards with each
// call.
PokerSolitaireSolver readySolver() {
    PokerSolitaireSolver solver;
    solver.setupStacks({});
    return solver;
}

}  // namespace

// The stack's two cards, then the shared cards; the hand's cards by value in the order the
// hand lists them, and which cards they are.
TEST(PokerSolitaireSolverTest, TheBestHandOfAStackWithTheSharedCards) {
    struct Case {
        const char* name;
        const char* stack;
        const char* shared;
        HandType type;
        Value high;
        const char* models;  // the cards, in order
    };
    // The high value names the part that decides the hand, not the highest card listed: kings over
    // three fives list K K 5 5 5 but are Five high. An ace used below the two comes last, as in 5
    // 4 3 2 A, and is left out when the run reaches six.
    const Case cases[] = {
        {"royal flush", "Ah Kh", "Qh Jh Th 9h 2c", HandType::RoyalFlush, Value::Ace, "Ah Kh Qh Jh Th"},
        {"royal flush from the shared cards alone", "2c 3d", "Ts Js Qs Ks As", HandType::RoyalFlush,
         Value::Ace, "As Ks Qs Js Ts"},
        {"straight flush to the five", "Ac 2c", "3c 4c 5c Kd Qs", HandType::StraightFlush, Value::Five,
         "5c 4c 3c 2c Ac"},
        {"straight flush to the king, no ace of the suit", "Kd Qd", "Jd Td 9d Ac 8d", HandType::StraightFlush,
         Value::King, "Kd Qd Jd Td 9d"},
        {"the higher of two straight flushes", "9s 8s", "7s 6s 5s Ts 4s", HandType::StraightFlush, Value::Ten,
         "Ts 9s 8s 7s 6s"},
        {"four aces", "Ac Ad", "Ah As Kc 7d 2s", HandType::FourOfAKind, Value::Ace, "Ac Ad Ah As"},
        {"four threes", "3c 3d", "3h 3s Kc Kd Ks", HandType::FourOfAKind, Value::Three, "3c 3d 3h 3s"},
        {"full house of two threes: the higher is the three", "9c 9d", "9h 5c 5d 5h Kc", HandType::FullHouse,
         Value::Nine, "9c 9d 9h 5d 5h"},
        {"full house with the pair above the three", "Kc Kd", "5c 5d 5h 7s 2d", HandType::FullHouse,
         Value::Five, "Kc Kd 5c 5d 5h"},
        {"full house of aces", "Ac Ad", "Ah 2c 2d 7s 9d", HandType::FullHouse, Value::Ace, "Ac Ad Ah 2c 2d"},
        {"the full house's pair is the higher of two pairs", "Jc Jd", "Jh 4c 4d 8s 8d", HandType::FullHouse,
         Value::Jack, "Jc Jd Jh 8s 8d"},
        {"six hearts make a flush of the five highest", "2h 9h", "Kh 4h 7h 3h Ac", HandType::Flush,
         Value::King, "Kh 9h 7h 4h 3h"},
        {"a flush beats the straight it holds", "6h 7h", "8h 9h 2h Td Ks", HandType::Flush, Value::Nine,
         "9h 8h 7h 6h 2h"},
        {"ace to six is a six-high straight", "Ac 2d", "3h 4s 5c 6d Kh", HandType::Straight, Value::Six,
         "6d 5c 4s 3h 2d"},
        {"ace to five with a king and a queen", "Ac 2d", "3h 4s 5c Kd Qh", HandType::Straight, Value::Five,
         "5c 4s 3h 2d Ac"},
        {"ace-high straight", "Ac Kd", "Qh Js Tc 2d 2h", HandType::Straight, Value::Ace, "Ac Kd Qh Js Tc"},
        {"a straight with a pair in it takes the stack's card", "8c 9d", "8h Ts Jc Qd 2h", HandType::Straight,
         Value::Queen, "Qd Jc Ts 9d 8c"},
        {"three of a kind", "7c 7d", "7h Ks 2c 4d 9h", HandType::ThreeOfAKind, Value::Seven, "7c 7d 7h"},
        {"two pair: the two highest of three", "Ac Ad", "Kh Ks Qc Qd 2h", HandType::TwoPair, Value::Ace,
         "Ac Ad Kh Ks"},
        {"two pair below an unpaired ace", "4c 4d", "9h 9s Ac 6d 2h", HandType::TwoPair, Value::Nine,
         "9h 9s 4c 4d"},
        {"one pair", "Jc 3d", "Jh 8s 2c 5d Ah", HandType::OnePair, Value::Jack, "Jc Jh"},
        {"a pair of aces", "Ac Ad", "Kh 8s 2c 5d 3h", HandType::OnePair, Value::Ace, "Ac Ad"},
        {"high card ace", "Ac 9d", "Kh 7s 4c 3d 2h", HandType::HighCard, Value::Ace, "Ac"},
        {"four to a straight and three to another", "9c 2d", "8h 7s 4c 3d 6h", HandType::HighCard,
         Value::Nine, "9c"},
        {"four to a straight is no straight", "9c 2d", "8h 7s Jc 3d 6h", HandType::HighCard, Value::Jack,
         "Jc"},
        {"a broken wheel", "Ac 2d", "3h 4s 6c 8d Th", HandType::HighCard, Value::Ace, "Ac"},
        {"fewer than five cards", "Kc Kd", "3h", HandType::OnePair, Value::King, "Kc Kd"},
        {"one card", "7c", "", HandType::HighCard, Value::Seven, "7c"},
        {"a stack alone, four of a suit", "", "2h 5h 9h Kh", HandType::HighCard, Value::King, "Kh"},
    };
    // The returned hands point into this table, so it has to live through the whole loop. The
    // lists passed to best() are temporaries and may go, since they hold only pointers.
    Table table;
    // One solver serves all rows, so a row would also fail if something left from an earlier one
    // leaked into its result.
    auto solver = readySolver();
    for (const Case& c : cases) {
        const Hand h = best(solver, table.cards(c.stack), table.cards(c.shared));
        // These are new cards and not the ones the solver saw, so the checks below compare value
        // and suit and not pointers.
        const CardList expected = table.cards(c.models);
        EXPECT_EQ(h.type, c.type) << c.name;
        EXPECT_EQ(h.high, c.high) << c.name;
        // This checks order and count by value, the sets below check the suits without order.
        // Together they leave the order within equal values open: for the pair of jacks, both Jc
        // Jh and Jh Jc pass.
        EXPECT_EQ(values(h.models), values(expected)) << c.name;
        std::set<std::pair<Value, Card::Suit>> got, want;
        for (const Card* m : h.models) got.insert({m->val, m->suit});
        for (const Card* m : expected) want.insert({m->val, m->suit});
        EXPECT_EQ(got, want) << c.name;
    }
}

// The queen-high straight needs one eight and one nine, and each is there twice: 8c and 9d in the
// stack, 8h and 9s among the shared cards. The stack's own cards must fill both places.
TEST(PokerSolitaireSolverTest, TheStacksCardStandsForItsValueAheadOfASharedOne) {
    Table table;
    auto solver = readySolver();
    const CardList stack = table.cards("8c 9d");
    const CardList shared = table.cards("8h Ts Jc Qd 9s");
    const Hand h = best(solver, stack, shared);
    ASSERT_EQ(h.type, HandType::Straight);
    // Compares pointers, so the hand has to hold the very card of the stack. An equal value from a
    // shared card does not pass.
    EXPECT_NE(std::find(h.models.begin(), h.models.end(), stack[0]), h.models.end());
    EXPECT_NE(std::find(h.models.begin(), h.models.end(), stack[1]), h.models.end());
    EXPECT_EQ(std::find(h.models.begin(), h.models.end(), shared[0]), h.models.end());
}

// The solver lists just the cards that make the hand, and the kicker is added elsewhere. Kings and
// fours give four cards, which leaves one place of five, while a full house leaves none.
TEST(PokerSolitaireSolverTest, CardsOutsideTheHandAreLeftForTheKicker) {
    Table table;
    auto solver = readySolver();
    const struct {
        const char* stack;
        const char* shared;
        size_t cards;
    } cases[] = {
        {"Kc Kd", "Ah 8s 2c 5d 3h", 2},  // one pair
        {"Kc Kd", "4h 4s 2c 5d Ah", 4},  // two pair
        {"Kc Kd", "Kh 4s 2c 5d Ah", 3},  // three of a kind
        {"Kc Kd", "Kh Ks 2c 5d Ah", 4},  // four of a kind
        {"Kc Kd", "Kh 4s 4c 5d Ah", 5},  // full house: no room left
    };
    for (const auto& c : cases)
        EXPECT_EQ(best(solver, table.cards(c.stack), table.cards(c.shared)).models.size(), c.cards);
}

TEST(PokerSolitaireSolverTest, OddInputsGiveAHighCardOrCountEachCardOnce) {
    Table table;
    auto solver = readySolver();
    Hand none;
    // Queen differs from the Two a Hand starts with, so the check below can tell an untouched
    // value from one that was reset. That is also why the solver is called directly here: best()
    // would start from Two.
    none.high = Value::Queen;
    solver.getBestHand({}, {}, none.type, none.high, none.models);
    EXPECT_EQ(none.type, HandType::HighCard);
    EXPECT_EQ(none.high, Value::Queen) << "no card: the high card stays as given";
    EXPECT_TRUE(none.models.empty());

    const CardList k = table.cards("Kc");
    // The same pointer stands twice in the stack and once among the shared cards. Counted by entry
    // it would be three kings.
    const Hand twice = best(solver, {k[0], k[0]}, {k[0]});
    EXPECT_EQ(twice.type, HandType::HighCard) << "one card given three times is no three of a kind";
    EXPECT_EQ(twice.models.size(), 1u);

    const CardList jokers = table.cards("Xh Xs");
    // The two jokers have the same value, so if they counted, they would form a second pair beside
    // the twos.
    const Hand withJokers = best(solver, jokers, table.cards("2c 2d 9h"));
    EXPECT_EQ(withJokers.type, HandType::OnePair) << "a joker is no poker card";
    EXPECT_EQ(withJokers.high, Value::Two);

    // Two equal cards of two decks: a suited run with a value twice is still a straight flush.
    const Hand doubled = best(solver, table.cards("9h 8h"), table.cards("8h 7h 6h 5h 2c"));
    EXPECT_EQ(doubled.type, HandType::StraightFlush);
    EXPECT_EQ(doubled.high, Value::Nine);
    // The six hearts are 9 8 8 7 6 5. The second eight must neither break the run nor take one of
    // the five places, or the five would be missing at the end.
    EXPECT_EQ(values(doubled.models), "9 8 7 6 5");
}

TEST(PokerSolitaireSolverTest, TheStackFormReadsTheCardsOnTheTable) {
    testing_support::TestEngine t;
    // Keeps every card in the order of creation, so a test can name one by its index, and keeps it
    // alive beside the view that shows it.
    std::vector<std::shared_ptr<Card>> models;
    // Builds a stack in the scene the way a table holds it: every card gets a view, the view gets
    // the model, and the stack refers to the view.
    auto stackOf = [&](const std::vector<Card>& cards) -> cards::CardStack& {
        auto& stack = t.create("stack").addComponent<cards::CardStack>();
        for (const Card& c : cards) {
            auto& view = t.create("card").addComponent<cards::PlayingCard>();
            models.push_back(std::make_shared<Card>(c));
            view.model = models.back();
            stack.cards.emplace_back(&view);
        }
        return stack;
    };
    std::vector<engine::Ref<cards::CardStack>> shared;
    for (Value v : {Value::Queen, Value::Jack, Value::Ten, Value::Two, Value::Three})
        shared.emplace_back(&stackOf({Card(v, Card::Suit::Hearts)}));
    PokerSolitaireSolver solver;
    // The calls below name no shared cards, so the solver has to take them from these stacks.
    solver.setupStacks(shared);
    cards::CardStack& table =
        stackOf({Card(Value::Ace, Card::Suit::Hearts), Card(Value::King, Card::Suit::Hearts)});
    Hand h;
    solver.getBestHand(table, h.type, h.high, h.models);
    EXPECT_EQ(h.type, HandType::RoyalFlush);
    // The five shared stacks were made first and hold models 0 to 4, so 5 is the ace of the stack
    // under test and 6 its king.
    EXPECT_EQ(h.models.front(), models[5].get());

    // Five shared hearts: the nine and the king around them make a straight flush.
    cards::CardStack& placed =
        stackOf({Card(Value::Nine, Card::Suit::Hearts), Card(Value::King, Card::Suit::Hearts)});
    // This form takes card models and not views, so they are gathered from the stack first.
    CardList placedCards;
    for (const auto& card : placed.cards) placedCards.push_back(card->model.get());
    Hand o;
    solver.getOptimalHand(placedCards, o.type, o.high, o.models);
    // The shared queen, jack and ten with the placed nine and king give K Q J 10 9. The shared two
    // and three of hearts have no part in it.
    EXPECT_EQ(o.type, HandType::StraightFlush);
    EXPECT_EQ(o.high, Value::King);
}

// The rows show that a hand may take two of the placed cards, so the shared cards must supply the
// rest: one shared king with three placed ones makes three of a kind, not four, and a flush needs
// three shared cards of its suit.
TEST(PokerSolitaireSolverTest, TheBestHandTheStageAllowed) {
    struct Case {
        const char* name;
        const char* shared;
        const char* placed;
        HandType type;
        Value high;
        const char* models;  // values in order
    };
    // For the eight-high straight the shared 4, 5 and 8 take the placed 6 and 7. A queen-high one
    // would have only the shared 8 and jack and need three placed cards. The flush row adds the
    // two highest placed hearts, jack and queen, to the shared 2, 4 and 9.
    const Case cases[] = {
        {"a full house from one placed king and one placed seven", "Kc Kd 7h 9s 2c",
         "Kh 7c 7d 3s 4s 5h 6h 8c", HandType::FullHouse, Value::King, "K K K 7 7"},
        {"four of a kind needs two shared cards of the value", "Kc 7d 9h 2s 4c", "Kd Kh Ks 3c 3d 5s 6s 8c",
         HandType::ThreeOfAKind, Value::King, "K K K"},
        {"four of a kind from two shared and two placed", "Kc Kd 9h 2s 4c", "Kh Ks 3c 3d 5s 6s 8c Jd",
         HandType::FourOfAKind, Value::King, "K K K K"},
        {"no flush with two shared cards of the suit", "2h 9h Kc 4d 7s", "3h 5h 6h Jh Qh Ac Ad 8c",
         HandType::OnePair, Value::Ace, "A A"},
        {"a shared straight with one new value goes higher", "5c 6d 7h 8s 9c", "Td Ts 5h 6h 7c 8d 9d 9h",
         HandType::Straight, Value::Ten, "10 9 8 7 6"},
        {"a straight from two placed values", "5c 6d 7h Ks 2c", "8d 9c Ad Ac Qd Qs Jh Jd", HandType::Straight,
         Value::Nine, "9 8 7 6 5"},
        {"the highest straight that two placed values make", "2c 5d 8h Js 4c", "Ah Kd 3s 6s 9c Tc Qd 7h",
         HandType::Straight, Value::Eight, "8 7 6 5 4"},
        {"two pair: the highest pair first", "Ac 9d 5h 3s 2c", "Ad 9c Kh Qs Jd 8c 7d 6s", HandType::TwoPair,
         Value::Ace, "A A 9 9"},
        {"a royal flush from two placed cards", "Th Jh Qh 2c 3d", "Kh Ah 4s 5s 6s 7s 8s 9c",
         HandType::RoyalFlush, Value::Ace, "A K Q J 10"},
        // Kept as the system has it: the first pair of placed hearts that makes a straight
        // flush (three and four) decides; eight and nine would have made it nine-high.
        {"the straight flush of the first fitting pair", "5h 6h 7h Kc 2d", "3h 4h 8h 9h Ac Ad As Kd",
         HandType::StraightFlush, Value::Seven, "7 6 5 4 3"},
        {"a pair from two placed cards", "2c 5d 8h Js Kc", "Ah 3h 6s 9d 9c 7d 7s 4h", HandType::OnePair,
         Value::Nine, "9 9"},
        // Kept as the system has it: the placed ace and king are not looked at.
        {"high card: the highest shared card", "2c 5d 8h Js Qc", "Ah Kh 3s 7d 9d", HandType::HighCard,
         Value::Queen, "Q"},
        {"a flush lists its five ascending", "2h 9h 4h Kc 7s", "3h Jh Qh 5h 8c 8d Tc Td", HandType::Flush,
         Value::Queen, "2 4 9 J Q"},
    };
    Table table;
    auto solver = readySolver();
    for (const Case& c : cases) {
        const Hand h = optimal(solver, table.cards(c.shared), table.cards(c.placed));
        EXPECT_EQ(h.type, c.type) << c.name;
        EXPECT_EQ(h.high, c.high) << c.name;
        // Only values and their order are compared here, so the rows do not fix which suit is
        // chosen among equal values.
        EXPECT_EQ(values(h.models), c.models) << c.name;
    }
}
