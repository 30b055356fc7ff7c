#include "games/freecell/FreecellMovePlanner.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"

using cards::Card;
using cards::SimCard;
using Freecell::FreecellMovePlanner;
using Kind = FreecellMovePlanner::StepKind;
using PileKind = FreecellMovePlanner::PileKind;

namespace {

constexpr int columns = 8;
constexpr int source = 0;
constexpr int target = 1;

// A table of eight columns and four free cells, each pile written bottom first as "KS QH".
class Table {
public:
    Table(const std::vector<std::string>& tables, const std::vector<std::string>& frees) {
        for (int i = 0; i < columns; ++i)
            add(PileKind::Table, "table" + std::to_string(i),
                i < static_cast<int>(tables.size()) ? tables[i] : "");
        for (int i = 0; i < 4; ++i)
            add(PileKind::Free, "free" + std::to_string(i),
                i < static_cast<int>(frees.size()) ? frees[i] : "");
    }
    std::vector<FreecellMovePlanner::Pile> piles;

    static std::string text(const cards::SimCardStack& stack) {
        std::string out;
        for (const SimCard* c : stack.cards) out += (out.empty() ? "" : " ") + c->ToString();
        return out;
    }

private:
    void add(PileKind kind, std::string name, const std::string& cardsText) {
        FreecellMovePlanner::Pile pile;
        pile.kind = kind;
        pile.name = std::move(name);
        pile.stack.rule =
            kind == PileKind::Table ? cards::StackRule::AlternatingColors : cards::StackRule::OnlyOne;
        std::istringstream in(cardsText);
        std::string word;
        while (in >> word) {
            auto card = std::make_unique<SimCard>();
            card->copy(Card(Card::StringToVal(word[0]), Card::StringToSuit(word[1])));
            card->faceUp = true;
            pile.stack.cards.push_back(card.get());
            owned_.push_back(std::move(card));
        }
        piles.push_back(std::move(pile));
    }
    std::vector<std::unique_ptr<SimCard>> owned_;
};

// A twelve-card run from the Queen of Spades down. No filler top accepts a card of the run, and
// no filler is a card a target may need (Diamonds of odd value, Clubs of even value).
const std::string run12 = "QS JH TS 9H 8S 7H 6S 5H 4S 3H 2S AH";
const std::vector<std::string> fillers = {"AC", "AD", "2D", "KC", "KH", "5C"};
const std::vector<std::string> freeFillers = {"9C", "8D", "7C", "6D"};

// The last n cards of the run on the source, over a King; the target holds the one card that
// takes the run's first; `freeCells` empty cells and `spare` empty columns, the last ones.
Table tableFor(int n, int freeCells, int spare) {
    std::istringstream in(run12);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    std::string runText;
    for (size_t i = words.size() - static_cast<size_t>(n); i < words.size(); ++i) runText += words[i] + " ";
    // The run's first card is a Spade for an even n, a Heart for an odd one.
    const std::string above = Card::ToString(static_cast<Card::Value>(n + 1));
    const std::string targetCard = (above == "10" ? std::string("T") : above) + (n % 2 == 0 ? "D" : "C");
    std::vector<std::string> tables = {"KS " + runText, targetCard};
    for (int i = 0; i < 6; ++i) tables.push_back(i < 6 - spare ? fillers[static_cast<size_t>(i)] : "");
    std::vector<std::string> frees;
    for (int i = 0; i < 4; ++i) frees.push_back(i < 4 - freeCells ? freeFillers[static_cast<size_t>(i)] : "");
    return Table(tables, frees);
}

// Replays a plan on a fresh copy of the table and checks that every step moves a pile's top
// card onto a pile whose rule takes it: the run travels as single legal moves.
void expectLegalSingleSteps(const Table& start, const FreecellMovePlanner::Plan& plan,
                            const std::string& what) {
    std::vector<cards::SimCardStack> piles;
    for (const auto& p : start.piles) piles.push_back(p.stack);
    for (size_t s = 0; s < plan.steps.size(); ++s) {
        const auto& step = plan.steps[s];
        auto& from = piles[static_cast<size_t>(step.from)];
        auto& to = piles[static_cast<size_t>(step.to)];
        ASSERT_EQ(from.topCard(false), step.card)
            << what << ": step " << s << " takes a card from under another";
        ASSERT_TRUE(to.canAdd(step.card)) << what << ": step " << s << " puts " << step.card->ToString()
                                          << " on " << start.piles[static_cast<size_t>(step.to)].name;
        from.topCard(true);
        to.cards.push_back(const_cast<SimCard*>(step.card));
    }
}

}  // namespace

