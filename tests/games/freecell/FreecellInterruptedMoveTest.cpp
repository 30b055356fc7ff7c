#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "tests/games/freecell/FreecellTable.h"

using namespace freecell_testing;

namespace {

enum class Interruption { Restart, TimeUp };

// A run dragged across the table and stopped part-way, by a new game or by the clock, must not
// leave a card listed twice, listed nowhere, or held by the drag pile: the next game could then
// never drag again.
class FreecellInterruptedMoveTest : public FreecellTable, public ::testing::WithParamInterface<Interruption> {
protected:
    // Five cards with four empty cells onto the black Eight: four parked, five placed.
    void arrangeMove() { arrange({"KS 7H 6S 5H 4S 3H", "8C", "AC QC", "AD", "AH", "KC", "KD", "KH"}); }
    void dragRun() { drag(grab(card("7H")), screenOf(card("8C"))); }

    // Where every card lies, pile by pile.
    std::string layout() const {
        std::string out;
        for (CardStack* pile : allPiles()) out += names(pile) + "|";
        return out;
    }
    // Steps frames until the layout has changed `steps` times since `before`; the count reached.
    int stepUntil(const std::string& before, int steps) {
        std::string last = before;
        int seen = layout() != before ? 1 : 0;
        last = layout();
        for (int frames = 0; seen < steps && frames < 600; ++frames) {
            t.step();
            const std::string now = layout();
            if (now != last) ++seen;
            last = now;
        }
        return seen;
    }

    void expectEveryCardOnceAndNothingHeld() {
        std::map<std::string, int> seen;
        for (CardStack* pile : allPiles()) {
            for (const auto& pc : pile->cards) {
                ASSERT_TRUE(pc);
                ++seen[pc->model->ToString() + pc->model->SuitString()];
                EXPECT_EQ(pc->parentStack.get(), pile) << "a card lists the pile that holds it";
            }
        }
        EXPECT_EQ(seen.size(), 52u);
        for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
        EXPECT_EQ(game->dragStack->numCards(), 0);
        EXPECT_FALSE(game->isDraggingCard());
    }

    void interrupt(Interruption how) {
        if (how == Interruption::Restart) {
            game->startNewGame();
            return;
        }
        // The clock runs out on the next frame.
        game->timeBuffer = 0.0f;
        game->timeNow = 1e-4f;
        t.step();
        ASSERT_TRUE(game->timedOut());
    }
};

}  // namespace

TEST_P(FreecellInterruptedMoveTest, AMoveStoppedAfterAnyStepLeavesEveryCardInOnePileAndPlayCanGoOn) {
    start();
    arrangeMove();
    const std::string before = layout();
    dragRun();
    const int steps = stepUntil(before, 100);
    ASSERT_EQ(steps, 9) << "the uninterrupted move: four parked, five placed";
    ASSERT_TRUE(game->isInputActive());

    for (int k = 1; k < steps; ++k) {
        SCOPED_TRACE("stopped after step " + std::to_string(k));
        start();
        arrangeMove();
        const std::string atRest = layout();
        dragRun();
        ASSERT_EQ(stepUntil(atRest, k), k);
        ASSERT_TRUE(game->isDraggingCard()) << "the move is still under way";
        interrupt(GetParam());
        run(4.0f);
        expectEveryCardOnceAndNothingHeld();

        if (GetParam() == Interruption::TimeUp) {
            ASSERT_TRUE(game->gameDone);
            // The summary's own new game, as the player starts it.
            summary()->newGame();
            run(4.0f);
            expectEveryCardOnceAndNothingHeld();
        }
        ASSERT_TRUE(game->isInputActive());
        // A later drag of a single card lands.
        arrange({"QH", "KD", "2H QS", "JS", "", "", "", "KC"});
        drag(screenOf(card("JS")), screenOf(card("QH")));
        run(0.6f);
        EXPECT_EQ(names(table(0)), "QH JS");
        expectEveryCardOnceAndNothingHeld();
    }
}

INSTANTIATE_TEST_SUITE_P(ByRestartAndByTimeUp, FreecellInterruptedMoveTest,
                         ::testing::Values(Interruption::Restart, Interruption::TimeUp),
                         [](const auto& info) {
                             return std::string(info.param == Interruption::Restart ? "Restart" : "TimeUp");
                         });
