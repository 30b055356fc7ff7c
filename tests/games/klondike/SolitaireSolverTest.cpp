/*
 * Checks the solver that tells whether a Klondike opening has a move, on the table or through
 * draws, and whether a game is as good as finished. The solver only points at piles that others
 * own, so the cards must be laid before a check and the piles must outlive it. It is a template:
 * most tests run it on simulated piles, and one also on the table's own piles, where both must
 * agree. The dead-deck check takes the number of cards per draw, and the verdict can change with
 * it.
 */
#include "games/klondike/SolitaireSolver.h"

#include <gtest/gtest.h>

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "cards/model/SimCardStack.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/base/Log.h"
#include "games/klondike/GameSimModelKlondike.h"
#include "tests/games/klondike/KlondikeDecks.h"
#include "tests/support/TestEngine.h"

using cards::SimCard;
using cards::SimCardStack;
using klondike::GameSimModelKlondike;
using namespace klondike::test;

namespace {

// The solver over the deal check's model, whose setup lays the same opening as the table.
class SolitaireSolverTest : public ::testing::Test {
protected:
    SolitaireSolverTest() {
        // Wired once for the whole test: a later setup or clearStacks changes what the same pile
        // objects hold, so the pointers stay good.
        for (size_t i = 0; i < 7; ++i) solver.tableStacks[i] = &model.simTable[i];
        solver.drawStack = &model.simDraw;
        solver.wasteStack = &model.simWaste;
    }
    void lay(SimCardStack& pile, const std::string& text, bool faceUp = true) {
        SimCard& card = extra_.emplace_back();
        card.copy(cardOf(text));
        // Set after the copy, so the side asked for stands whatever the copy brought along.
        card.faceUp = faceUp;
        pile.addCard(&card, true);
    }

    GameSimModelKlondike model;
    klondike::SolitaireSolver<SimCardStack> solver;
    engine::LogCapture log;

private:
    // The piles keep pointers to these cards. A deque does not move its elements when it grows at
    // the end, while a vector could and would leave the pointers dangling.
    std::deque<SimCard> extra_;
};

}  // namespace

TEST_F(SolitaireSolverTest, ADeadOpeningHasNoTableMoveAndNoPlayableDraw) {
    model.setup(3, deadDeck());
    EXPECT_FALSE(solver.canMoveTableCards());
    EXPECT_FALSE(solver.canMoveDrawCards(3));
    // An opening is dead only when both answers above are no; a move on the table or one playable
    // draw is enough to save it.
    EXPECT_TRUE(solver.checkDeadDeck(3));
    EXPECT_FALSE(solver.checkDeadDeck(1)) << "draws of one reach the Ace of Clubs";
    EXPECT_FALSE(solver.checkDeadDeck(0)) << "a step of no cards is a step of one, not an endless loop";
}

// Each row changes one card of the dead deck and says whether the opening comes alive.
TEST_F(SolitaireSolverTest, OneCardDecidesADeadOpening) {
    struct Case {
        int index;
        const char* card;
        bool dead;
        const char* why;
    };
    // The deal takes cards from the end of the deck. Index 51 is the first pile's face-up card, 50
    // to 45 go face down on the other six, and 44 is the second pile's face-up card. After 28
    // cards the stock holds 23 down to 0, so draws of three turn up 21, 18 and so on to 0. An Ace
    // at 22 stays covered, and one at 50 lies face down.
    const Case cases[] = {
        {51, "AS", false, "an Ace on top of a table pile"},
        {44, "QS", false, "a black Queen fits on the King of Hearts"},
        {44, "6D", true, "a red card fits on no red top"},
        {21, "AD", false, "the first draw turns up an Ace"},
        {0, "AD", false, "the last draw turns up an Ace at the stock's bottom"},
        {18, "6S", false, "a drawn black Six fits on the Seven of Hearts"},
        {22, "AD", true, "an Ace the draws of three never turn up"},
        {50, "AD", true, "a face-down Ace"},
    };
    for (const auto& c : cases) {
        // Each row starts again from the dead placement, so changes do not pile up from row to
        // row.
        std::map<int, std::string> placed = deadPlacement();
        placed[c.index] = c.card;
        model.setup(3, deckWith(placed));
        EXPECT_EQ(solver.checkDeadDeck(3), c.dead) << c.why;
    }
}

TEST_F(SolitaireSolverTest, EmptyAndFaceDownTablePilesArePassedOver) {
    lay(model.simTable[1], "QD", false);
    lay(model.simTable[2], "5C");
    EXPECT_FALSE(solver.canMoveTableCards());
    // Seven piles less the two laid; the face-down Queen is passed over without an error. The
    // count is read before the second check, which logs lines of its own.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 5u) << "one line for each empty pile";
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ERROR: Got null card checking dead decks"));
    lay(model.simTable[3], "6D");
    EXPECT_TRUE(solver.canMoveTableCards()) << "the Five of Clubs fits on the Six of Diamonds";
}