// The largest run by empty free cells F and spare columns E, with no parking on other columns.
// Runs here are at most twelve cards, so larger limits are checked up to twelve.
TEST(FreecellMovePlannerTest, LargestRunByFreeCellsAndSpareColumns) {
    struct Case {
        int freeCells;
        int spare;
        int largest;
    };
    const Case cases[] = {
        {0, 0, 1},  {1, 0, 2}, {4, 0, 5}, {0, 1, 2},  {1, 1, 4},  {2, 1, 6},
        {4, 1, 10}, {0, 2, 4}, {1, 2, 7}, {2, 2, 10}, {4, 2, 16}, {3, 0, 4},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 12; ++n) {
            const Table table = tableFor(n, c.freeCells, c.spare);
            FreecellMovePlanner planner(table.piles);
            const int runStart = 1;
            const auto verdict = planner.canMoveStack(source, runStart, target);
            const bool allowed = n <= c.largest;
            EXPECT_EQ(verdict.allowed, allowed) << "F " << c.freeCells << ", E " << c.spare << ", run " << n;
            if (!allowed) {
                EXPECT_EQ(verdict.examined, c.largest)
                    << "F " << c.freeCells << ", E " << c.spare << ", run " << n;
                EXPECT_EQ(verdict.runLength, n);
            }
        }
    }
}

TEST(FreecellMovePlannerTest, EveryAllowedRunArrivesInOrderThroughLegalSingleSteps) {
    engine::LogCapture capture;
    int moves = 0;
    for (int freeCells = 0; freeCells <= 4; ++freeCells) {
        for (int spare = 0; spare <= 2; ++spare) {
            for (int n = 2; n <= 12; ++n) {
                const Table table = tableFor(n, freeCells, spare);
                FreecellMovePlanner planner(table.piles);
                if (!planner.canMoveStack(source, 1, target).allowed) continue;
                const auto plan = planner.plan(source, 1, target);
                const std::string what = "F " + std::to_string(freeCells) + ", E " + std::to_string(spare) +
                                         ", run " + std::to_string(n);
                EXPECT_TRUE(plan.complete) << what;
                EXPECT_FALSE(plan.ignoredOrder) << what;
                expectLegalSingleSteps(table, plan, what);
                ++moves;
                const auto& after = planner.piles();
                EXPECT_EQ(Table::text(after[source].stack), "KS") << what;
                EXPECT_EQ(after[target].stack.numCards(), n + 1) << what;
                for (size_t p = 2; p < after.size(); ++p)
                    EXPECT_EQ(Table::text(after[p].stack), Table::text(table.piles[p].stack))
                        << what << ": " << after[p].name << " is as it was";
            }
        }
    }
    EXPECT_GT(moves, 20);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0u) << "no allowed move logs an error";
}

// One free cell and two spare columns carry seven cards by parking, two collapses and placing.
TEST(FreecellMovePlannerTest, SevenCardsThroughOneCellAndTwoColumns) {
    const Table table = tableFor(7, 1, 2);
    FreecellMovePlanner planner(table.piles);
    const auto plan = planner.plan(source, 1, target);
    std::string kinds;
    for (const auto& step : plan.steps)
        kinds += step.kind == Kind::Park       ? "P"
                 : step.kind == Kind::Collapse ? "C"
                 : step.kind == Kind::Unwind   ? "U"
                                               : "T";
    EXPECT_EQ(kinds, "PPPCCPPCPTTUTTUUTTT");
    // The first parking goes to the free cell, the next two to the spare columns in order.
    ASSERT_GE(plan.steps.size(), 3u);
    EXPECT_EQ(table.piles[static_cast<size_t>(plan.steps[0].to)].kind, PileKind::Free);
    EXPECT_EQ(plan.steps[1].to, 6);
    EXPECT_EQ(plan.steps[2].to, 7);
    EXPECT_EQ(Table::text(planner.piles()[target].stack), "8C 7H 6S 5H 4S 3H 2S AH");
}

TEST(FreecellMovePlannerTest, TwoCardsInThreeSteps) {
    const Table table = tableFor(2, 1, 0);
    FreecellMovePlanner planner(table.piles);
    const auto plan = planner.plan(source, 1, target);
    ASSERT_EQ(plan.steps.size(), 3u);
    EXPECT_EQ(plan.steps[0].kind, Kind::Park);
    EXPECT_EQ(plan.steps[0].card->ToString(), "AH");
    EXPECT_EQ(plan.steps[1].kind, Kind::Place);
    EXPECT_EQ(plan.steps[1].card->ToString(), "2S");
    EXPECT_EQ(plan.steps[2].card->ToString(), "AH");
}

