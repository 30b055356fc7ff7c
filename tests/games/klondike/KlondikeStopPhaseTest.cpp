/*
 * Plugs Klondike into the shared stop-phase table. The overrides bring the game into a phase (a
 * held card, a draw under way, the automatic finish), try to change the table, and describe its
 * piles as text that can be compared. The suite is instantiated with one row per stop phase, and
 * each row runs on a fresh fixture.
 */
#include <gtest/gtest.h>

#include "games/klondike/SolitaireGameController.h"
#include "tests/games/klondike/KlondikeTable.h"
#include "tests/support/StopPhaseTable.h"

using namespace klondike_testing;
using testing_support::StopPhase;

namespace {

class KlondikeStopPhaseTest : public testing_support::StopPhaseTable<KlondikeTable> {
protected:
    void load() override {
        loadGame(klondike::solitaireSceneName);
        ASSERT_TRUE(game);
        // The deck must be replaced before the deal takes cards from it.
        game->deck->cards = winningDeck();
    }
    // The last column's top card held over the first column.
    bool holdCard() override {
        // In this deck the card is the Ace of Clubs, which an empty foundation would accept if
        // play were open when it is released.
        PlayingCard* top = table(6)->topCard(false);
        hold(grab(top), screenOf(table(0)));
        return true;
    }
    bool holding() override { return game->isDraggingCard(); }
    void releaseHeld() override { release(screenOf(home(0))); }
    // A draw: three cards on their way to the waste.
    bool startMove() override {
        tap(game->drawStack->topCard(false));
        return game->wasteStack->numCards() > 0;
    }
    // Every card home but the four columns from Five up to King.
    bool startFinish() override {
        // Four cards home and nine in a column for each suit make 52, so arrange has nothing left
        // for the stock and the finish can start.
        std::vector<Pile> homes(4);
        std::vector<Pile> columns(7);
        for (Suit s : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades}) {
            for (int v = 1; v <= 4; ++v) homes[static_cast<size_t>(s)].push_back(up(static_cast<Value>(v), s));
            for (int v = 13; v >= 5; --v)
                columns[static_cast<size_t>(s)].push_back(up(static_cast<Value>(v), s));
        }
        arrange(columns, {}, homes);
        game->updateSolver();
        return game->gameSolving;
    }
    // A draw from the stock and a tap on each column's top.
    void tryChange() override {
        // The checks for null matter because an earlier tap or the finish may have emptied a pile.
        if (PlayingCard* stock = game->drawStack->topCard(false)) tap(stock);
        if (engine::Button* control = button("stockControl")) control->click();
        for (int i = 0; i < 7; ++i)
            if (PlayingCard* top = table(i)->topCard(false)) tap(top);
    }
    std::string tableLayout() override {
        std::vector<CardStack*> piles{game->drawStack.get(), game->wasteStack.get(), game->doneStack.get()};
        for (int i = 0; i < 7; ++i) piles.push_back(table(i));
        for (int i = 0; i < 4; ++i) piles.push_back(home(i));
        return layoutOf(piles);
    }
};

}  // namespace

TEST_P(KlondikeStopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) { runStopPhaseRow(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, KlondikeStopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);