TEST_F(SolitaireSolverTest, TheGameIsCompleteWhenOnlyFallingFaceUpPilesAreLeft) {
    struct Case {
        const char* why;
        // Cards are listed from the bottom of the pile up, each with whether it is face up.
        std::vector<std::pair<std::string, bool>> draw, waste, table;
        bool complete;
    };
    // Falling means that each card is lower than the one beneath it. Gaps are allowed, as with the
    // Two straight on the King.
    const Case cases[] = {
        {"nothing left", {}, {}, {}, true},
        {"falling waste and table", {}, {{"KC", true}, {"2D", true}}, {{"QH", true}, {"9S", true}}, true},
        {"colours are not looked at", {}, {}, {{"8H", true}, {"7H", true}}, true},
        {"a card in the stock", {{"2C", false}}, {}, {}, false},
        {"a rising waste", {}, {{"4C", true}, {"5D", true}}, {}, false},
        {"a rising table pile", {}, {}, {{"4C", true}, {"5D", true}}, false},
        {"a face-down table card", {}, {}, {{"QH", false}, {"JH", true}}, false},
    };
    for (const auto& c : cases) {
        // Without this, a row's cards would land on those of the row before and spoil its order.
        model.clearStacks();
        for (const auto& [t, up] : c.draw) lay(model.simDraw, t, up);
        for (const auto& [t, up] : c.waste) lay(model.simWaste, t, up);
        for (const auto& [t, up] : c.table) lay(model.simTable[5], t, up);
        EXPECT_EQ(solver.checkGameComplete(), c.complete) << c.why;
    }
}

// The deal check judges the opening on its model; the table's own piles, dealt the same way,
// must give the same answer.
TEST(SolitaireSolverTableTest, TheTablesPilesJudgeAnOpeningAsTheModelDoes) {
    struct Case {
        const char* deck;
        cards::CardDeck (*make)();
        bool dead;
    };
    const Case cases[] = {{"dead", deadDeck, true}, {"three hearts", threeHeartsDeck, false}};
    for (const auto& c : cases) {
        testing_support::TestEngine t;
        klondike::SolitaireSolver<cards::CardStack> solver;
        // By reference, so the new pile is stored in the solver's own slot.
        for (auto& pile : solver.tableStacks) {
            pile = &t.create("table").addComponent<cards::CardStack>();
            pile->rule = cards::CardStack::Rule::AlternatingColors;
        }
        solver.drawStack = &t.create("stock").addComponent<cards::CardStack>();
        solver.drawStack->rule = cards::CardStack::Rule::Random;
        const cards::CardDeck deck = c.make();
        for (const auto& model : deck.cards) {
            auto& card = t.create("card").addComponent<cards::PlayingCard>();
            card.model = model;
            card.faceUp = false;
            // Added in deck order, which leaves the deck's last card on top of the stock, the end
            // the deal takes from.
            solver.drawStack->addCard(&card, true, true);
        }
        // The deal: each pile's own card face up, then one face down on each later pile.
        for (size_t i = 0; i < 7; ++i)
            for (size_t j = i; j < 7; ++j) {
                cards::PlayingCard* card = solver.drawStack->topCard(true, true);
                // Only the first card of each round is face up, so pile j ends with j cards face
                // down and one face up on them: 28 dealt, 24 left in the stock.
                card->faceUp = j == i;
                solver.tableStacks[j]->addCard(card, true, true);
            }

        GameSimModelKlondike model;
        model.setup(3, deck);
        klondike::SolitaireSolver<SimCardStack> modelSolver;
        for (size_t i = 0; i < 7; ++i) modelSolver.tableStacks[i] = &model.simTable[i];
        modelSolver.drawStack = &model.simDraw;

        EXPECT_EQ(solver.checkDeadDeck(3), c.dead) << c.deck;
        EXPECT_EQ(modelSolver.checkDeadDeck(3), c.dead) << c.deck;
        // No fixed answer is expected for draws of one, only the same one from both kinds of pile.
        EXPECT_EQ(solver.checkDeadDeck(1), modelSolver.checkDeadDeck(1)) << c.deck;
        // The 24 cards left in the stock rule out a complete game.
        EXPECT_FALSE(solver.checkGameComplete()) << c.deck;
    }
}

TEST_F(SolitaireSolverTest, SetupKeepsTheTableStockAndWasteAndNothingIsLocked) {
    klondike::SolitaireSolver<SimCardStack> fresh;
    std::vector<SimCardStack*> foundations;
    std::vector<SimCardStack*> table;
    for (auto& pile : model.simFoundation) foundations.push_back(&pile);
    for (auto& pile : model.simTable) table.push_back(&pile);
    fresh.setupStacks(foundations, table, &model.simDraw, &model.simWaste);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(fresh.tableStacks[i], &model.simTable[i]);
    EXPECT_EQ(fresh.drawStack, &model.simDraw);
    EXPECT_EQ(fresh.wasteStack, &model.simWaste);
    EXPECT_FALSE(fresh.checkGameLocked());

    // Fewer piles leave the rest empty; the solver passes over them.
    fresh.setupStacks({}, std::span(table).first(2), nullptr, nullptr);
    EXPECT_EQ(fresh.tableStacks[1], &model.simTable[1]);
    // The first setup had filled this slot, so null shows that a shorter list clears the old
    // pointers instead of leaving them in place.
    EXPECT_EQ(fresh.tableStacks[2], nullptr);
    EXPECT_EQ(fresh.drawStack, nullptr);
}