// A card of the run that fits another column's top needs no cell in the test, and is parked
// there first in the move.
TEST(FreecellMovePlannerTest, ACardThatFitsAnotherColumnParksThere) {
    // The Two of Clubs takes the run's Ace of Hearts.
    Table table({"KS 3S 2D AH", "3C", "2C", "AD", "AS", "4H", "5H", "6H"}, {"8C", "8D", "8H", "8S"});
    FreecellMovePlanner planner(table.piles);
    EXPECT_TRUE(planner.canMoveStack(source, 2, target).allowed) << "no free cell, no spare column";
    EXPECT_EQ(planner.bestStackForMove(table.piles[0].stack.cards[3], source, target), 2);
    const auto plan = planner.plan(source, 2, target);
    ASSERT_EQ(plan.steps.size(), 3u);
    EXPECT_EQ(plan.steps[0].to, 2);
    EXPECT_EQ(Table::text(planner.piles()[target].stack), "3C 2D AH");
    EXPECT_EQ(Table::text(planner.piles()[2].stack), "2C");
}

// The target column, empty, is no spare column: with one free cell two cards are the most.
TEST(FreecellMovePlannerTest, AnEmptyTargetIsNoSpareColumn) {
    for (int n : {2, 3}) {
        std::string runText = n == 2 ? "2S AH" : "3H 2S AH";
        Table table({"KC " + runText, "", "AC", "AD", "2D", "KD", "KH", "5C"}, {"", "9D", "8C", "8D"});
        FreecellMovePlanner planner(table.piles);
        const auto verdict = planner.canMoveStack(source, 1, target);
        EXPECT_EQ(verdict.allowed, n == 2) << n << " cards";
    }
}

TEST(FreecellMovePlannerTest, ParkingPlacesInTheirOrder) {
    const std::vector<std::string> tables = {"KS QH", "", "3D", "", "AC", "AD", "AS", "KC"};
    Table withCells(tables, {"9C", "", "", "8D"});
    FreecellMovePlanner cells(withCells.piles);
    const SimCard* queen = withCells.piles[0].stack.cards[1];
    EXPECT_EQ(cells.bestStackForMove(queen, source, -1), 7) << "an occupied column that takes it comes first";
    EXPECT_EQ(cells.bestStackForMove(queen, source, 7), columns + 1) << "then the first empty free cell";

    Table full(tables, {"9C", "9D", "8C", "8D"});
    FreecellMovePlanner noCells(full.piles);
    queen = full.piles[0].stack.cards[1];
    EXPECT_EQ(noCells.bestStackForMove(queen, source, 7), 1) << "then the first empty column";
    EXPECT_EQ(noCells.bestStackForMove(queen, 1, 7), 3) << "skipping the two given";
    EXPECT_EQ(noCells.bestStackForMove(queen, 1, 3), 7);
}

TEST(FreecellMovePlannerTest, RefusalCountsForTheNotice) {
    const Table five = tableFor(5, 4, 0);
    EXPECT_TRUE(FreecellMovePlanner(five.piles).canMoveStack(source, 1, target).allowed);
    const Table six = tableFor(6, 4, 0);
    const auto verdict = FreecellMovePlanner(six.piles).canMoveStack(source, 1, target);
    EXPECT_FALSE(verdict.allowed);
    EXPECT_EQ(verdict.examined, 5);
    EXPECT_EQ(verdict.runLength, 6);
    const Table eight = tableFor(8, 1, 2);
    const auto eightVerdict = FreecellMovePlanner(eight.piles).canMoveStack(source, 1, target);
    EXPECT_FALSE(eightVerdict.allowed);
    EXPECT_EQ(eightVerdict.examined, 7);
}

// Column tops of the same value as the run's cards, in the other color, tempt a rule that
// looks at color alone: no step may park a card on one of them.
TEST(FreecellMovePlannerTest, NoStepLaysACardOnAColumnCardOfEqualValue) {
    Table table({"KS 8S 7H 6S 5H", "9D", "7C", "6D", "5S", "8H", "AC", "AD"}, {"", "", "", ""});
    FreecellMovePlanner planner(table.piles);
    const int runStart = 1;
    ASSERT_TRUE(planner.canMoveStack(source, runStart, target).allowed);
    for (int p = 2; p < 6; ++p) {
        const SimCard* twin = table.piles[static_cast<size_t>(p)].stack.cards.back();
        for (const SimCard* card : table.piles[source].stack.cards)
            if (card->val == twin->val) {
                EXPECT_FALSE(table.piles[static_cast<size_t>(p)].stack.canAdd(card))
                    << card->ToString() << " on " << twin->ToString();
                EXPECT_NE(planner.bestStackForMove(card, source, target), p) << card->ToString();
            }
    }
    const auto plan = planner.plan(source, runStart, target);
    EXPECT_TRUE(plan.complete);
    expectLegalSingleSteps(table, plan, "equal values about");
    for (const auto& step : plan.steps) {
        const auto& onto = table.piles[static_cast<size_t>(step.to)];
        if (onto.kind != PileKind::Table || onto.stack.cards.empty()) continue;
        EXPECT_NE(onto.stack.cards.back()->val, step.card->val)
            << step.card->ToString() << " onto " << onto.name;
    }
    EXPECT_EQ(Table::text(planner.piles()[target].stack), "9D 8S 7H 6S 5H");
}
